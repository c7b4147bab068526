# Fails unless the module's dynamic symbol table defines exactly the host's entry points and the
# API version, undecorated. Run with -DNM=<nm> -DMODULE=<module>.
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
if(NOT names STREQUAL "MApiVersion;initializePlugin;uninitializePlugin")
    message(FATAL_ERROR "${MODULE} exports: ${names}")
endif()
