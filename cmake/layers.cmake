# One library per folder of src/, linking what src/layers.txt allows it.
#
#   orbi_layer(FOLDER...)   makes the library of each FOLDER and, first,
#                           of every folder it may use
#   orbi_layer_target(VAR FOLDER)  the target name of FOLDER's library
#
# A library is the folder's *.cpp (globbed, so a new file joins its folder's
# library by itself) and those of its sub-folders that the table does not
# name. The folders are the table's; scripts/check_layers.py (the test
# `layers`) checks that the includes keep to it.

file(STRINGS ${CMAKE_SOURCE_DIR}/src/layers.txt _orbi_layer_lines)
set(ORBI_LAYERS)
foreach(line IN LISTS _orbi_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([^ ]+) *-> *(.*)$")
    message(FATAL_ERROR "src/layers.txt: not \"folder -> folders\": ${line}")
  endif()
  set(folder ${CMAKE_MATCH_1})
  string(REGEX REPLACE " +" ";" uses "${CMAKE_MATCH_2}")
  list(APPEND ORBI_LAYERS ${folder})
  set(ORBI_LAYER_USES_${folder} ${uses})
endforeach()

# The window backend keeps the name the programs load it by
# (app/support/window_backend.cpp).
function(orbi_layer_target var folder)
  if(folder STREQUAL "hosts/sdl")
    set(${var} orbi_sdl PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" name "${folder}")
    set(${var} orbi_${name} PARENT_SCOPE)
  endif()
endfunction()

# What defines a function another folder declares for it: the shell a DOS
# exec starts (dos/dos_shell.h) is defined by shell/ on Linux and by
# shell/web/ in the page. Their objects go into the program whole.
set(ORBI_OBJECT_LAYERS shell shell/web)
# Loaded at run time only, when a window is wanted.
set(ORBI_SHARED_LAYERS hosts/sdl)

# The sources of FOLDER's library: its *.cpp and those of sub-folders
# without a line of their own.
function(orbi_layer_sources var folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  set(sources)
  foreach(f IN LISTS found)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${f})
    get_filename_component(dir ${rel} DIRECTORY)
    while(NOT dir STREQUAL folder AND NOT dir IN_LIST ORBI_LAYERS)
      get_filename_component(dir ${dir} DIRECTORY)
    endwhile()
    if(dir STREQUAL folder)
      list(APPEND sources ${f})
    endif()
  endforeach()
  if(folder STREQUAL "machine")
    list(APPEND sources ${ORBI_FONT_SOURCES})
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

function(orbi_layer)
  foreach(folder IN LISTS ARGN)
    orbi_layer_target(target ${folder})
    if(TARGET ${target})
      continue()
    endif()
    if(NOT folder IN_LIST ORBI_LAYERS)
      message(FATAL_ERROR "${folder} is not a folder of src/layers.txt")
    endif()
    orbi_layer(${ORBI_LAYER_USES_${folder}})
    orbi_layer_sources(sources ${folder})
    if(folder IN_LIST ORBI_OBJECT_LAYERS)
      add_library(${target} OBJECT ${sources})
    elseif(folder IN_LIST ORBI_SHARED_LAYERS)
      add_library(${target} SHARED ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    foreach(use IN LISTS ORBI_LAYER_USES_${folder})
      orbi_layer_target(dep ${use})
      target_link_libraries(${target} PUBLIC ${dep})
    endforeach()
  endforeach()
endfunction()
