#pragma once

#include "foundation/contracts/chest_window.h"
#include "platform/reactive/subject.h"

namespace Kordel::Script::Meta {

// A chest window that takes every set-up and shows nothing: the climb's stand-in until the screens
// layer names its controller, and the base of tests' fakes, which override what they record.
class ChestWindowStandIn : public IChestWindowController {
 public:
  IChestWindowController& SetRewardSourceType(RewardSystem::RewardSourceType) override { return *this; }
  IChestWindowController& SetIsActiveBanner(bool) override { return *this; }
  IChestWindowController& SetNeedInterstitial(bool) override { return *this; }
  IChestWindowController& SetChestConfig(const platform::ConfigAsset*) override { return *this; }
  IChestWindowController& SetFixedRewards(std::vector<std::unique_ptr<RewardSystem::IReward>>,
                                          const std::string&) override {
    return *this;
  }
  platform::reactive::Observable<platform::reactive::Unit> OnOpenChest() override { return opened.AsObservable(); }
  platform::reactive::Observable<platform::reactive::Unit> OnCloseChest() override { return closed.AsObservable(); }
  bool IsAdsReady() const override { return false; }

  platform::reactive::Subject<platform::reactive::Unit> opened;
  platform::reactive::Subject<platform::reactive::Unit> closed;
};

}  // namespace Kordel::Script::Meta
