# Fails unless the module's dynamic symbol table defines exactly what the host looks up: the API
# version array under its C name and the two entry points under the mangled names of
# MStatus initializePlugin(MObject) and MStatus uninitializePlugin(MObject), whose classes are
# those of the API's versioned namespace from 2022 on.
# Run with -DNM=<nm> -DMODULE=<module>.
execute_process(COMMAND "${NM}" -D --defined-only "${MODULE}"
                OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()
string(REGEX MATCHALL "[^ \n]+\n" lines "${table}")
set(names)
foreach(line IN LISTS lines)
    string(STRIP "${line}" name)
    list(APPEND names "${name}")
endforeach()
list(SORT names)
set(older "MApiVersion;_Z16initializePlugin7MObject;_Z18uninitializePlugin7MObject")
set(from2022 "MApiVersion;_Z16initializePluginN16OpenMaya202200007MObjectE;_Z18uninitializePluginN16OpenMaya202200007MObjectE")
if(NOT names STREQUAL older AND NOT names STREQUAL from2022)
    message(FATAL_ERROR "${MODULE} exports: ${names}")
endif()
