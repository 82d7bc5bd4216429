# Every warning is shown in our own code; third-party headers come in as system includes.
# Warnings stop the build only where asked for (./scripts/test and CI turn it on): a newer or
# different compiler's false alarm must not break a player's or a packager's build.
option(GLOAMREACH_WERROR "Treat compiler warnings in the project's own code as errors" OFF)

function(gloam_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                           -Wno-missing-field-initializers)
    if(GLOAMREACH_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
        # g++ 12 reports overlapping copies inside std::string's own operator+ at -O3
        # (GCC bug 105651); the warning is still shown, it just does not stop the build.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-error=restrict)
        endif()
    endif()
endfunction()

# Collects the sources of one folder (recursively unless NONRECURSIVE is given).
function(gloam_sources out dir)
    cmake_parse_arguments(ARG "NONRECURSIVE" "" "" ${ARGN})
    if(ARG_NONRECURSIVE)
        file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    else()
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    endif()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
