#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/rewards/reward_configs.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"

namespace Kordel::Script::Core::QuestRequirements {

// The checkpoint progress overlay's controller as the checkpoint step drives it.
class ICheckpointProgressOverlay {
 public:
  virtual ~ICheckpointProgressOverlay() = default;
  virtual void Initialize(int maxCheckpoint, int currentCheckpoint, const std::string& icon, bool useEmotionIcon) = 0;
  // Plays the reveal of the value.
  virtual void SetValue(int currentCheckpoint) = 0;
  // The reveal has faded out again.
  virtual platform::reactive::Observable<platform::reactive::Unit> Completed() = 0;
};

// The chest window's controller in its fixed-rewards mode, as a finished step opens it. It
// grants what it shows itself: skins, emotions, coins and stars.
class IQuestRewardChestWindow {
 public:
  virtual ~IQuestRewardChestWindow() = default;
  virtual IQuestRewardChestWindow& SetFixedRewards(std::vector<std::unique_ptr<Meta::RewardSystem::IReward>> rewards,
                                                   const std::string& whereGetting) = 0;
  virtual IQuestRewardChestWindow& SetRewardSourceType(Meta::RewardSystem::RewardSourceType source) = 0;
  virtual IQuestRewardChestWindow& SetIsActiveBanner(bool active) = 0;
  virtual IQuestRewardChestWindow& SetNeedInterstitial(bool need) = 0;
  virtual platform::reactive::Observable<platform::reactive::Unit> OnCloseChest() = 0;
};

}  // namespace Kordel::Script::Core::QuestRequirements
