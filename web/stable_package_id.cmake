# Emscripten's file packager gives each link a random package id, which its loader only compares
# with the id of a copy of the data kept in the browser (a cache this site does not use): the id
# made from the data file instead, the same sources give the same loader.
# stable_package_id(LOADER OUTPUT): writes LOADER to OUTPUT with the id of the trellin.data beside it.
function(stable_package_id loader output)
  get_filename_component(folder ${loader} DIRECTORY)
  file(READ ${loader} text)
  set(uuid_pattern "\"package_uuid\":\"[0-9a-f]+-[0-9a-f]+-[0-9a-f]+-[0-9a-f]+-[0-9a-f]+\"")
  string(REGEX MATCHALL "${uuid_pattern}" ids "${text}")
  list(LENGTH ids count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${loader} holds ${count} package ids where one was expected")
  endif()
  file(SHA256 ${folder}/trellin.data hash)
  string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id ${hash})
  string(REGEX REPLACE "${uuid_pattern}" "\"package_uuid\":\"${id}\"" text "${text}")
  file(WRITE ${output} "${text}")
endfunction()
