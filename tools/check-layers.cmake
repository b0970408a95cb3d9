# Fails when a file includes what its layer may not (docs/architecture.md):
# - the engine never includes the game, the app or the ad kits; the kits never
#   include the game or the app; the game never includes the app or engine/sdl;
# - the game includes the ad kits from game/ads/ only;
# - SDL is included in engine/sdl/ (and the app) only;
# - inside the engine every include between two folders points down the order
#   below, and every folder of engine/ has its place in it.
# Run with: cmake -DROOT=<repository> -P tools/check-layers.cmake
# Each line it prints names a file, the rule and the include.

# The engine's folders, bottom first. A folder may include the folders before it.
set(engine_order core services scene audio render physics ui anim loading world sdl)

set(include_re "^[ \t]*#[ \t]*include[ \t]*[<\"]")
set(sdl_re "${include_re}(SDL2/)?SDL[A-Za-z0-9_]*\\.h[>\"]")
set(broken 0)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/adkit/*.h ${ROOT}/adkit/*.cpp
     ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
list(SORT files)

# The files under `where` (a regex on the path from ROOT) but not under
# `except` may not include what `pattern` matches.
function(forbid name where except pattern)
  foreach(rel ${files})
    if(NOT rel MATCHES "${where}" OR (except AND rel MATCHES "${except}"))
      continue()
    endif()
    file(STRINGS ${ROOT}/${rel} lines REGEX "${pattern}")
    foreach(line ${lines})
      message("${rel}: ${name} may not include this: ${line}")
      math(EXPR broken "${broken} + 1")
    endforeach()
  endforeach()
  set(broken ${broken} PARENT_SCOPE)
endfunction()

forbid("engine/" "^engine/" "" "${include_re}(game|app|adkit)/")
forbid("adkit/" "^adkit/" "" "${include_re}(game|app)/")
forbid("game/" "^game/" "" "${include_re}(app|engine/sdl)/")
forbid("game/ outside game/ads/" "^game/" "^game/ads/" "${include_re}adkit/")
forbid("a file outside engine/sdl/" "^(engine|game|adkit)/" "^engine/sdl/" "${sdl_re}")

# The engine's own order.
foreach(rel ${files})
  if(NOT rel MATCHES "^engine/([^/]+)/")
    continue()
  endif()
  set(folder ${CMAKE_MATCH_1})
  list(FIND engine_order ${folder} level)
  if(level EQUAL -1)
    message("${rel}: engine/${folder}/ has no place in the engine's order (tools/check-layers.cmake, docs/architecture.md)")
    math(EXPR broken "${broken} + 1")
    continue()
  endif()
  file(STRINGS ${ROOT}/${rel} lines REGEX "${include_re}engine/[^/]+/")
  foreach(line ${lines})
    string(REGEX MATCH "engine/([^/]+)/" ignored "${line}")
    set(target ${CMAKE_MATCH_1})
    if(target STREQUAL folder)
      continue()
    endif()
    list(FIND engine_order ${target} target_level)
    if(target_level EQUAL -1 OR target_level GREATER level)
      message("${rel}: engine/${folder}/ may include only folders below it, not engine/${target}/: ${line}")
      math(EXPR broken "${broken} + 1")
    endif()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) cross the layers (see docs/architecture.md)")
endif()
