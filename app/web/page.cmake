# Finishes the page after each link (see app/CMakeLists.txt): the static
# files, the icons drawn from the game's own icon, and the service worker
# with the list of the page's files and a version name taken from what they
# hold, so any change to any of them makes a new version.
#   cmake -DSRC=app/web -DOUT=build/web -DICON=content/art/icon/pizza.svg -DSVGPNG=svgpng -DVERSION=1.0.0 -P page.cmake
foreach(f index.html manifest.webmanifest)
  configure_file(${SRC}/${f} ${OUT}/${f} COPYONLY)
endforeach()
configure_file(${ICON} ${OUT}/icon.svg COPYONLY)
foreach(size 192 512)
  if(NOT EXISTS ${OUT}/icon-${size}.png OR ${ICON} IS_NEWER_THAN ${OUT}/icon-${size}.png)
    execute_process(COMMAND ${SVGPNG} ${size} ${ICON} ${OUT}/icon-${size}.png RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cannot draw the ${size} px icon")
    endif()
  endif()
endforeach()

set(files index.html manifest.webmanifest pizza.js pizza.wasm pizza.data icon.svg icon-192.png icon-512.png)
set(hashes "")
set(list "")
foreach(f ${files})
  if(NOT EXISTS ${OUT}/${f})
    message(FATAL_ERROR "the page has no ${f}")
  endif()
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${h}")
  list(APPEND quoted "'${f}'")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 12 short)
set(PIZZA_WEB_VERSION "${VERSION}-${short}")
list(JOIN quoted ", " PIZZA_WEB_FILES)
configure_file(${SRC}/sw.js.in ${OUT}/sw.js @ONLY)
