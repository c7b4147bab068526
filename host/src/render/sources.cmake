# Sources of the stand-in host: the software renderer (render settings nodes, rasteriser,
# material sampling, surface rendering, the render camera).
set(INKLINE_HOST_RENDER_SOURCES
    render/frameShading.cpp
    render/materialSampler.cpp
    render/nodeValues.cpp
    render/rasterizer.cpp
    render/renderCamera.cpp
    render/exrFile.cpp
    render/pngFile.cpp
    render/renderSession.cpp
    render/renderTypes.cpp
    render/sceneGather.cpp
    render/stagedFile.cpp
    render/shadingInputs.cpp
    render/surfaceRenderer.cpp
    render/tilePool.cpp
)
