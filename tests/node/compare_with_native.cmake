# Plays SCRIPT with the node build and with the native program, each on a new phone of its own
# (with REMOVE, when given, taken out of the phone's Windows/ first), and fails unless both leave
# the same snapshots (with the same modes), the same game's hive (HKEY_CURRENT_USER) and the same
# lines on standard error; with PICTURES, the snapshots must also be the committed pictures of
# that folder; with LOCAL_MACHINE_HOLDS, both HKEY_LOCAL_MACHINE hives must hold that line. (The
# whole of that hive is not compared: natively the sensor service is a process of its own, and
# whether it answers a wake the program sends as it quits before it ends with the program is a
# matter of timing.)
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
# Run-time folders hold sockets, whose paths must be short: they go in /tmp, and always go.
string(RANDOM LENGTH 12 run_name)
set(runs /tmp/trellin-node-case-${run_name})

function(play game side)
  set(folder ${WORK}/${side})
  set(run ${runs}/${side})
  file(MAKE_DIRECTORY ${folder}/snaps ${run})
  file(CHMOD ${runs} ${run} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(runner ${game})
  if(game MATCHES "\\.js$")
    set(runner node ${game})
  endif()
  if(REMOVE)
    # A first start provisions the phone; the file goes before the start that is compared.
    file(WRITE ${folder}/quit.script "up 10 10\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${run}
                      ${runner} --headless --script ${folder}/quit.script --device ${folder}/phone
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    file(REMOVE ${folder}/phone/Windows/${REMOVE})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${run}
                    ${runner} --headless --script ${SCRIPT} --device ${folder}/phone
                  WORKING_DIRECTORY ${folder}/snaps RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    file(REMOVE_RECURSE ${runs})
    message(FATAL_ERROR "${side}: the script ended with ${result}, not with the game quitting: ${errors}")
  endif()
  set(${side}_errors "${errors}" PARENT_SCOPE)
endfunction()

play(${NODE_GAME} node)
play(${NATIVE_GAME} native)
file(REMOVE_RECURSE ${runs})

set(failures "")
if(NOT node_errors STREQUAL native_errors)
  string(APPEND failures "standard error differs:\n--- node\n${node_errors}--- native\n${native_errors}")
endif()
file(GLOB native_snaps RELATIVE ${WORK}/native/snaps ${WORK}/native/snaps/*.png)
file(GLOB node_snaps RELATIVE ${WORK}/node/snaps ${WORK}/node/snaps/*.png)
if(NOT native_snaps OR NOT node_snaps STREQUAL native_snaps)
  string(APPEND failures "snapshots differ in number: node '${node_snaps}', native '${native_snaps}'\n")
endif()
foreach(snap IN LISTS native_snaps)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/node/snaps/${snap} ${WORK}/native/snaps/${snap}
                  RESULT_VARIABLE differs)
  if(differs)
    string(APPEND failures "${snap} differs from the native one\n")
  endif()
  # Made with the mode mask of the process that runs it, as natively (not unreadable to its user).
  execute_process(COMMAND stat -c %a ${WORK}/node/snaps/${snap} ${WORK}/native/snaps/${snap} OUTPUT_VARIABLE modes)
  string(REPLACE "\n" ";" modes "${modes}")
  list(GET modes 0 node_mode)
  list(GET modes 1 native_mode)
  if(NOT node_mode STREQUAL native_mode)
    string(APPEND failures "${snap} has the mode ${node_mode}, the native one ${native_mode}\n")
  endif()
  if(PICTURES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/node/snaps/${snap} ${PICTURES}/${snap}
                    RESULT_VARIABLE differs)
    if(differs)
      string(APPEND failures "${snap} differs from ${PICTURES}/${snap}\n")
    endif()
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/node/phone/Registry/HKEY_CURRENT_USER.reg
                        ${WORK}/native/phone/Registry/HKEY_CURRENT_USER.reg
                RESULT_VARIABLE differs)
if(differs)
  string(APPEND failures "the hive HKEY_CURRENT_USER.reg differs from the native one\n")
endif()
if(LOCAL_MACHINE_HOLDS)
  foreach(side node native)
    file(STRINGS ${WORK}/${side}/phone/Registry/HKEY_LOCAL_MACHINE.reg lines)
    if(NOT LOCAL_MACHINE_HOLDS IN_LIST lines)
      string(APPEND failures "the ${side} run's HKEY_LOCAL_MACHINE.reg lacks the line ${LOCAL_MACHINE_HOLDS}\n")
    endif()
  endforeach()
endif()
if(failures)
  message(FATAL_ERROR "${failures}(the runs are kept in ${WORK})")
endif()
file(REMOVE_RECURSE ${WORK})
