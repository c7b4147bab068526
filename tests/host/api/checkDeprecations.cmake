# Compiles calls that API 2022 deprecates, each on its own, with deprecation warnings as errors:
# they must fail for 2022, naming the deprecation, and compile for the older versions, which do
# not deprecate them. What 2022 has in their place must compile for 2022.
#   cmake -DCOMPILER=<c++> -DINCLUDE=<host/include> -DAPI_NUMBER=<number> -DWORK=<dir> -P this
set(prelude "#include <maya/M3dView.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MItDependencyGraph.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MPlug.h>
void check(MFnDependencyNode& node, MObject& attribute, MPlug& plug, MItDependencyNodes& nodes,
           MItDependencyGraph& graph, M3dView& view) {
    int value = 0;
    static_cast<void>(value);
")
set(deprecated
    "node.findPlug(MString(\"a\"), static_cast<MStatus*>(nullptr))"
    "node.findPlug(attribute, static_cast<MStatus*>(nullptr))"
    "plug.getValue(value)"
    "nodes.item()"
    "graph.thisNode()"
    "view.beginGL()"
    "view.endGL()")
set(replacements
    "node.findPlug(MString(\"a\"), true); node.findPlug(attribute, true)"
    "value = plug.asInt()"
    "nodes.thisNode(); graph.currentItem()")

file(MAKE_DIRECTORY "${WORK}")
function(compile call out)
    string(MD5 name "${call}")
    set(source "${WORK}/${name}.cpp")
    file(WRITE "${source}" "${prelude}    ${call};\n}\n")
    execute_process(
        COMMAND "${COMPILER}" -std=c++17 -fsyntax-only -Werror=deprecated-declarations
                -DINKLINE_STANDIN_API_VERSION=${API_NUMBER} -I "${INCLUDE}" "${source}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out}_result ${result} PARENT_SCOPE)
    set(${out}_output "${output}" PARENT_SCOPE)
endfunction()

foreach(call IN LISTS deprecated)
    compile("${call}" call)
    if(API_NUMBER GREATER_EQUAL 20220000)
        if(call_result EQUAL 0 OR NOT call_output MATCHES "deprecated")
            message(FATAL_ERROR "API ${API_NUMBER}: `${call}` is not deprecated:\n${call_output}")
        endif()
    elseif(NOT call_result EQUAL 0)
        message(FATAL_ERROR "API ${API_NUMBER}: `${call}` does not compile:\n${call_output}")
    endif()
endforeach()
if(API_NUMBER GREATER_EQUAL 20220000)
    foreach(call IN LISTS replacements)
        compile("${call}" call)
        if(NOT call_result EQUAL 0)
            message(FATAL_ERROR "API ${API_NUMBER}: `${call}` does not compile:\n${call_output}")
        endif()
    endforeach()
endif()
