/*
 * Shows or hides the listed HUD objects together, passing over references that are empty.
 */
#include "characters/player/player_hud_viewer.h"

namespace Kordel::Script::Core::GameMember::View {

void PlayerHUDViewer::Enable(bool isEnable) {
  for (const auto& hud : _hudObjects)
    if (auto* go = hud.Get()) go->SetActive(isEnable);
}

}  // namespace Kordel::Script::Core::GameMember::View
