# Where the game and the files installed with it lie, below the build folder and below the install
# prefix alike. The program finds them from its own executable's folder by the paths compiled in
# here, so that build/bin/trellin and an installed /usr/games/trellin each find their own.
#
# By default everything a user runs lies as in the build tree: the game and its skin in bin/, the
# phone's files in lib/trellin/Windows. A distribution package names its own places:
#   TRELLIN_GAME_BINDIR   the game's folder below the prefix (Debian: games)
#   TRELLIN_GAME_DATADIR  the game's own files, its skin (Debian: share/games/trellin)
#   CMAKE_INSTALL_LIBDIR  the phone's files go to LIBDIR/trellin/Windows (Debian: lib/<triplet>)
set(TRELLIN_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "The game's folder below the install prefix")
set(TRELLIN_GAME_DATADIR ${TRELLIN_GAME_BINDIR} CACHE STRING "The game's own files below the install prefix")
set(TRELLIN_PHONE_FILES_SUBDIR ${CMAKE_INSTALL_LIBDIR}/trellin/Windows CACHE INTERNAL
    "Where the phone's libraries and services lie, below the build folder or install prefix")

# The build tree keeps the game in bin/ and the other folders as installed, so one path from the
# game's folder reaches them in both only when the game's folder is as deep as bin/.
string(REGEX MATCHALL "[^/]+" game_bindir_parts "${TRELLIN_GAME_BINDIR}")
list(LENGTH game_bindir_parts game_bindir_depth)
if(IS_ABSOLUTE "${TRELLIN_GAME_BINDIR}" OR NOT game_bindir_depth EQUAL 1)
  message(FATAL_ERROR "TRELLIN_GAME_BINDIR (${TRELLIN_GAME_BINDIR}) must be one folder below the prefix, as bin/ is "
                      "in the build tree, so that the game finds its files from either")
endif()

set(TRELLIN_GAME_DATA_BUILD_DIR ${CMAKE_BINARY_DIR}/${TRELLIN_GAME_DATADIR})
if(TRELLIN_GAME_DATADIR STREQUAL TRELLIN_GAME_BINDIR)
  set(TRELLIN_GAME_DATA_BUILD_DIR ${CMAKE_BINARY_DIR}/bin)
endif()

# Each as a path from the game's folder, for platform/os/installed_files.cpp.
set(game_folder ${CMAKE_INSTALL_PREFIX}/${TRELLIN_GAME_BINDIR})
file(RELATIVE_PATH TRELLIN_GAME_DATA_FROM_BINARY ${game_folder} ${CMAKE_INSTALL_PREFIX}/${TRELLIN_GAME_DATADIR})
file(RELATIVE_PATH TRELLIN_PHONE_FILES_FROM_BINARY ${game_folder} ${CMAKE_INSTALL_PREFIX}/${TRELLIN_PHONE_FILES_SUBDIR})
if(TRELLIN_GAME_DATA_FROM_BINARY STREQUAL "")
  set(TRELLIN_GAME_DATA_FROM_BINARY .)
endif()
