# The web build: emscripten's compiler, the dependencies built for WebAssembly into one prefix
# (scripts/web-dependencies), and the tools that run at build time taken from a native build.

set(TRELLIN_WEB_DEPENDENCIES "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "The prefix holding FreeType, libspng and zlib built for WebAssembly")
set(TRELLIN_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH
    "A native build of this tree, whose build-time tools the web build runs")
set(ENV{PKG_CONFIG_LIBDIR} "${TRELLIN_WEB_DEPENDENCIES}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Emscripten's linker runs its JavaScript optimiser under node, which needs Debian's acorn: each
# link is told where it is, so that the build needs no NODE_PATH of its caller.
find_path(TRELLIN_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "The folder of the node modules emscripten's linker needs (acorn)")
if(NOT TRELLIN_NODE_MODULES)
  message(FATAL_ERROR "emscripten's linker needs node's acorn: install Debian's node-acorn")
endif()
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TRELLIN_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TRELLIN_NODE_MODULES})

# One thread: the page's processes and threads are cooperative tasks (fibers), never workers.
add_library(Threads::Threads INTERFACE IMPORTED)

# EM_ASM names its arguments $0, $1, ...
add_compile_options(-msimd128 -fexceptions -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
add_link_options(-fexceptions)

# Tools the build runs, built natively.
foreach(tool make-resource-data)
  add_executable(${tool} IMPORTED)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${TRELLIN_NATIVE_BUILD}/tools-build/${tool})
endforeach()

# wasm-ld takes whole archives as GNU ld does (the shell's run-time module registers itself).
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The game's skin beside the program, as natively (art/ is not built for the page).
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/bin/skin.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/art/generated/skin.png ${CMAKE_BINARY_DIR}/bin/skin.png
  DEPENDS ${CMAKE_SOURCE_DIR}/art/generated/skin.png
  VERBATIM)
add_custom_target(game-skin ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/skin.png)

# Emscripten's toolchain lets find_library look only inside its own sysroot: the prefix joins it,
# so that the libraries pkg-config names are found there.
list(APPEND CMAKE_FIND_ROOT_PATH ${TRELLIN_WEB_DEPENDENCIES})
