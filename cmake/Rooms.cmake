# SPDX-License-Identifier: GPL-3.0-or-later
# The include folders of the rooms. Headers are named from the source root
# ("numerics/rounding.h"), but no target sees the source root: each room has
# a folder in the build tree that holds links to its own paths of the source
# tree and nothing else. A target finds the headers of its own room and of
# the rooms it links, and an include of any other room fails to build.
set(TAMBRIX_ROOMS_DIR "${CMAKE_BINARY_DIR}/rooms")

# Makes the include folder of `room`: links to the given paths of the source
# tree, at the same places. Links left from an earlier configuration go first
# (only the links: what they point to stays).
function(tambrix_room_folder room)
  set(folder "${TAMBRIX_ROOMS_DIR}/${room}")
  file(GLOB_RECURSE old LIST_DIRECTORIES true "${folder}/*")
  foreach(entry IN LISTS old)
    if(IS_SYMLINK "${entry}")
      file(REMOVE "${entry}")
    endif()
  endforeach()
  foreach(path IN LISTS ARGN)
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY "${folder}/${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${path}" "${folder}/${path}" SYMBOLIC)
  endforeach()
endfunction()

# `target` belongs to `room`: it sees the room's headers, and so does every
# target that links it.
function(tambrix_room target room)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${TAMBRIX_ROOMS_DIR}/${room}")
  else()
    target_include_directories(${target} PUBLIC "${TAMBRIX_ROOMS_DIR}/${room}")
  endif()
endfunction()

# The rooms and what each holds. Which room may use which is said where the
# libraries are linked (CMakeLists.txt) and checked by the test "layers".
tambrix_room_folder(platform platform/kit.h platform/core)
tambrix_room_folder(workspace workspace)
tambrix_room_folder(numerics numerics)
tambrix_room_folder(plot plot)
tambrix_room_folder(programs programs)
tambrix_room_folder(app app)
tambrix_room_folder(qt platform/qt)
tambrix_room_folder(replay platform/replay)
tambrix_room_folder(web platform/web)
# Tests, benchmarks and fuzz targets name their own helpers from the root too.
tambrix_room_folder(tests tests)
tambrix_room_folder(bench bench)
tambrix_room_folder(fuzz fuzz)
