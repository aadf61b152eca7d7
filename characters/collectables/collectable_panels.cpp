#include "characters/collectables/collectable_panels.h"

#include "foundation/panels/panel_manager.h"
#include "platform/core/log.h"

namespace Kordel::Script::Core::Collectables {

namespace {

std::optional<std::type_index>& TutorialType() {
  static std::optional<std::type_index> type;
  return type;
}

template <typename Interface>
LoadedPanel<Interface> Load(Corvane::PanelManager::IPanelManager& panelManager, std::optional<std::type_index> type,
                            const char* what) {
  if (!type) {
    platform::Log::Error(std::string("No controller type is registered for the ") + what);
    return {};
  }
  auto controller = panelManager.LoadPanel(*type);
  auto* view = dynamic_cast<Interface*>(controller.get());
  if (!view) {
    platform::Log::Error(std::string("The ") + what + " controller could not be loaded");
    return {};
  }
  return {std::move(controller), view};
}

}  // namespace

void ITutorialOverlayController::SetControllerType(std::optional<std::type_index> type) { TutorialType() = type; }
std::optional<std::type_index> ITutorialOverlayController::ControllerType() { return TutorialType(); }

LoadedPanel<Meta::IChestWindowController> LoadChestWindow(Corvane::PanelManager::IPanelManager& panelManager) {
  return Load<Meta::IChestWindowController>(panelManager, Meta::IChestWindowController::ControllerType(),
                                            "chest window");
}

LoadedPanel<ITutorialOverlayController> LoadTutorialOverlay(Corvane::PanelManager::IPanelManager& panelManager) {
  return Load<ITutorialOverlayController>(panelManager, TutorialType(), "tutorial overlay");
}

}  // namespace Kordel::Script::Core::Collectables
