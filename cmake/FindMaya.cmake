# Finds a real host devkit. For each API version, the location is given by the cache variable
# INKLINE_DEVKIT_LOCATION_<version> (a folder with include/maya and lib). maya_import_devkit
# creates the imported target Maya::Maya<version> with the devkit's include folder, compile
# definitions, API libraries and OpenGL.

include(FindPackageHandleStandardArgs)
find_package(OpenGL QUIET)
set(Maya_FOUND TRUE)

function(maya_import_devkit version)
    if(TARGET Maya::Maya${version})
        return()
    endif()
    set(INKLINE_DEVKIT_LOCATION_${version} "" CACHE PATH "Host devkit for API version ${version}")
    set(location "${INKLINE_DEVKIT_LOCATION_${version}}")
    find_path(Maya_INCLUDE_DIR_${version} maya/MFnPlugin.h
        PATHS "${location}" PATH_SUFFIXES include NO_DEFAULT_PATH)
    set(libraries "")
    foreach(name OpenMaya OpenMayaUI OpenMayaRender Foundation)
        find_library(Maya_${name}_LIBRARY_${version} ${name}
            PATHS "${location}" PATH_SUFFIXES lib NO_DEFAULT_PATH)
        list(APPEND libraries "${Maya_${name}_LIBRARY_${version}}")
    endforeach()
    find_package_handle_standard_args(Maya_${version}
        REQUIRED_VARS Maya_INCLUDE_DIR_${version} Maya_OpenMaya_LIBRARY_${version})
    add_library(Maya::Maya${version} INTERFACE IMPORTED)
    target_include_directories(Maya::Maya${version} INTERFACE "${Maya_INCLUDE_DIR_${version}}")
    target_compile_definitions(Maya::Maya${version} INTERFACE
        LINUX LINUX_64 _BOOL REQUIRE_IOSTREAM FUNCPROTO _GNU_SOURCE)
    target_link_libraries(Maya::Maya${version} INTERFACE ${libraries})
    if(TARGET OpenGL::GL)
        target_link_libraries(Maya::Maya${version} INTERFACE OpenGL::GL)
    endif()
endfunction()
