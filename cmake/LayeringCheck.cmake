# The one table of the tree's layers, and the check that holds every #include to it.
# Run as a test: cmake -DSOURCE_DIR=<root> -P LayeringCheck.cmake
#
# A file may include its own layer and any layer of a lower rank; layers of one rank may not
# include each other. A layer is the longest folder in the table that holds the file.
# A new folder gets its row here before its code lands.
cmake_minimum_required(VERSION 3.25)

set(LAYERS
  # rank  folder
  "0  platform/testing"      # test helpers: nothing of the project
  "1  platform/core"         # math, date and time, text formats, logging, random, type names
  "2  platform/codec"
  "3  platform/reactive"
  "4  platform/engine"
  "5  platform/content"
  "5  platform/di"
  "5  platform/tween"
  "5  platform/input"
  "6  platform/audio"        # clips are content assets
  "5  platform/sdk"
  "6  platform/physics"
  "6  platform/ui"
  "6  platform/animation"
  "6  platform/splines"      # spline containers are scene data
  "7  platform/render"       # cameras read the screen size from platform/ui
  "8  platform/navigation"   # navmeshes are built from colliders (physics) and meshes (render)
  "9  platform/camera"       # virtual cameras move render cameras along spline dollies
  "10 foundation"
  "11 foundation/stand_ins"  # concrete stand-ins for layers not built yet
  "12 foundation/bootstrap"  # start-up wiring and the one call into every folder's type registration
  "13 services"
  "14 characters"
  "15 climb"
  "16 meta"
  "17 ui"
  "18 minigames"
  "18 garden"
  "20 app"
  "21 bench"
  "21 fuzz"
)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "LayeringCheck: pass -DSOURCE_DIR=<source root>")
endif()

set(layer_names "")
foreach(row IN LISTS LAYERS)
  string(REGEX MATCH "^([0-9]+) +([a-z_/]+)" _ "${row}")
  list(APPEND layer_names "${CMAKE_MATCH_2}")
  set(rank_${CMAKE_MATCH_2} "${CMAKE_MATCH_1}")
endforeach()

# The top folders the project's own includes start with.
set(top_folders "")
foreach(name IN LISTS layer_names)
  string(REGEX REPLACE "/.*" "" top "${name}")
  list(APPEND top_folders "${top}")
endforeach()
list(REMOVE_DUPLICATES top_folders)

# Longest folder of the table that holds <path>; empty when none does.
function(layer_of path out)
  set(best "")
  foreach(name IN LISTS layer_names)
    string(FIND "${path}/" "${name}/" at)
    if(at EQUAL 0)
      string(LENGTH "${name}" len)
      string(LENGTH "${best}" best_len)
      if(len GREATER best_len)
        set(best "${name}")
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(faults 0)
foreach(top IN LISTS top_folders)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp")
  foreach(file IN LISTS files)
    get_filename_component(dir "${file}" DIRECTORY)
    layer_of("${dir}" from)
    if(from STREQUAL "")
      message("${file}: its folder has no row in cmake/LayeringCheck.cmake")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "\"([^\"]+)\"" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "/.*" "" target_top "${target}")
      if(NOT target_top IN_LIST top_folders OR target_top STREQUAL target)
        continue()  # a library's header or a file beside this one
      endif()
      get_filename_component(target_dir "${target}" DIRECTORY)
      layer_of("${target_dir}" to)
      if(to STREQUAL "")
        message("${file}: ${line}: the included folder has no row in cmake/LayeringCheck.cmake")
        math(EXPR faults "${faults} + 1")
      elseif(NOT to STREQUAL from AND NOT rank_${to} LESS rank_${from})
        message("${file}: ${line}: ${from} (rank ${rank_${from}}) may not include ${to} (rank ${rank_${to}})")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layering")
endif()
