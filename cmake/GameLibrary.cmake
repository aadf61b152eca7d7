# game_library(<name> <folder> [PUBLIC_DEPS ...])
# Builds every .cpp under <folder> (but tests) into one static library, and every
# *_test.cpp into one test program registered with CTest. Sources are found by glob
# so that adding a feature folder needs no edit here.

# Precompiled headers: the standard headers most files include, the JSON library and, for the test
# programs, the test framework (parsing them was up to half of a file's compile time). Built once for
# all libraries and once for all test programs; every other target reuses them, which needs the same
# compile flags as the donor.
# g++ 12 leaves the standard headers' `#pragma GCC diagnostic` out of a precompiled header, so an
# optimised g++ build would report the false array-bounds warnings those pragmas silence: there the
# headers are parsed as before. ASCENDO_PCH=OFF builds without them anywhere.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(pch_default OFF)
else()
  set(pch_default ON)
endif()
option(ASCENDO_PCH "Build with precompiled headers" ${pch_default})
set(GAME_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <exception> <filesystem> <functional> <limits>
  <map> <memory> <optional> <set> <stdexcept> <string> <string_view> <tuple> <type_traits>
  <typeindex> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp>)
set(GAME_TEST_PCH_HEADERS ${GAME_PCH_HEADERS} <gtest/gtest.h>)

# The donors: one empty file each, with the flags every library (or test program) has.
function(game_pch_donors)
  if(NOT ASCENDO_PCH)
    return()
  endif()
  set(empty "${CMAKE_BINARY_DIR}/game_pch_empty.cpp")
  file(CONFIGURE OUTPUT "${empty}" CONTENT "// Only here to carry the precompiled header.\n")
  add_library(game_pch OBJECT "${empty}")
  target_link_libraries(game_pch PRIVATE ${ARGN})
  target_include_directories(game_pch PRIVATE "${CMAKE_SOURCE_DIR}")
  target_precompile_headers(game_pch PRIVATE ${GAME_PCH_HEADERS})
  if(ASCENDO_TESTS)
    add_library(game_test_pch OBJECT "${empty}")
    target_link_libraries(game_test_pch PRIVATE ${ARGN} GTest::gtest)
    target_include_directories(game_test_pch PRIVATE "${CMAKE_SOURCE_DIR}")
    target_precompile_headers(game_test_pch PRIVATE ${GAME_TEST_PCH_HEADERS})
  endif()
endfunction()

# game_use_pch(<target> LIBRARY|TEST)
function(game_use_pch target kind)
  if(NOT ASCENDO_PCH)
    return()
  endif()
  if(kind STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM game_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM game_pch)
  endif()
endfunction()

# The source folder's path, for the files that name ASCENDO_SOURCE_DIR only: on every file it made
# each worktree's objects differ, so the shared compiler cache never served one worktree's build from
# another's. The files are read at each configure (`make` configures before it builds).
function(game_source_dir_define)
  foreach(src IN LISTS ARGN)
    file(STRINGS "${src}" uses REGEX "ASCENDO_SOURCE_DIR" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE "${src}" APPEND PROPERTY COMPILE_DEFINITIONS ASCENDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    endif()
  endforeach()
endfunction()

function(game_library name folder)
  cmake_parse_arguments(GL "" "" "PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  set(sources "")
  set(tests "")
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$" OR src MATCHES "/testing/")
      list(APPEND tests "${src}")
    else()
      list(APPEND sources "${src}")
    endif()
  endforeach()
  if(NOT sources)
    # A folder with headers only so far still gets a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${GL_PUBLIC_DEPS})
  else()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    # The content folder of the source tree, found when none sits beside the executable.
    game_source_dir_define(${sources})
    target_link_libraries(${name} PUBLIC ${GL_PUBLIC_DEPS})
    game_use_pch(${name} LIBRARY)
  endif()
  if(tests AND ASCENDO_TESTS)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
    game_source_dir_define(${tests})
    game_use_pch(${name}_tests TEST)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
