# The bitmap fonts "6x13", "9x15" and "12x24" of Debian's xfonts-base are
# rendered at build time by fontgen (with FreeType) into tables compiled into
# the program, which then needs neither the font files nor FreeType.
set(TAMBRIX_FONT_DIR "/usr/share/fonts/X11/misc" CACHE PATH "Directory of the xfonts-base PCF fonts")
set(TAMBRIX_FONT_SOURCE "${CMAKE_BINARY_DIR}/generated/font_tables.cpp")

find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

set(_font_args "")
set(_font_files "")
foreach(_name 6x13 9x15 12x24)
  set(_file "${TAMBRIX_FONT_DIR}/${_name}.pcf.gz")
  if(NOT EXISTS "${_file}")
    message(FATAL_ERROR "Font ${_file} not found: install the Debian package xfonts-base")
  endif()
  list(APPEND _font_args "${_name}=${_file}")
  list(APPEND _font_files "${_file}")
endforeach()

# The Windows-1252 table is shared by the renderer and the program.
add_library(tambrix_cp1252 STATIC platform/core/cp1252.cpp)
add_library(tambrix_fontrender STATIC platform/core/font_render.cpp)
target_link_libraries(tambrix_fontrender PUBLIC tambrix_cp1252 PkgConfig::FREETYPE)
add_executable(tambrix_fontgen platform/core/fontgen.cpp)
target_link_libraries(tambrix_fontgen PRIVATE tambrix_fontrender)

add_custom_command(
  OUTPUT "${TAMBRIX_FONT_SOURCE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND tambrix_fontgen "${TAMBRIX_FONT_SOURCE}" ${_font_args}
  DEPENDS tambrix_fontgen ${_font_files}
  COMMENT "Rendering the bitmap fonts into tables"
  VERBATIM)
