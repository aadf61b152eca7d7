#pragma once

#include <optional>
#include <typeindex>

#include "meta/rewards/reward_source_type.h"

namespace Kordel::Script::Meta::RewardSystem {

// The chest window's controller as a chest reward opens it. The screens layer implements it
// and names its controller type, so that the panel manager can load it by type.
class IChestWindow {
 public:
  virtual ~IChestWindow() = default;
  virtual IChestWindow& SetRewardSourceType(RewardSourceType source) = 0;
  virtual IChestWindow& SetIsActiveBanner(bool active) = 0;
  virtual IChestWindow& SetNeedInterstitial(bool need) = 0;
  virtual void Open() = 0;

  // The controller type the panel manager loads; none until the screens layer names it.
  static void SetPanelType(std::optional<std::type_index> type);
  static std::optional<std::type_index> PanelType();
};

}  // namespace Kordel::Script::Meta::RewardSystem
