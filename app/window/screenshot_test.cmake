# Runs game_window under xvfb-run twice and checks the pictures.
function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}")
  endif()
endfunction()

set(data "${OUT_DIR}/screenshot-data")
file(REMOVE_RECURSE "${data}")

# The plain start (the bootstrap scene and what the start-up flow brings up) is not blank.
# Once the loading screen and the menu have content, check their colours here as below.
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --frames 5 --screenshot "${OUT_DIR}/start.png")
run_checked(${CHECK} "${OUT_DIR}/start.png" --min-colours 4)

# The test scene: the title bar and the button are unlit UI quads, so their colours show exactly.
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --demo-scene --frames 30 --size 960x540
            --screenshot "${OUT_DIR}/demo.png")
run_checked(${CHECK} "${OUT_DIR}/demo.png" --min-colours 200 --colour 1F2A44 5000 --colour F28C1A 5000)
