/*
 * Finds, loads and checks the two screens that pickups open. Each loader asks the screen slot for
 * the registered controller type and has the panel manager load it, so this code never names the
 * concrete controller. The caller fills the screen through view and opens it through controller.
 */
#include "characters/collectables/collectable_panels.h"

#include "foundation/panels/panel_manager.h"
#include "foundation/panels/screen_slot.h"
#include "platform/core/log.h"

namespace Kordel::Script::Core::Collectables {

namespace {

template <typename Interface>
LoadedPanel<Interface> Load(Corvane::PanelManager::IPanelManager& panelManager, const char* what) {
  const auto type = Corvane::PanelManager::ScreenSlot<Interface>::PanelType();
  if (!type) {
    platform::Log::Error(std::string("No controller type is registered for the ") + what);
    return {};
  }
  auto controller = panelManager.LoadPanel(*type);
  // Casting a null controller gives null too, so one check covers both a failed load and a
  // controller without the interface.
  auto* view = dynamic_cast<Interface*>(controller.get());
  if (!view) {
    platform::Log::Error(std::string("The ") + what + " controller could not be loaded");
    return {};
  }
  // view points into the object that controller owns, so it is good only while that object lives.
  return {std::move(controller), view};
}

}  // namespace

LoadedPanel<Meta::IChestWindowController> LoadChestWindow(Corvane::PanelManager::IPanelManager& panelManager) {
  return Load<Meta::IChestWindowController>(panelManager, "chest window");
}

LoadedPanel<ITutorialOverlayController> LoadTutorialOverlay(Corvane::PanelManager::IPanelManager& panelManager) {
  return Load<ITutorialOverlayController>(panelManager, "tutorial overlay");
}

}  // namespace Kordel::Script::Core::Collectables
