#pragma once

#include <memory>

#include "characters/collectables/collectable_configs.h"
#include "foundation/contracts/chest_window.h"
#include "platform/content/asset.h"

namespace Corvane::PanelManager {
class IPanelManager;
class IPanelController;
}  // namespace Corvane::PanelManager

namespace Kordel::Script::Core::Collectables {

// The tutorial overlay as a tutorial pickup fills it. The screens layer's controller implements it
// and names its type in ScreenSlot<ITutorialOverlayController> when its types are registered.
class ITutorialOverlayController {
 public:
  virtual ~ITutorialOverlayController() = default;
  virtual void SetTutorialTextConfig(const Tutorial::TutorialTextConfig* config) = 0;
};

// The controller of the registered type, loaded (not opened) through the panel manager, with
// the interface it must implement; both null, with an error logged, when it cannot be had.
template <typename Interface>
struct LoadedPanel {
  std::shared_ptr<Corvane::PanelManager::IPanelController> controller;
  Interface* view = nullptr;
};
LoadedPanel<Meta::IChestWindowController> LoadChestWindow(Corvane::PanelManager::IPanelManager& panelManager);
LoadedPanel<ITutorialOverlayController> LoadTutorialOverlay(Corvane::PanelManager::IPanelManager& panelManager);

}  // namespace Kordel::Script::Core::Collectables
