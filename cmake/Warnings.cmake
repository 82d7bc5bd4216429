# Warnings are errors in our own code; third-party headers come in as system includes.
function(gloam_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                           -Wno-missing-field-initializers)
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
