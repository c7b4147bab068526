# Gives a plug-in module the host's file name and install place, and links it to the host API
# of one version (Maya::Maya<version>, from the real devkit or from the stand-in host).
function(maya_plugin target version)
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ".so"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${target} PRIVATE Maya::Maya${version})
    target_link_options(${target} PRIVATE
        "LINKER:--version-script=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pluginExports.map")
    set_property(TARGET ${target} APPEND PROPERTY
        LINK_DEPENDS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pluginExports.map")
    install(TARGETS ${target} LIBRARY DESTINATION plug-ins/${version})
endfunction()
