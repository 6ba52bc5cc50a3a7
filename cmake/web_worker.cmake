# Writes the site's service worker, sw.js, from its template: the list of
# the site's files (every file in the folder but the worker) and a hash of
# their names and contents, which names the worker's cache. Any change to
# any file gives another sw.js, which browsers take as a new worker.
#   cmake -DSITE=DIR -DTEMPLATE=src/shell/web/sw.js -P cmake/web_worker.cmake
if(NOT SITE OR NOT TEMPLATE)
  message(FATAL_ERROR "web_worker.cmake: needs -DSITE=DIR and -DTEMPLATE=FILE")
endif()
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digest "")
set(MENU3D_SITE_FILES "")
foreach(name IN LISTS files)
  if(IS_DIRECTORY ${SITE}/${name})
    continue()
  endif()
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND digest "${name} ${sum}\n")
  if(MENU3D_SITE_FILES)
    string(APPEND MENU3D_SITE_FILES ", ")
  endif()
  string(APPEND MENU3D_SITE_FILES "'${name}'")
endforeach()
string(SHA256 sum "${digest}")
string(SUBSTRING ${sum} 0 16 MENU3D_SITE_HASH)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
