# The plug-in modules inklineShader40, inklineShader45 and inklineShader50: the same sources,
# each built against its own host API version.

# The edge and stroke stages with what they need below them, without the shell or the node
# types: tests and benchmarks build these into themselves to drive the stages directly.
set(INKLINE_EDGE_STAGE_SOURCES
    edges/chainBuilder.cpp
    edges/edgeDetector.cpp
    edges/shapeBuffers.cpp
    nodes/indicator.cpp
    plugin/state/renderState.cpp
    scene/dgQueries.cpp
    scene/shapeConversion.cpp
    strokes/angleMap.cpp
    strokes/clippingMap.cpp
    strokes/indicatorsMap.cpp
    strokes/mapProduct.cpp
    strokes/mapSmoothing.cpp
    strokes/mappingMap.cpp
    strokes/strokeBuilder.cpp
    strokes/vectorStrokeRecord.cpp
)
list(TRANSFORM INKLINE_EDGE_STAGE_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/")

set(INKLINE_PLUGIN_SOURCES
    edges/edgePass.cpp
    edges/shaderSettings.cpp
    nodes/inklineShader.cpp
    plugin/pluginMain.cpp
    plugin/renderCallbacks.cpp
    plugin/renderCamera.cpp
    plugin/renderGlobals.cpp
    plugin/strokeDriver.cpp
    plugin/vectorOutlines.cpp
    scene/shadedShapes.cpp
)
list(TRANSFORM INKLINE_PLUGIN_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/")
list(APPEND INKLINE_PLUGIN_SOURCES ${INKLINE_EDGE_STAGE_SOURCES})

set(INKLINE_PLUGIN_MODULES "")
foreach(version IN LISTS INKLINE_API_VERSIONS)
    string(SUBSTRING "${version}" 0 2 shortVersion)
    set(module inklineShader${shortVersion})
    add_library(${module} MODULE ${INKLINE_PLUGIN_SOURCES})
    target_include_directories(${module} PRIVATE "${PROJECT_SOURCE_DIR}")
    inkline_target_options(${module})
    maya_plugin(${module} ${version})
    list(APPEND INKLINE_PLUGIN_MODULES ${module})
endforeach()

install(FILES "${PROJECT_SOURCE_DIR}/scripts/inklineShader.mel" DESTINATION scripts)
