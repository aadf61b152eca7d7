# A malformed input script stops the game before its first frame: exit 2, the line named, and
# nothing written to the data folder.
# Run as a test: cmake -DGAME=<game> -DSCRIPT=<script> -DWORK=<scratch folder> -P malformed_input_script_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${GAME}" --headless --frames 60 --data-dir "${WORK}" --input-script "${SCRIPT}"
                OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE code)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "game exited with ${code}, not 2:\n${stdout}\n${stderr}")
endif()
get_filename_component(name "${SCRIPT}" NAME)
if(NOT stderr MATCHES "${name}:3: unknown key \"Spacebar\"")
  message(FATAL_ERROR "the error does not name line 3:\n${stderr}")
endif()
if(EXISTS "${WORK}")
  message(FATAL_ERROR "the data folder was written: ${WORK}")
endif()
