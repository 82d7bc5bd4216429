# The fuzz build: every file is compiled with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's coverage counters; the targets of fuzz/ link libFuzzer's driver.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLOAMREACH_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

# clang 14 cannot put coverage counters on some coroutine bodies ("Cannot represent a difference
# across sections"), so the files of src/ that hold coroutines are built with the sanitizers but
# without the counters. Called once the targets of src/ exist.
function(gloam_fuzz_plain_coroutine_files)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
    set(plain)
    foreach(source ${sources})
        file(STRINGS "${source}" hits REGEX "co_(await|yield|return)")
        if(hits)
            list(APPEND plain "${source}")
        endif()
    endforeach()
    if(plain)
        set_source_files_properties(${plain} DIRECTORY "${CMAKE_SOURCE_DIR}/src"
                                    PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
        list(TRANSFORM plain REPLACE "^${CMAKE_SOURCE_DIR}/" "")
        string(REPLACE ";" " " shown "${plain}")
        message(STATUS "Fuzz build: no coverage counters (coroutines) in ${shown}")
    endif()
endfunction()
