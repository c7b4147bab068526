# The project's warnings and options, applied target by target.

set(INKLINE_SANITIZE OFF CACHE BOOL "Build with address and undefined-behaviour sanitizers")
set(INKLINE_FUZZ OFF CACHE BOOL "Build the libFuzzer targets in fuzz/ (clang), with coverage for them")

# Our own code: C++17, all warnings, warnings are errors, optional sanitizers.
function(inkline_target_options target)
    target_compile_features(${target} PUBLIC cxx_std_17)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    if(INKLINE_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(INKLINE_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()
