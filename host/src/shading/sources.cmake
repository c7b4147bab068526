# Sources of the stand-in host: sets, shading groups, materials and layers.
set(INKLINE_HOST_SHADING_SOURCES
    shading/materialCompute.cpp
    shading/materialTypes.cpp
    shading/mFnSet.cpp
    shading/shadingAssignment.cpp
    shading/shadingTypes.cpp
    shading/surfaceMaterial.cpp
)
