#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/account/account_data.h"
#include "meta/rewards/reward_configs.h"
#include "platform/content/asset.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::QuestSystem {

using Data::QuestId;

// The member name ("EasyBallRun"); the number as text outside the enumeration.
std::string ToString(QuestId id);

// One map quest as configuration.
class QuestAssetData : public platform::ConfigAsset {
 public:
  QuestId id = QuestId::EasyBallRun;
  int targetValue = 0;
  std::vector<platform::AssetRef<Meta::League::Config::RewardConfigBase>> rewards;

  QuestId Id() const { return id; }
  int TargetValue() const { return targetValue; }
  const std::vector<platform::AssetRef<Meta::League::Config::RewardConfigBase>>& Rewards() const { return rewards; }
};

class QuestAssetDataConfig : public platform::ConfigAsset {
 public:
  std::vector<platform::AssetRef<QuestAssetData>> questAssets;
  const std::vector<platform::AssetRef<QuestAssetData>>& QuestAssets() const { return questAssets; }
};

// A quest at run time, over its saved record; lives for the whole run.
class Quest {
 public:
  Quest(platform::AssetRef<QuestAssetData> questAssetData, Data::QuestData& questData)
      : questAssetData_(std::move(questAssetData)), questData_(&questData) {}

  QuestId Id() const { return questAssetData_->Id(); }
  int TargetValue() const { return questAssetData_->TargetValue(); }
  int CurrentValue() const { return questData_->Value; }
  bool IsCompleted() const { return questData_->Value >= TargetValue(); }
  bool IsCollected() const { return questData_->IsCollected; }
  const std::vector<platform::AssetRef<Meta::League::Config::RewardConfigBase>>& Rewards() const {
    return questAssetData_->Rewards();
  }

  // Capped at the target; ignored once completed or collected.
  void AddProgress(int value);
  // Only a completed quest that is not yet collected.
  void Collect();
  void Reset();

  platform::reactive::Event<Quest&> OnProgressChanged;
  platform::reactive::Event<Quest&> OnQuestCompleted;
  platform::reactive::Event<Quest&> OnQuestCollected;

  // Expires with the quest, so a scene object that outlives it (at shutdown) leaves it alone.
  std::weak_ptr<const void> Lifeline() const { return lifeline_; }

 private:
  std::shared_ptr<const void> lifeline_ = std::make_shared<int>(0);
  platform::AssetRef<QuestAssetData> questAssetData_;
  Data::QuestData* questData_;
};

}  // namespace Kordel::Script::QuestSystem
