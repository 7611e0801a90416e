# Writes the service worker WORKER from TEMPLATE with the list of the site's files, each with
# its SHA-256, and a version that changes with any of them (FILES names the files, in
# SITE_FOLDER). The same files give the same worker, byte for byte.
set(hashes "")
set(entries)
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE_FOLDER}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  list(APPEND entries "['${name}', '${hash}']")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TRELLIN_SITE_VERSION)
list(JOIN entries ", " TRELLIN_SITE_FILES)
configure_file(${TEMPLATE} ${WORKER} @ONLY)
