# The plug-in modules inklineShader40, inklineShader45, inklineShader50 and inklineShader2022:
# the same sources, each built against its own host API version.

# The edge and stroke stages with what they need below them, without the shell or the node
# types: tests and benchmarks build these into themselves to drive the stages directly.
set(INKLINE_EDGE_STAGE_SOURCES
    edges/chainBuilder.cpp
    edges/chainCleaning.cpp
    edges/edgeDetector.cpp
    edges/frameSeams.cpp
    edges/meshWelding.cpp
    edges/shapeBuffers.cpp
    edges/smoothContour.cpp
    nodes/indicator.cpp
    base/renderState.cpp
    scene/dgQueries.cpp
    scene/shapeConversion.cpp
    strokes/angleMap.cpp
    strokes/clippingMap.cpp
    strokes/indicatorsMap.cpp
    strokes/lineVisibility.cpp
    strokes/mapProduct.cpp
    strokes/mapSmoothing.cpp
    strokes/mappingMap.cpp
    strokes/pixelWidthMap.cpp
    strokes/strokeBuilder.cpp
    strokes/vectorStrokeRecord.cpp
)
list(TRANSFORM INKLINE_EDGE_STAGE_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/")

set(INKLINE_PLUGIN_SOURCES
    edges/defaultShading.cpp
    edges/edgePass.cpp
    edges/shaderSettings.cpp
    nodes/inklineShader.cpp
    plugin/pluginMain.cpp
    plugin/polylineReduction.cpp
    plugin/renderCallbacks.cpp
    plugin/renderCamera.cpp
    plugin/renderGlobals.cpp
    plugin/strokeDriver.cpp
    plugin/vectorOutlines.cpp
    scene/defaultShadedShapes.cpp
    scene/shadedShapes.cpp
)
list(TRANSFORM INKLINE_PLUGIN_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/")
list(APPEND INKLINE_PLUGIN_SOURCES ${INKLINE_EDGE_STAGE_SOURCES})

set(INKLINE_PLUGIN_MODULES "")
foreach(version IN LISTS INKLINE_API_VERSIONS)
    inkline_module_suffix(${version} shortVersion)
    set(module inklineShader${shortVersion})
    add_library(${module} MODULE ${INKLINE_PLUGIN_SOURCES})
    target_include_directories(${module} PRIVATE "${PROJECT_SOURCE_DIR}")
    inkline_target_options(${module})
    maya_plugin(${module} ${version})
    list(APPEND INKLINE_PLUGIN_MODULES ${module})
endforeach()

# The menu script and the attribute editor's templates, which the host finds by name on its
# script path.
install(FILES
    "${PROJECT_SOURCE_DIR}/scripts/inklineShader.mel"
    "${PROJECT_SOURCE_DIR}/scripts/AEinklineShaderTemplate.mel"
    "${PROJECT_SOURCE_DIR}/scripts/AEinklineRenderGlobalsTemplate.mel"
    "${PROJECT_SOURCE_DIR}/scripts/AEindicatorTemplate.mel"
    DESTINATION scripts)

# The module description file, for the host's module path: the module "inkline" lives at the
# install prefix, with each version's plug-in folder and the script folder on the host's paths.
# A host loads only modules of its own API version, so listing all of them is harmless. The
# prefix is known only when installing, so the file is written then.
set(INKLINE_MODULE_FILE_BODY "")
foreach(version IN LISTS INKLINE_API_VERSIONS)
    string(APPEND INKLINE_MODULE_FILE_BODY "MAYA_PLUG_IN_PATH+:=plug-ins/${version}\n")
endforeach()
string(APPEND INKLINE_MODULE_FILE_BODY "MAYA_SCRIPT_PATH+:=scripts\n")
install(CODE "
    set(moduleFile \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/inkline.mod\")
    message(STATUS \"Installing: \${moduleFile}\")
    file(WRITE \"\${moduleFile}\"
         \"+ inkline ${PROJECT_VERSION} \${CMAKE_INSTALL_PREFIX}\\n${INKLINE_MODULE_FILE_BODY}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${moduleFile}\")
")
