# SPDX-License-Identifier: GPL-2.0-or-later
# Writes SITE/site_worker.js from TEMPLATE: the site's FILES (a ;-list of
# paths inside SITE) as the list the service worker keeps, and a version
# made of their contents, which names its cache. Any other file in SITE (one
# an earlier build left) is removed: the folder is published as it stands.
# Run as: cmake -DSITE=... -DFILES=... -DTEMPLATE=... -P site_worker.cmake
set(digests "")
set(names "'./'")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}")
  string(APPEND names ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 RING_SITE_VERSION)
set(RING_SITE_FILES "${names}")
configure_file(${TEMPLATE} ${SITE}/site_worker.js @ONLY)

file(GLOB_RECURSE present RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM present ${FILES} site_worker.js)
foreach(file ${present})
  file(REMOVE ${SITE}/${file})
endforeach()
