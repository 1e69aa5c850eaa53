# SPDX-License-Identifier: GPL-3.0-or-later
# Finishes the page once its files are built: writes its service worker with
# the files it keeps and the version that names its cache, a digest of those
# files (so a new build replaces the old cache and an unchanged one keeps
# it), and a gzip-compressed copy beside each text file.
#   cmake -DPAGE_DIR=DIR -DWORKER=sw.js -DGZIP=gzip -P stamp.cmake
cmake_minimum_required(VERSION 3.16)
file(GLOB modules RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/ui/*.js")
list(SORT modules)
set(kept index.html tambrix.js tambrix.wasm ${modules} tambrix.css manifest.webmanifest
    tambrix.svg tambrix-192.png tambrix-512.png)
set(digests "")
foreach(file IN LISTS kept)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN kept "', '" files)
file(READ "${WORKER}" worker)
string(REPLACE "@version@" "${version}" worker "${worker}")
string(REPLACE "@files@" "'${files}'" worker "${worker}")
file(WRITE "${PAGE_DIR}/sw.js" "${worker}")

foreach(file index.html tambrix.js tambrix.wasm ${modules} tambrix.css manifest.webmanifest
        tambrix.svg sw.js)
  execute_process(COMMAND "${GZIP}" -9 -n -k -f "${PAGE_DIR}/${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${PAGE_DIR}/${file}")
  endif()
endforeach()
