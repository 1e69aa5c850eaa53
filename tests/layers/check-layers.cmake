# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of the house: each room's include path, as its library is
# built, shows the headers of the rooms it may use and of no other, so that
# an include across the layers fails to build.
#   cmake -DCXX=COMPILER -DROOMS=FILE -DWORK=DIR -DSOURCE=DIR -P check-layers.cmake
# FILE sets ROOMS (the rooms this build has) and INCLUDES_<room> (the include
# folders of that room's library); DIR is scratch; SOURCE the source root.

# What each room may use, the rule as the house states it:
#   workspace <- numerics <- plot <- programs <- app,
# plot, programs and app over the platform core, numerics and the workspace
# without it; the front ends (qt, replay, web) over the core alone.
set(ALL platform workspace numerics plot programs app qt replay web)
set(MAY_platform platform)
set(MAY_workspace workspace)
set(MAY_numerics numerics workspace)
set(MAY_plot plot numerics workspace platform)
set(MAY_programs programs plot numerics workspace platform)
set(MAY_app app programs plot numerics workspace platform)
set(MAY_qt qt platform)
set(MAY_replay replay platform)
set(MAY_web web platform)
# A header of each room.
set(HEADER_platform platform/kit.h)
set(HEADER_workspace workspace/workspace.h)
set(HEADER_numerics numerics/rounding.h)
set(HEADER_plot plot/pen.h)
set(HEADER_programs programs/programs.h)
set(HEADER_app app/system.h)
set(HEADER_qt platform/qt/main_window.h)
set(HEADER_replay platform/replay/replay.h)
set(HEADER_web platform/web/page.h)

include("${ROOMS}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")

function(include_flags room out)
  set(flags "")
  foreach(dir IN LISTS INCLUDES_${room})
    list(APPEND flags "-I${dir}")
  endforeach()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# Which rooms' headers each room's include path finds.
foreach(room IN LISTS ROOMS)
  set(probe "")
  foreach(other IN LISTS ALL)
    string(APPEND probe "#if __has_include(\"${HEADER_${other}}\")\n${other}=1\n#else\n${other}=0\n#endif\n")
  endforeach()
  file(WRITE "${WORK}/${room}-sees.cpp" "${probe}")
  include_flags(${room} flags)
  execute_process(COMMAND "${CXX}" -std=c++20 -E -P ${flags} "${WORK}/${room}-sees.cpp"
                  OUTPUT_VARIABLE seen ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND failures "${room}: the probe did not run: ${error}")
    continue()
  endif()
  foreach(other IN LISTS ALL)
    list(FIND MAY_${room} ${other} allowed)
    if(allowed LESS 0)
      set(want 0)
    else()
      set(want 1)
    endif()
    if(NOT seen MATCHES "${other}=${want}")
      if(want)
        list(APPEND failures "${room} does not find ${HEADER_${other}} of ${other}, which it may use")
      else()
        list(APPEND failures "${room} finds ${HEADER_${other}} of ${other}, which it may not use")
      endif()
    endif()
  endforeach()
  message(STATUS "${room}: sees ${MAY_${room}}")
endforeach()

# A wrong include, written as a room's source would write it, fails to
# build; the same file builds in a room that may include it.
function(expect_build room header want)
  string(MAKE_C_IDENTIFIER "${room}-${header}" name)
  file(WRITE "${WORK}/${name}.cpp" "#include \"${header}\"\n")
  include_flags(${room} flags)
  execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only ${flags} "${WORK}/${name}.cpp"
                  OUTPUT_QUIET ERROR_VARIABLE error RESULT_VARIABLE status)
  if(want STREQUAL "fails")
    if(status EQUAL 0)
      list(APPEND failures "an include of ${header} from ${room} builds")
    elseif(NOT error MATCHES "${header}: No such file or directory")
      list(APPEND failures "an include of ${header} from ${room} fails for another reason: ${error}")
    else()
      message(STATUS "an include of ${header} from ${room} fails to build")
    endif()
  elseif(NOT status EQUAL 0)
    list(APPEND failures "an include of ${header} from ${room} does not build: ${error}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
expect_build(platform app/system.h fails)
expect_build(app app/system.h builds)
expect_build(numerics platform/qt/main_window.h fails)
expect_build(numerics platform/kit.h fails)
expect_build(plot platform/kit.h builds)

# Paths relative to the including file would pass by the include path.
file(GLOB_RECURSE sources "${SOURCE}/app/*" "${SOURCE}/numerics/*" "${SOURCE}/platform/*"
     "${SOURCE}/plot/*" "${SOURCE}/programs/*" "${SOURCE}/workspace/*")
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
foreach(file IN LISTS sources)
  file(STRINGS "${file}" relative REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\.?/")
  if(relative)
    list(APPEND failures "${file} includes by a relative path: ${relative}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The layers do not hold:\n  ${text}")
endif()
