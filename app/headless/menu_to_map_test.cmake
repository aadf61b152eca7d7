# A played-through account launches again into the menu, and a tap on a map's card opens that
# map's scene, whose climb session (or, with STARTED, what the log shows instead) starts without
# a fault.
# Run as a test: cmake -DGAME=<game> -DPLAY=<play-through script> -DTAP=<menu tap script>
#   -DSCENE=<scene name> [-DSTARTED=<log pattern>] -DWORK=<scratch folder> -P menu_to_map_test.cmake
cmake_minimum_required(VERSION 3.25)

function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${GAME}" --headless --frames 2600 --seed 11 --clock 2025-06-02T10:00:00Z
                        --input-script "${PLAY}" --data-dir "${WORK}"
                OUTPUT_VARIABLE first ERROR_VARIABLE stderr RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  fail("first launch: game exited with ${code}:\n${first}\n${stderr}")
endif()
execute_process(COMMAND "${GAME}" --headless --frames 900 --seed 11 --clock 2025-06-02T11:00:00Z
                        --input-script "${TAP}" --data-dir "${WORK}"
                OUTPUT_VARIABLE second ERROR_VARIABLE stderr RESULT_VARIABLE code)
file(WRITE "${WORK}/second.log" "${second}\n${stderr}")
if(NOT code EQUAL 0)
  fail("second launch: game exited with ${code}: see ${WORK}/second.log")
endif()
if(NOT second MATCHES "ended in scene ${SCENE}")
  fail("the tap did not open ${SCENE}: see ${WORK}/second.log")
endif()
if(NOT DEFINED STARTED)
  set(STARTED "session_start,[^\n]*\"map_name\":\"${SCENE}\"")
endif()
if(NOT second MATCHES "${STARTED}")
  fail("${SCENE} did not start: see ${WORK}/second.log")
endif()
if(second MATCHES "Exception|dangling|skipped: its target|Start-up failed")
  fail("${SCENE} ran with faults: see ${WORK}/second.log")
endif()
message(STATUS "the menu's card opened ${SCENE}")
