#pragma once

#include <memory>

#include "characters/collectables/collectable_configs.h"
#include "foundation/contracts/reward_source_type.h"
#include "platform/content/asset.h"

namespace Corvane::PanelManager {
class IPanelManager;
class IPanelController;
}  // namespace Corvane::PanelManager

namespace Kordel::Script::Core::Collectables {

// The chest window as a chest pickup fills it. The screens layer's controller implements it
// and names its type in ScreenSlot<IChestWindowController> when its types are registered.
class IChestWindowController {
 public:
  virtual ~IChestWindowController() = default;
  // The chest's reward packs (a meta-layer chest rewards asset), or null for the default chest.
  virtual IChestWindowController& SetChestConfig(const platform::ConfigAsset* config) = 0;
  virtual IChestWindowController& SetRewardSourceType(Meta::RewardSystem::RewardSourceType source) = 0;
  virtual IChestWindowController& SetIsActiveBanner(bool isActive) = 0;
  virtual IChestWindowController& SetNeedInterstitial(bool needInterstitial) = 0;
};

// The tutorial overlay as a tutorial pickup fills it; registered the same way.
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
LoadedPanel<IChestWindowController> LoadChestWindow(Corvane::PanelManager::IPanelManager& panelManager);
LoadedPanel<ITutorialOverlayController> LoadTutorialOverlay(Corvane::PanelManager::IPanelManager& panelManager);

}  // namespace Kordel::Script::Core::Collectables
