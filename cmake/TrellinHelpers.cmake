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
