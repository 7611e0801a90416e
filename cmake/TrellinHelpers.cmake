# Small helpers shared by the CMake files of every folder.

# Adds each listed subfolder that has a CMakeLists.txt, so a folder joins the build by existing.
function(trellin_add_subdirectories)
  foreach(folder IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# trellin_add_gtest(NAME SOURCES file... LIBRARIES target... [TIMEOUT seconds])
# A GoogleTest executable whose cases CTest discovers when the tests run. A parameterised case
# is named by the name its suite gives it (each suite passes a short name generator), never by
# its value: NO_PRETTY_VALUES and NO_PRETTY_TYPES keep GoogleTest's printed value ("# GetParam()
# = ...") out of CTest's names, so that `ctest -N` lists lines a terminal can show.
function(trellin_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TIMEOUT" "SOURCES;LIBRARIES")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(properties ENVIRONMENT "TRELLIN_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
                       NO_PRETTY_VALUES NO_PRETTY_TYPES PROPERTIES ${properties})
endfunction()

# Where natively and in the page the platform differs (processes, threads, locks, shared memory,
# file watches), one interface has two implementations: NAME_posix.cpp and NAME_web.cpp.
if(EMSCRIPTEN)
  set(TRELLIN_PROCESS_MODEL web)
else()
  set(TRELLIN_PROCESS_MODEL posix)
endif()

# trellin_model_sources(TARGET NAME...): adds NAME_<model>.cpp of the build's process model.
function(trellin_model_sources target)
  foreach(name IN LISTS ARGN)
    target_sources(${target} PRIVATE ${name}_${TRELLIN_PROCESS_MODEL}.cpp)
  endforeach()
endfunction()

# The platform's layers are the rank table of docs/ARCHITECTURE.md, read from there so that the
# page, the build and the house test hold one table: "| 4 | `platform/gdi` | ... |".
set(TRELLIN_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/../docs/ARCHITECTURE.md)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRELLIN_LAYER_TABLE})
file(STRINGS ${TRELLIN_LAYER_TABLE} trellin_layer_rows REGEX "^\\| [0-9]+ \\| `platform/[a-z_/]+` \\|")
if(NOT trellin_layer_rows)
  message(FATAL_ERROR "No layer table in ${TRELLIN_LAYER_TABLE}")
endif()
set(TRELLIN_LAYERS "")
foreach(row IN LISTS trellin_layer_rows)
  string(REGEX REPLACE "^\\| ([0-9]+) \\| `platform/([a-z_/]+)` \\|.*" "\\2=\\1" layer "${row}")
  list(APPEND TRELLIN_LAYERS ${layer})
endforeach()

function(trellin_layer_rank folder out)
  foreach(layer IN LISTS TRELLIN_LAYERS)
    string(REPLACE "=" ";" pair ${layer})
    list(GET pair 0 name)
    if(name STREQUAL folder)
      list(GET pair 1 rank)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "platform/${folder} has no rank in ${TRELLIN_LAYER_TABLE}")
endfunction()

# Links `into`/`folder` to platform/`folder`; where a library the layer may not see lies inside it
# (hosts/sdl inside hosts), the folder is made of links to its other entries instead.
function(trellin_link_layer_folder into folder allowed)
  set(source ${PROJECT_SOURCE_DIR}/platform/${folder})
  set(hidden "")
  foreach(layer IN LISTS TRELLIN_LAYERS)
    string(REGEX REPLACE "=.*" "" name ${layer})
    if(name MATCHES "^${folder}/" AND NOT name IN_LIST allowed)
      list(APPEND hidden ${PROJECT_SOURCE_DIR}/platform/${name})
    endif()
  endforeach()
  if(NOT hidden)
    file(CREATE_LINK ${source} ${into}/${folder} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${into}/${folder})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${source}/*)
  foreach(entry IN LISTS entries)
    if(NOT entry IN_LIST hidden)
      cmake_path(GET entry FILENAME name)
      file(CREATE_LINK ${entry} ${into}/${folder}/${name} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# trellin_layer_headers(TARGET FOLDER): TARGET, the library of platform/FOLDER, includes its own
# headers and those of the libraries ranked below it ("gdi/raster/blit.h": a folder carries its
# rooms), and no other platform header.
function(trellin_layer_headers target folder)
  trellin_layer_rank(${folder} rank)
  set(allowed ${folder})
  foreach(layer IN LISTS TRELLIN_LAYERS)
    string(REPLACE "=" ";" pair ${layer})
    list(GET pair 0 name)
    list(GET pair 1 other)
    if(other LESS rank)
      list(APPEND allowed ${name})
    endif()
  endforeach()
  string(REPLACE "/" "_" layer_name ${folder})
  set(into ${CMAKE_BINARY_DIR}/layers/${layer_name})
  file(REMOVE_RECURSE ${into})
  file(MAKE_DIRECTORY ${into})
  foreach(name IN LISTS allowed)
    if(NOT name MATCHES "/")
      trellin_link_layer_folder(${into} ${name} "${allowed}")
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${into})
  target_link_libraries(${target} PRIVATE platform_api)
endfunction()
