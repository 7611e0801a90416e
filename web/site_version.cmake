# Writes the service worker with the list of the site's files and a version that changes with
# any of them: cmake -DSITE=folder -DTEMPLATE=service-worker.js.in -DFILE_LIST=list.cmake -P site_version.cmake
# (FILE_LIST sets FILES, the site's files by name).
# configure_file leaves an unchanged worker untouched, so the browser sees no new build.
include(${FILE_LIST})
set(hashes "")
foreach(name IN LISTS FILES)
  if(EXISTS ${SITE}/${name} AND NOT IS_DIRECTORY ${SITE}/${name})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TRELLIN_SITE_VERSION)
list(TRANSFORM FILES REPLACE "(.+)" "'\\1'")
list(JOIN FILES ", " TRELLIN_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
