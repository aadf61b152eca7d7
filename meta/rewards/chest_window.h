#pragma once

#include "meta/rewards/reward_source_type.h"

namespace Kordel::Script::Meta::RewardSystem {

// The chest window's controller as a chest reward opens it. The screens layer implements it
// and names its controller type in ScreenSlot<IChestWindow>.
class IChestWindow {
 public:
  virtual ~IChestWindow() = default;
  virtual IChestWindow& SetRewardSourceType(RewardSourceType source) = 0;
  virtual IChestWindow& SetIsActiveBanner(bool active) = 0;
  virtual IChestWindow& SetNeedInterstitial(bool need) = 0;
  virtual void Open() = 0;
};

}  // namespace Kordel::Script::Meta::RewardSystem
