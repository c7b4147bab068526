# The plug-in modules inklineShader40, inklineShader45, inklineShader50 and inklineShader2022:
# the same sources, each built against its own host API version.

# The plug-in's sources, from the shared base up to the shell. Each is compiled once per API
# version, into an object library that makes both that version's module and its stage library:
# the stages linked into tests and benchmarks, which drive them directly with a frame record of
# their own.
set(INKLINE_PLUGIN_SOURCES
    base/indicatorData.cpp
    base/log.cpp
    base/shaderRecord.cpp
    base/stagedWrite.cpp
    scene/defaultShadedShapes.cpp
    scene/dgQueries.cpp
    scene/shadedShapes.cpp
    scene/shapeConversion.cpp
    edges/chainBuilder.cpp
    edges/chainCleaning.cpp
    edges/defaultShading.cpp
    edges/edgeDetector.cpp
    edges/edgePass.cpp
    edges/frameSeams.cpp
    edges/meshWelding.cpp
    edges/shaderSettings.cpp
    edges/shapeBuffers.cpp
    edges/smoothContour.cpp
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
    nodes/indicator.cpp
    nodes/inklineShader.cpp
    plugin/pluginMain.cpp
    plugin/polylineReduction.cpp
    plugin/renderCallbacks.cpp
    plugin/renderCamera.cpp
    plugin/renderGlobals.cpp
    plugin/strokeDriver.cpp
    plugin/vectorOutlines.cpp
)
list(TRANSFORM INKLINE_PLUGIN_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/")

set(INKLINE_PLUGIN_MODULES "")
foreach(version IN LISTS INKLINE_API_VERSIONS)
    inkline_module_suffix(${version} shortVersion)
    set(objects inklinePluginObjects${shortVersion})
    add_library(${objects} OBJECT ${INKLINE_PLUGIN_SOURCES})
    target_include_directories(${objects} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${objects} PRIVATE Maya::Maya${version})
    set_target_properties(${objects} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    inkline_target_options(${objects})

    set(module inklineShader${shortVersion})
    add_library(${module} MODULE $<TARGET_OBJECTS:${objects}>)
    inkline_target_options(${module})
    maya_plugin(${module} ${version})
    list(APPEND INKLINE_PLUGIN_MODULES ${module})

    # inklineStages<version>: the same objects as a static library, never installed.
    if(INKLINE_BUILD_TESTS OR INKLINE_BUILD_BENCHMARKS)
        set(stages inklineStages${shortVersion})
        add_library(${stages} STATIC $<TARGET_OBJECTS:${objects}>)
        target_include_directories(${stages} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${stages} PUBLIC Maya::Maya${version})
        inkline_target_options(${stages})
    endif()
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
