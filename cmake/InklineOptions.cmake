# The project's warnings and options, applied target by target.

set(INKLINE_SANITIZE OFF CACHE BOOL "Build with address and undefined-behaviour sanitizers")
set(INKLINE_THREAD_SANITIZER OFF CACHE BOOL "Build with the thread sanitizer (clang)")
set(INKLINE_FUZZ OFF CACHE BOOL "Build the libFuzzer targets in fuzz/ (clang), with coverage for them")

# The API versions are named as the hosts name them: 400, 450 and 500 are also the API's own
# numbers (MAYA_API_VERSION); a host named by its year, 2022, has the API number 20220000.
function(inkline_api_number version out)
    if(version GREATER_EQUAL 2000 AND version LESS 10000)
        math(EXPR number "${version} * 10000")
        set(${out} ${number} PARENT_SCOPE)
    else()
        set(${out} ${version} PARENT_SCOPE)
    endif()
endfunction()

# What a module's name carries of the version: the first two digits (inklineShader45) of the
# older ones, the whole year of the newer (inklineShader2022).
function(inkline_module_suffix version out)
    if(version GREATER_EQUAL 2000 AND version LESS 10000)
        set(${out} ${version} PARENT_SCOPE)
    else()
        string(SUBSTRING "${version}" 0 2 suffix)
        set(${out} ${suffix} PARENT_SCOPE)
    endif()
endfunction()

# Our own code: C++17, all warnings, warnings are errors, optional sanitizers.
function(inkline_target_options target)
    target_compile_features(${target} PUBLIC cxx_std_17)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    # The version is the project's, named once, in project().
    target_compile_definitions(${target} PRIVATE INKLINE_VERSION="${PROJECT_VERSION}")
    if(INKLINE_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(INKLINE_THREAD_SANITIZER)
        target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=thread)
    endif()
    if(INKLINE_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()
