#pragma once

#include <typeindex>

#include "foundation/panels/panel_manager.h"

namespace Kordel::Script::Meta {
class MenuCharacterSkinViewer;
}

namespace Kordel::Script::UI::Controller {

// The windows the main menu leaves for; each one that goes back returns to `back`.
void OpenSkinShopWindow(Corvane::PanelManager::IPanelManager* panels, Meta::MenuCharacterSkinViewer* viewer,
                        std::type_index back);
void OpenEmotionShopWindow(Corvane::PanelManager::IPanelManager* panels, Meta::MenuCharacterSkinViewer* viewer,
                           std::type_index back);
void OpenWheelOfFortuneWindow(Corvane::PanelManager::IPanelManager* panels);
void OpenLeagueRewardWindow(Corvane::PanelManager::IPanelManager* panels, std::type_index back);

}  // namespace Kordel::Script::UI::Controller
