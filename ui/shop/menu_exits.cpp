/*
 * Opens the windows that the main menu leads to, by loading the controller, giving it what it
 * needs and then opening it. Skins and emotions share one shop window and differ only in the
 * context type it is opened for. Without a panel manager these functions open nothing.
 */
#include "ui/shop/menu_exits.h"

#include <string>

#include "platform/core/log.h"
#include "ui/league/league_reward_window.h"
#include "ui/shop/skins_shop_window.h"
#include "ui/wheel/wheel_of_fortune_window.h"

namespace Kordel::Script::UI::Controller {

namespace {
std::shared_ptr<SkinsShopWindowController> LoadShop(Corvane::PanelManager::IPanelManager* panels,
                                                    Meta::MenuCharacterSkinViewer* viewer, std::type_index back) {
  if (!panels) return nullptr;
  auto shop = panels->LoadPanel<SkinsShopWindowController>();
  // Viewer and return target are set before the shop opens, because its opening code already reads
  // the viewer.
  shop->SetMenuCharacterSkinViewer(viewer);
  shop->SetBackWindowType(back);
  return shop;
}
}  // namespace

void OpenSkinShopWindow(Corvane::PanelManager::IPanelManager* panels, Meta::MenuCharacterSkinViewer* viewer,
                        std::type_index back) {
  if (auto shop = LoadShop(panels, viewer, back)) shop->OpenFor<Meta::Shop::SkinShopContext>();
}

void OpenEmotionShopWindow(Corvane::PanelManager::IPanelManager* panels, Meta::MenuCharacterSkinViewer* viewer,
                           std::type_index back) {
  // Logged before the panel manager is checked, so the line appears even if no shop opens.
  platform::Log::Info(std::string("_menuCharacterSkinViewer: ") +
                      (viewer ? viewer->GetGameObject().Name() : std::string("null")));
  if (auto shop = LoadShop(panels, viewer, back)) shop->OpenFor<Meta::Shop::EmotionShopContext>();
}

void OpenWheelOfFortuneWindow(Corvane::PanelManager::IPanelManager* panels) {
  if (panels) panels->LoadPanel<WheelOfFortuneWindowController>()->Open();
}

void OpenLeagueRewardWindow(Corvane::PanelManager::IPanelManager* panels, std::type_index back) {
  if (!panels) return;
  auto league = panels->LoadPanel<LeagueRewardWindowController>();
  // Set before opening, so the return target is known from the moment the window can be closed.
  league->SetBackWindowType(back);
  league->Open();
}

}  // namespace Kordel::Script::UI::Controller
