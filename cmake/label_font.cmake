# The outline font of the worksheet pictures' labels, generated at build
# time (never committed) from a TrueType font of Debian's fonts-dejavu-core
# by tools/labelfontgen.cpp, which reads it with FreeType (libfreetype-dev).
# The generator runs on the build machine in both builds: the browser build
# compiles the generated source like any other. Appends it to
# ORBI_FONT_SOURCES.

set(ORBI_LABEL_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The TrueType font worksheet labels are drawn in at 2x and larger")
if(NOT EXISTS "${ORBI_LABEL_FONT}")
  message(FATAL_ERROR
    "Font ${ORBI_LABEL_FONT} not found. Install the Debian package 'fonts-dejavu-core' "
    "(apt-get install fonts-dejavu-core) or set ORBI_LABEL_FONT.")
endif()

if(EMSCRIPTEN)
  # emcmake points pkg-config at the cross compiler's libraries: the build
  # machine's FreeType is asked for without that.
  find_program(ORBI_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  find_program(ORBI_HOST_PKG_CONFIG NAMES pkg-config REQUIRED)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH --unset=PKG_CONFIG_SYSROOT_DIR
            ${ORBI_HOST_PKG_CONFIG} --cflags --libs freetype2
    OUTPUT_VARIABLE _orbi_freetype_flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _orbi_freetype_found)
  if(NOT _orbi_freetype_found EQUAL 0)
    message(FATAL_ERROR "FreeType not found. Install the Debian package 'libfreetype-dev'.")
  endif()
  separate_arguments(_orbi_freetype_flags UNIX_COMMAND "${_orbi_freetype_flags}")
  set(_orbi_labelfontgen "${CMAKE_BINARY_DIR}/orbi_labelfontgen_host")
  add_custom_command(
    OUTPUT "${_orbi_labelfontgen}"
    COMMAND ${ORBI_HOST_CXX} -std=c++20 -O1 ${CMAKE_SOURCE_DIR}/tools/labelfontgen.cpp
            ${_orbi_freetype_flags} -o "${_orbi_labelfontgen}"
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/labelfontgen.cpp
    COMMENT "Building the label font generator for the build machine"
    VERBATIM)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  add_executable(orbi_labelfontgen tools/labelfontgen.cpp)
  target_link_libraries(orbi_labelfontgen PRIVATE PkgConfig::FREETYPE)
  set(_orbi_labelfontgen orbi_labelfontgen)
endif()

set(_orbi_label_font_cpp "${CMAKE_BINARY_DIR}/fonts/label_font_data.cpp")
add_custom_command(
  OUTPUT "${_orbi_label_font_cpp}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
  COMMAND ${_orbi_labelfontgen} "${_orbi_label_font_cpp}" "${ORBI_LABEL_FONT}"
  DEPENDS ${_orbi_labelfontgen} "${ORBI_LABEL_FONT}"
  COMMENT "Generating the label font"
  VERBATIM)

list(APPEND ORBI_FONT_SOURCES "${_orbi_label_font_cpp}")
