# Runs game_window under xvfb-run twice and checks the pictures.
function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}")
  endif()
endfunction()

set(data "${OUT_DIR}/screenshot-data")
file(REMOVE_RECURSE "${data}")

# The plain start: two and a half seconds in, the start-up loading screen covers the window
# (its background colour on most of it, with the bar and the percentage on top).
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --frames 150 --screenshot "${OUT_DIR}/start.png")
run_checked(${CHECK} "${OUT_DIR}/start.png" --min-colours 4 --colour 215C9E 400000)

# The test scene: the title bar and the button are unlit UI quads, so their colours show exactly.
# Ten seconds in, the loading screen has gone and the menu scene is up.
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --demo-scene --frames 600 --size 960x540
            --screenshot "${OUT_DIR}/demo.png")
run_checked(${CHECK} "${OUT_DIR}/demo.png" --min-colours 200 --colour 1F2A44 5000 --colour F28C1A 5000)

# Coloured boxes under a light along the view: each box's front face shows its colour where the
# main camera's own projection puts it (the canvas is not drawn in this mode).
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --render-test-scene --frames 30 --size 800x600
            --screenshot "${OUT_DIR}/boxes.png")
run_checked(${CHECK} "${OUT_DIR}/boxes.png" --probes "${OUT_DIR}/boxes.png.probes" 3 --colour 202020 20000)

# One panel alone over the start: the currency bars and the card list show their plain colours
# at the centres the layout gives them (the window writes those places to FILE.probes).
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel UI/Preview/CurrencyBar --frames 30
            --size 960x540 --screenshot "${OUT_DIR}/currency_bar.png")
run_checked(${CHECK} "${OUT_DIR}/currency_bar.png" --probes "${OUT_DIR}/currency_bar.png.probes" 3
            --colour 26355C 3000 --colour 3D2A5C 3000)
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel UI/Preview/CardList --frames 30
            --size 960x540 --screenshot "${OUT_DIR}/card_list.png")
run_checked(${CHECK} "${OUT_DIR}/card_list.png" --probes "${OUT_DIR}/card_list.png.probes" 3
            --colour 4A90D9 5000 --colour 8E44AD 5000 --colour E67E22 5000)

# The menu's screens alone: the main menu with its currency bars, the settings popup and the chest
# window's dimmed backdrop.
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel Window/MainMenuWindow --frames 30
            --size 960x540 --screenshot "${OUT_DIR}/main_menu.png")
run_checked(${CHECK} "${OUT_DIR}/main_menu.png" --probes "${OUT_DIR}/main_menu.png.probes" 3
            --colour 16324F 100000 --colour 26355C 2000 --colour 3D2A5C 2000)
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel Overlay/SettingsOverlay --frames 30
            --size 960x540 --screenshot "${OUT_DIR}/settings.png")
run_checked(${CHECK} "${OUT_DIR}/settings.png" --min-colours 50)
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel Window/ChestWindow --frames 30
            --size 960x540 --screenshot "${OUT_DIR}/chest.png")
run_checked(${CHECK} "${OUT_DIR}/chest.png" --min-colours 3)

# The shop, the wheel, the league ladder and the starter choice alone: each window's backdrop
# colour, with its cards, strip and buttons on it.
foreach(shot IN ITEMS "Window/SkinsShopWindow:shop" "Window/WheelOfFortuneWindow:wheel"
                      "Window/LeagueRewardWindow:league")
  string(REPLACE ":" ";" parts "${shot}")
  list(GET parts 0 panel)
  list(GET parts 1 name)
  run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel ${panel} --frames 30
              --size 960x540 --screenshot "${OUT_DIR}/${name}.png")
  run_checked(${CHECK} "${OUT_DIR}/${name}.png" --min-colours 20 --colour 16324F 50000)
endforeach()
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel Overlay/SkinChoiceOverlay --frames 60
            --size 960x540 --screenshot "${OUT_DIR}/skin_choice.png")
run_checked(${CHECK} "${OUT_DIR}/skin_choice.png" --min-colours 3)

# The in-game screens alone: the HUD's buttons and counter panels, the pause popup over its dim,
# and the result window with its continue button, in the colours their templates give.
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel Window/GameWindowAscendo --frames 30
            --size 960x540 --screenshot "${OUT_DIR}/hud.png")
run_checked(${CHECK} "${OUT_DIR}/hud.png" --min-colours 200 --colour 464F16 8000 --colour 090E20 5000)
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel Overlay/PauseOverlay --frames 30
            --size 960x540 --screenshot "${OUT_DIR}/pause.png")
run_checked(${CHECK} "${OUT_DIR}/pause.png" --min-colours 50 --colour 070B1D 30000 --colour 15171A 100000)
run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel Window/CompleteAscendoSessionRewardWindow
            --frames 30 --size 960x540 --screenshot "${OUT_DIR}/result.png")
run_checked(${CHECK} "${OUT_DIR}/result.png" --probes "${OUT_DIR}/result.png.probes" 3 --colour 335B08 5000)

# The offer popups and the developer panels alone, each over its dim: the panel, its buttons and
# its slots or rows draw in enough colours.
foreach(shot IN ITEMS "Overlay/NoAdsOfferOverlay:offer_no_ads" "Overlay/MemePackOfferOverlay:offer_pack"
                      "Overlay/SkinAndCurrencyOfferOverlay:offer_skin_bundle" "Overlay/OneSkinOfferOverlay:offer_one_skin"
                      "Overlay/OfferSkinSoftValueOverlay:offer_soft_value" "Overlay/GameCheatPanel:cheat_levels"
                      "Overlay/MetaCheatPanel:cheat_meta")
  string(REPLACE ":" ";" parts "${shot}")
  list(GET parts 0 panel)
  list(GET parts 1 name)
  run_checked(${XVFB_RUN} -a ${GAME_WINDOW} --data-dir "${data}" --panel ${panel} --frames 30
              --size 960x540 --screenshot "${OUT_DIR}/${name}.png")
  run_checked(${CHECK} "${OUT_DIR}/${name}.png" --min-colours 20)
endforeach()
