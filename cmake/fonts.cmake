# Code page 437 fonts, generated at build time from the Debian console fonts
# (never committed): console-data's code page 437 8x16 font and its code
# page 865 8x8 and 8x14 fonts, which differ in three glyphs that come from
# console-setup-linux's Unicode fonts (tools/fontgen.cpp says why).
# Sets ORBI_FONT_SOURCES to the generated source; cmake/label_font.cmake adds
# the labels' outline font.

set(ORBI_CONSOLEFONTS_DIR "/usr/share/consolefonts" CACHE PATH
    "Folder holding the PSF console fonts")

set(_orbi_fonts
    "cp865-8x8.psf.gz\;console-data"
    "Uni2-VGA8.psf.gz\;console-setup-linux"
    "cp865-8x14.psf.gz\;console-data"
    "Uni2-VGA14.psf.gz\;console-setup-linux"
    "default8x16.psf.gz\;console-data")
set(_orbi_psf_files "")
foreach(entry IN LISTS _orbi_fonts)
  list(GET entry 0 gz)
  list(GET entry 1 package)
  set(src "${ORBI_CONSOLEFONTS_DIR}/${gz}")
  if(NOT EXISTS "${src}")
    message(FATAL_ERROR
      "Font ${src} not found. Install the Debian package '${package}' "
      "(apt-get install ${package}) or set ORBI_CONSOLEFONTS_DIR.")
  endif()
  string(REGEX REPLACE "\\.gz$" "" psf "${gz}")
  set(out "${CMAKE_BINARY_DIR}/fonts/${psf}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
    COMMAND sh -c "gzip -dc \"$1\" > \"$2\" || { rm -f \"$2\"; exit 1; }" sh "${src}" "${out}"
    DEPENDS "${src}"
    COMMENT "Decompressing ${gz}"
    VERBATIM)
  list(APPEND _orbi_psf_files "${out}")
endforeach()

if(EMSCRIPTEN)
  # The generator runs on the build machine: built with its own compiler,
  # not the cross compiler.
  find_program(ORBI_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  set(_orbi_fontgen "${CMAKE_BINARY_DIR}/orbi_fontgen_host")
  add_custom_command(
    OUTPUT "${_orbi_fontgen}"
    COMMAND ${ORBI_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src
            ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp ${CMAKE_SOURCE_DIR}/src/common/cp437.cpp
            ${CMAKE_SOURCE_DIR}/src/common/utf8.cpp -o "${_orbi_fontgen}"
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp ${CMAKE_SOURCE_DIR}/src/common/cp437.cpp
            ${CMAKE_SOURCE_DIR}/src/common/utf8.cpp
    COMMENT "Building the font generator for the build machine"
    VERBATIM)
else()
  add_executable(orbi_fontgen tools/fontgen.cpp src/common/cp437.cpp src/common/utf8.cpp)
  target_include_directories(orbi_fontgen PRIVATE src)
  set(_orbi_fontgen orbi_fontgen)
endif()

set(_orbi_font_cpp "${CMAKE_BINARY_DIR}/fonts/fonts_data.cpp")
add_custom_command(
  OUTPUT "${_orbi_font_cpp}"
  COMMAND ${_orbi_fontgen} "${_orbi_font_cpp}" ${_orbi_psf_files}
  DEPENDS ${_orbi_fontgen} ${_orbi_psf_files}
  COMMENT "Generating the code page 437 fonts"
  VERBATIM)

set(ORBI_FONT_SOURCES "${_orbi_font_cpp}")

include(cmake/label_font.cmake)
