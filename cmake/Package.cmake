# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package of what the install rules install, made by CPack from the
# build tree: `cpack` in the build folder, or scripts/package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tambrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tambrix maintainers")
set(CPACK_PACKAGE_CONTACT "tambrix maintainers <maintainers@users.noreply.c-seed-b2e98902.example>"
    CACHE STRING "The package's maintainer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian's file name: tambrix_1.0.0_amd64.deb.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAMBRIX_HOMEPAGE})
# The libraries the binary links, with versions, as dpkg-shlibdeps finds them,
# and what it loads at run time: Qt's German texts for its file and print
# dialogues.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# CPack indents the lines after the summary and marks the empty line as a
# paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"school-mathematics workbench with graphs
tambrix is a school-mathematics workbench with a German user interface.
Thirteen calculation programs ask their questions in a dialogue, print a
report and draw into a graphic area: quadratic functions, polynomials with
their derivatives, sine functions and growth models (zeros, extrema,
inflection points, value table, integral, graph), least-squares polynomials,
systems of linear equations, inverse and product of matrices, urn models,
and a plane with a straight line in three dimensions.

The pictures are saved as BMP files and the report is logged to a text
file. The same programs run without a window from a script of answers;
example worksheets are in /usr/share/doc/tambrix/examples.")
# Installed files are root's, directories 0755, whatever the build tree's
# umask; binaries are stripped of their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
# Installing and packaging take what is built and build nothing themselves, so
# that packaging a build folder with the tests on does not need the tests
# built: scripts/package builds the installed targets first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
