# SPDX-License-Identifier: GPL-3.0-or-later
# Installs tambrix as a desktop program: the binary, its menu entry and icons,
# the AppStream metadata, the manual pages and the documentation with the
# example worksheets. Included only when the Qt window is built.
include(GNUInstallDirs)

target_compile_definitions(tambrix PRIVATE TAMBRIX_APP_ID="${TAMBRIX_APP_ID}")
set(TAMBRIX_HOMEPAGE "https://tambrix.org" CACHE STRING "The project's web address")
set(TAMBRIX_SCREENSHOT_URL "${TAMBRIX_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures in docs/ are published, for the AppStream metadata")

set(pkgdir ${CMAKE_BINARY_DIR}/packaging)
set(src ${CMAKE_SOURCE_DIR}/packaging)

# The PNG icons are rendered from the one SVG, so that all sizes show the same
# drawing.
find_program(TAMBRIX_RSVG_CONVERT rsvg-convert)
find_program(TAMBRIX_GZIP gzip)
if(NOT TAMBRIX_RSVG_CONVERT OR NOT TAMBRIX_GZIP)
  message(FATAL_ERROR "The window's icons need rsvg-convert (Debian: librsvg2-bin) and gzip; "
                      "scripts/deps installs them, or build with -DTAMBRIX_GUI=OFF")
endif()
set(TAMBRIX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_svg ${src}/${TAMBRIX_APP_ID}.svg)
set(generated)
foreach(size IN LISTS TAMBRIX_ICON_SIZES)
  set(png ${pkgdir}/icons/${size}x${size}/${TAMBRIX_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkgdir}/icons/${size}x${size}
    COMMAND ${TAMBRIX_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND generated ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and the changelog are installed compressed, as Debian does;
# -n keeps the name and time out of the gzip header, so the result is the same
# on every build.
function(tambrix_gzip input output)
  get_filename_component(dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${TAMBRIX_GZIP} -9nc ${input} > ${output}
    DEPENDS ${input} VERBATIM)
endfunction()
# The manual pages' headers carry the project version.
configure_file(${CMAKE_SOURCE_DIR}/man/tambrix.1 ${pkgdir}/man/tambrix.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/man/de/tambrix.1 ${pkgdir}/man/de/tambrix.1 @ONLY)
tambrix_gzip(${pkgdir}/man/tambrix.1 ${pkgdir}/man/tambrix.1.gz)
tambrix_gzip(${pkgdir}/man/de/tambrix.1 ${pkgdir}/man/de/tambrix.1.gz)
tambrix_gzip(${src}/changelog ${pkgdir}/changelog.gz)
list(APPEND generated ${pkgdir}/man/tambrix.1.gz ${pkgdir}/man/de/tambrix.1.gz
     ${pkgdir}/changelog.gz)
add_custom_target(tambrix_desktop_files ALL DEPENDS ${generated})

configure_file(${src}/${TAMBRIX_APP_ID}.metainfo.xml.in ${pkgdir}/${TAMBRIX_APP_ID}.metainfo.xml
               @ONLY)
# The copyright file (machine-readable) carries the fonts' notices too.
configure_file(${src}/copyright ${pkgdir}/copyright COPYONLY)

install(TARGETS tambrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${src}/${TAMBRIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${pkgdir}/${TAMBRIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pkgdir}/man/tambrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${pkgdir}/man/de/tambrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES README.md FONTS-NOTICE ${pkgdir}/copyright ${pkgdir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
        PATTERN expected EXCLUDE)
# The README's pictures, so that its links work in the installed copy.
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.png")
# The example worksheets as printable sheets (scripts/worksheets).
install(DIRECTORY docs/worksheets/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs/worksheets
        FILES_MATCHING PATTERN "*.pdf")
