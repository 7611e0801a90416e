# Plays the pictures script on a new phone from the pictures' folder, so that its snapshots land
# there; the old pictures go first, so that none outlives the script.
file(GLOB old_pictures ${PICTURES}/*.png)
if(old_pictures)
  file(REMOVE ${old_pictures})
endif()
file(REMOVE_RECURSE ${DEVICE})
execute_process(
  COMMAND ${GAME} --headless --script ${SCRIPT} --device ${DEVICE}
  WORKING_DIRECTORY ${PICTURES}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The pictures script ended with ${result}, not with the game quitting (0).")
endif()
