# The browser build (configured with emcmake): the same game compiled to WebAssembly against the
# libraries that scripts/web-deps builds from Debian's sources into GLOAMREACH_WEB_DEPS. Gives the
# targets the desktop build takes from pkg-config and CMake's finders, under the same names.
set(GLOAMREACH_WEB_DEPS "" CACHE PATH "Folder of the browser build's libraries (scripts/web-deps)")
if(NOT IS_DIRECTORY "${GLOAMREACH_WEB_DEPS}/lib")
    message(FATAL_ERROR "GLOAMREACH_WEB_DEPS (${GLOAMREACH_WEB_DEPS}) holds no libraries; "
                        "./scripts/web builds them")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${GLOAMREACH_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${GLOAMREACH_WEB_DEPS}")

find_package(pugixml REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(PNG REQUIRED)
find_package(SQLite3 REQUIRED)

# SDL2 and its companions as one target, in link order for static libraries.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# Not a system folder: it must come before the SDL 1 headers in the compiler's own sysroot.
target_include_directories(PkgConfig::SDL2 INTERFACE "${GLOAMREACH_WEB_DEPS}/include/SDL2")
foreach(lib SDL2_ttf SDL2_image webpdemux webp SDL2_mixer harfbuzz freetype SDL2)
    target_link_libraries(PkgConfig::SDL2 INTERFACE "${GLOAMREACH_WEB_DEPS}/lib/lib${lib}.a")
endforeach()

# clang 14's libc++ has coroutines only in <experimental/coroutine> (see engine/coroutine.hpp);
# the compiler's note that this header is going away is no fault of ours.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page runs the game on its one thread: no threads library.
add_library(Threads::Threads INTERFACE IMPORTED)

# The rules of the story report failures with exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(GLOAMREACH_BROWSER_DIR "${CMAKE_SOURCE_DIR}/src/engine/sdl/browser")

# The game's executable as the page's loader (gloamreach.js) and its code (gloamreach.wasm). The
# assets are not packaged with them: the page writes them into /assets, the first screens' before
# the game starts and the others when the game first needs them (web/make_site.py, web/host.js).
function(gloam_browser_executable target)
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    target_link_options(${target} PRIVATE
        "SHELL:-s ENVIRONMENT=web"
        "SHELL:-s ALLOW_MEMORY_GROWTH=1"
        "SHELL:-s INITIAL_MEMORY=64MB"
        "SHELL:-s FORCE_FILESYSTEM=1"
        "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,stringToUTF8,lengthBytesUTF8]"
        "SHELL:-s EXPORTED_FUNCTIONS=[_main,_malloc,_free]"
        "SHELL:-s MIN_WEBGL_VERSION=1"
        "SHELL:-s MAX_WEBGL_VERSION=2"
        -lidbfs.js
        "SHELL:--pre-js ${GLOAMREACH_BROWSER_DIR}/pre.js"
        "SHELL:--js-library ${GLOAMREACH_BROWSER_DIR}/library.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${GLOAMREACH_BROWSER_DIR}/pre.js"
                 "${GLOAMREACH_BROWSER_DIR}/library.js")
endfunction()
