# The browser build (Emscripten). scripts/web builds SDL2, SDL2_image,
# SDL2_mixer, SDL2_ttf and FreeType from Debian's sources into a prefix outside
# the tree and passes it here as PIZZA_WEB_PREFIX. The targets get the names
# the desktop build's pkg-config modules have, so the engine's CMake files
# read the same for both.
if(NOT PIZZA_WEB_PREFIX)
  message(FATAL_ERROR "PIZZA_WEB_PREFIX is not set: build the web version with scripts/web")
endif()

set(web_lib ${PIZZA_WEB_PREFIX}/lib)
set(web_include ${PIZZA_WEB_PREFIX}/include)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${web_include}/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2.a)

add_library(PkgConfig::SDL2_MEDIA INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SDL2_MEDIA SYSTEM INTERFACE ${web_include}/SDL2)
target_link_libraries(PkgConfig::SDL2_MEDIA INTERFACE ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a
                      ${web_lib}/libSDL2_mixer.a PkgConfig::SDL2)

# Emscripten 3.1.6 ships libc++ 13, whose coroutines are still in
# std::experimental; cmake/web-include/coroutine puts them where C++20 has them.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
# Exceptions as WebAssembly instructions (settings and content errors are
# exceptions); -sUSE_SDL=0 keeps Emscripten's own SDL 1 headers and library out.
# (HttpRequest keeps curl members that the fetch version leaves unused.)
add_compile_options(-fwasm-exceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine
                    -Wno-potentially-evaluated-expression -Wno-unused-private-field)
add_link_options(-fwasm-exceptions -sUSE_SDL=0)

# The engine's libraries are linked whole (component registrations).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
