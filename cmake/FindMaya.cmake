# Finds the host's devkit for one API version: find_package(Maya <version> EXACT MODULE).
#
# The devkit folder (with include/maya and lib) is INKLINE_DEVKIT_LOCATION_<version>, or else
# MAYA_LOCATION (the cache variable, taken from the environment variable when first set). The
# devkit is used as it is; nothing in it is changed. Creates the imported target
# Maya::Maya<version> with the devkit's include folder, API libraries and OpenGL, the
# definitions its headers expect on Linux, and what a current compiler needs for the older
# headers (devkitCompat/).

include(FindPackageHandleStandardArgs)
find_package(OpenGL QUIET)

function(maya_import_devkit version)
    if(TARGET Maya::Maya${version})
        set(Maya_FOUND TRUE PARENT_SCOPE)
        return()
    endif()
    set(INKLINE_DEVKIT_LOCATION_${version} "" CACHE PATH "Host devkit for API version ${version}")
    set(MAYA_LOCATION "$ENV{MAYA_LOCATION}" CACHE PATH
        "Host devkit for an API version without its own INKLINE_DEVKIT_LOCATION_<version>")
    set(location "${INKLINE_DEVKIT_LOCATION_${version}}")
    if(location STREQUAL "")
        set(location "${MAYA_LOCATION}")
    endif()

    find_path(Maya_INCLUDE_DIR_${version} maya/MFnPlugin.h
        PATHS "${location}" PATH_SUFFIXES include NO_DEFAULT_PATH NO_CACHE)
    set(libraryVariables "")
    foreach(name OpenMaya OpenMayaUI OpenMayaRender Foundation)
        find_library(Maya_${name}_LIBRARY_${version} ${name}
            PATHS "${location}" PATH_SUFFIXES lib NO_DEFAULT_PATH NO_CACHE)
        list(APPEND libraryVariables Maya_${name}_LIBRARY_${version})
    endforeach()

    # The devkit's own version, so that a devkit given for the wrong version is refused here
    # rather than by the host's loader.
    set(Maya_VERSION "")
    set(typesHeader "${Maya_INCLUDE_DIR_${version}}/maya/MTypes.h")
    if(Maya_INCLUDE_DIR_${version} AND EXISTS "${typesHeader}")
        file(STRINGS "${typesHeader}" versionLine
             REGEX "^#[ \t]*define[ \t]+MAYA_API_VERSION[ \t]+[0-9]+")
        string(REGEX MATCH "[0-9]+$" Maya_VERSION "${versionLine}")
        # A year's API number (20220000) stands for the host's name (2022).
        if(Maya_VERSION MATCHES "^([0-9][0-9][0-9][0-9])0000$")
            set(Maya_VERSION ${CMAKE_MATCH_1})
        endif()
        if(Maya_VERSION STREQUAL "")
            message(STATUS "Could not read the API version of ${location}; taking it as ${version}")
            set(Maya_VERSION ${version})
        endif()
    endif()

    find_package_handle_standard_args(Maya
        REQUIRED_VARS Maya_INCLUDE_DIR_${version} ${libraryVariables}
        VERSION_VAR Maya_VERSION
        REASON_FAILURE_MESSAGE
            "Set INKLINE_DEVKIT_LOCATION_${version} (or MAYA_LOCATION) to the devkit folder of API version ${version}, with include/maya and lib")
    set(Maya_FOUND ${Maya_FOUND} PARENT_SCOPE)
    if(NOT Maya_FOUND)
        return()
    endif()

    set(libraries "")
    foreach(variable IN LISTS libraryVariables)
        list(APPEND libraries "${${variable}}")
    endforeach()
    set(compat "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/devkitCompat")
    add_library(Maya::Maya${version} INTERFACE IMPORTED)
    target_include_directories(Maya::Maya${version} INTERFACE
        "${Maya_INCLUDE_DIR_${version}}" "${compat}/include")
    # `linux` is predefined only with GNU extensions, which the project turns off, and the
    # older MTypes.h stops without it.
    target_compile_definitions(Maya::Maya${version} INTERFACE
        linux LINUX LINUX_64 _BOOL REQUIRE_IOSTREAM FUNCPROTO _GNU_SOURCE)
    # Read before any devkit header, for the older ones that name MArrayDataHandle before
    # declaring it. From 2022 the classes live in the API's namespace, where that global
    # declaration would make a second, conflicting MArrayDataHandle.
    if(version LESS 2000)
        target_compile_options(Maya::Maya${version} INTERFACE
            "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${compat}/prelude.h>")
    endif()
    target_link_libraries(Maya::Maya${version} INTERFACE ${libraries})
    if(TARGET OpenGL::GL)
        target_link_libraries(Maya::Maya${version} INTERFACE OpenGL::GL)
    endif()
endfunction()

if(NOT Maya_FIND_VERSION_MAJOR)
    message(FATAL_ERROR "find_package(Maya) needs the host API version, e.g. find_package(Maya 450 EXACT)")
endif()
maya_import_devkit(${Maya_FIND_VERSION_MAJOR})
