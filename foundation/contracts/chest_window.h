#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/contracts/reward.h"
#include "foundation/contracts/reward_source_type.h"
#include "platform/content/asset.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"

namespace Kordel::Script::Meta {

// The chest window's controller as every opener sets it up: a chest reward, a chest pickup in a
// map, the menu's chest for an ad and a quest-sequence step. The set-ups chain and come before
// the controller's Open. The screens layer implements it and names its controller type in
// ScreenSlot<IChestWindowController>.
class IChestWindowController {
 public:
  virtual ~IChestWindowController() = default;
  virtual IChestWindowController& SetRewardSourceType(RewardSystem::RewardSourceType source) = 0;
  virtual IChestWindowController& SetIsActiveBanner(bool isActive) = 0;
  virtual IChestWindowController& SetNeedInterstitial(bool needInterstitial) = 0;
  // The packs to roll this time (a chest rewards asset of the meta layer); null for the default.
  virtual IChestWindowController& SetChestConfig(const platform::ConfigAsset* config) = 0;
  // Shows these instead of rolling a chest; the window grants what it shows.
  virtual IChestWindowController& SetFixedRewards(std::vector<std::unique_ptr<RewardSystem::IReward>> rewards,
                                                  const std::string& whereGetting) = 0;
  virtual platform::reactive::Observable<platform::reactive::Unit> OnOpenChest() = 0;
  virtual platform::reactive::Observable<platform::reactive::Unit> OnCloseChest() = 0;
  virtual bool IsAdsReady() const = 0;
};

}  // namespace Kordel::Script::Meta
