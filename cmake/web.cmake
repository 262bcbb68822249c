# The browser build: ORBILANE and ROTASKOP in one WebAssembly module, run in
# a page (web/). Built with emcmake by scripts/build-web.sh, which also puts
# the site together. No SDL, libpng or libvterm here: the page draws the
# screen into a canvas, and there is no shell.

include(cmake/fonts.cmake)

# A throw across a sleep of the program's key loop must land where it
# would on Linux (the end of a program, out of memory), so exceptions are
# real ones.
set(ORBI_WEB_FLAGS -fexceptions)
add_compile_options(${ORBI_WEB_FLAGS})

# The libraries the page's programs are made of: the page's backend, the
# key-script language, and the page's stand-in for the shell. What only a
# Linux machine has (the shell on a pseudo-terminal, PNG files: the page
# encodes its pictures itself) is in libraries the page does not link.
set(ORBI_WEB_LAYERS orbilane viewer companion hosts/web hosts/input shell/web)
orbi_layer(${ORBI_WEB_LAYERS})

# Exceptions cost a trip through JavaScript for every call that may throw
# from a function with something to clean up. The drawing and text-screen
# code that a long key script spends its time in never waits for a key, so
# the end of a program never passes through it, and it catches nothing: it
# is built without that machinery (a throw still passes through it to the
# catch above). Whatever waits for keys or catches keeps it: the model
# picture catches the end of the program it draws with.
file(GLOB ORBI_WEB_NOTHROW_SOURCES CONFIGURE_DEPENDS
  src/common/*.cpp
  src/store/*.cpp
  src/geometry/*.cpp
  src/chemistry/*.cpp
  src/render/*.cpp)
list(APPEND ORBI_WEB_NOTHROW_SOURCES
  ${CMAKE_SOURCE_DIR}/src/dos/windows.cpp
  ${CMAKE_SOURCE_DIR}/src/machine/text_screen.cpp
  ${CMAKE_SOURCE_DIR}/src/machine/graphics.cpp
  ${ORBI_FONT_SOURCES})
list(REMOVE_ITEM ORBI_WEB_NOTHROW_SOURCES ${CMAKE_SOURCE_DIR}/src/render/model_picture.cpp)
set_source_files_properties(${ORBI_WEB_NOTHROW_SOURCES} PROPERTIES COMPILE_OPTIONS -fignore-exceptions)

add_executable(orbilane ${CMAKE_SOURCE_DIR}/app/web.cpp ${CMAKE_SOURCE_DIR}/app/support/options.cpp)
target_include_directories(orbilane PRIVATE app)
foreach(folder IN LISTS ORBI_WEB_LAYERS)
  orbi_layer_target(target ${folder})
  target_link_libraries(orbilane PRIVATE ${target})
endforeach()
target_link_options(orbilane PRIVATE
  ${ORBI_WEB_FLAGS}
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/folder.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/ORBI.DOC@/shipped/ORBI.DOC"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/ORBI.TUT@/shipped/ORBI.TUT")
set_property(TARGET orbilane APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/folder.js ${CMAKE_SOURCE_DIR}/data/ORBI.DOC ${CMAKE_SOURCE_DIR}/data/ORBI.TUT)

# The real-number text alone, run by node: tests/web feeds it and the
# native build's the same lines and wants the same answers, since a file
# saved in the page must be the file the native program saves.
add_executable(real_text_probe
  ${CMAKE_SOURCE_DIR}/tools/real_text_probe.cpp
  ${CMAKE_SOURCE_DIR}/src/files/real_text.cpp
  ${CMAKE_SOURCE_DIR}/src/common/untrusted_text.cpp
  ${CMAKE_SOURCE_DIR}/src/common/utf8.cpp
  ${CMAKE_SOURCE_DIR}/src/common/cp437.cpp)
target_include_directories(real_text_probe PRIVATE src)
# Compiled at once: this emscripten's loader otherwise fetches the .wasm by
# its path, which a node that has fetch() refuses as a URL.
target_link_options(real_text_probe PRIVATE
  ${ORBI_WEB_FLAGS}
  -sENVIRONMENT=node
  -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0
  -sNODERAWFS=1)
