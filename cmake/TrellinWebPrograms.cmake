# The web build's two programs, from the same objects: the page's (module/trellin.js with
# trellin.wasm, its files packed into trellin.data, on the browser host; web/ makes the site of
# them) and node's
# (bin/trellin-node.js, one file, on the real file system), which runs the headless scripts.
set(web_host_dir ${CMAKE_SOURCE_DIR}/platform/hosts/web)
set(phone_fonts /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf)
# Asyncify instruments every function that may be on the stack when the program waits; by
# itself it counts any function with a call through a pointer. The libraries named in
# web_functions_that_never_wait.json (fonts, images, compression, formatting, memory,
# strings and paths, and the platform's drawing) call nothing that waits, and stay as they are. The objects build with -O2 and link with -Oz,
# which makes the smallest module and the quickest first frame here (at -Oz throughout the first
# frame takes twice as long).
set(never_wait ${CMAKE_SOURCE_DIR}/cmake/web_functions_that_never_wait.json)
set(web_common_link
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=trellin_web_wait -sASYNCIFY_REMOVE=@${never_wait}
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -Oz
  -sEXPORTED_RUNTIME_METHODS=FS)

set(page_skin ${CMAKE_BINARY_DIR}/page-files/skin.png)
set(page_files
  "SHELL:--preload-file ${page_skin}@/trellin/bin/skin.png"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/${TRELLIN_PHONE_FILES_SUBDIR}@/trellin/${TRELLIN_PHONE_FILES_SUBDIR}")
find_program(NODE node REQUIRED)
# The page packs its skin with the rows stored plain, for the data file's brotli to compress.
add_custom_command(OUTPUT ${page_skin}
  COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/store_png.mjs ${CMAKE_BINARY_DIR}/bin/skin.png ${page_skin}
  DEPENDS ${CMAKE_BINARY_DIR}/bin/skin.png ${CMAKE_SOURCE_DIR}/web/store_png.mjs
  COMMENT "Storing the skin's rows plain for the page"
  VERBATIM)
# The page packs its fonts without the tables its FreeType never reads, at their usual place.
set(page_fonts)
foreach(font IN LISTS phone_fonts)
  cmake_path(GET font FILENAME name)
  set(trimmed ${CMAKE_BINARY_DIR}/page-fonts/${name})
  add_custom_command(OUTPUT ${trimmed}
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/trim_font.mjs ${font} ${trimmed}
    DEPENDS ${font} ${CMAKE_SOURCE_DIR}/web/trim_font.mjs
    COMMENT "Trimming ${name} for the page"
    VERBATIM)
  list(APPEND page_fonts ${trimmed})
  list(APPEND page_files "SHELL:--preload-file ${trimmed}@${font}")
endforeach()
add_custom_target(page-files DEPENDS ${page_fonts} ${page_skin})
add_dependencies(trellin page-files)
set_target_properties(trellin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/module SUFFIX ".js"
  LINK_DEPENDS "${web_host_dir}/page_start.js;${page_skin};${page_fonts};${never_wait}")
target_link_options(trellin PRIVATE ${web_common_link} -sENVIRONMENT=web -lidbfs.js -sFORCE_FILESYSTEM=1
  "SHELL:--pre-js ${web_host_dir}/page_start.js" ${page_files})

add_executable(trellin-node)
target_link_libraries(trellin-node PRIVATE platform_start program_resources program_app trellin_platform)
set_target_properties(trellin-node PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web_host_dir}/node_start.js;${never_wait}")
target_link_options(trellin-node PRIVATE ${web_common_link} -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1
  "SHELL:--pre-js ${web_host_dir}/node_start.js")
add_dependencies(trellin-node game-skin)
