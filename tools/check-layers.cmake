# Fails when a file includes what its layer may not: the engine never
# includes the game, the app or the ad kits; the kits never include the game
# or the app; the game never includes SDL (only engine/sdl and app do).
# Run with: cmake -DROOT=<repository> -P tools/check-layers.cmake
set(rules
  "engine|^[ \t]*#[ \t]*include[ \t]*[<\"](game|app|adkit)/"
  "adkit|^[ \t]*#[ \t]*include[ \t]*[<\"](game|app)/"
  "game|^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2/)?SDL[A-Za-z_]*\\.h[>\"]"
  "game|^[ \t]*#[ \t]*include[ \t]*[<\"](app|engine/sdl)/")
set(broken 0)
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 layer)
  list(SUBLIST parts 1 -1 pattern_parts)
  list(JOIN pattern_parts "|" pattern)
  file(GLOB_RECURSE files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "${pattern}")
    foreach(line ${lines})
      file(RELATIVE_PATH rel ${ROOT} ${f})
      message("${rel}: ${layer}/ may not include this: ${line}")
      math(EXPR broken "${broken} + 1")
    endforeach()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) cross the layers (see docs/architecture.md)")
endif()
