#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/panels/panel_manager.h"
#include "meta/rewards/reward_configs.h"
#include "platform/content/asset.h"

namespace Kordel::Script::Core::QuestRequirements {

class IQuestRequirement;

// One step of a quest sequence: a requirement and the rewards for meeting it.
class QuestStepConfig : public platform::ConfigAsset {
 public:
  std::string StepId;
  std::vector<platform::AssetRef<Meta::League::Config::RewardConfigBase>> Rewards;

  virtual std::unique_ptr<IQuestRequirement> CreateRequirement(Data::AccountDataController& account,
                                                               Corvane::PanelManager::IPanelManager& panelManager) const;
  // Whether the step counts as met before its turn, without a reward.
  virtual bool ShouldAutoComplete(const Data::AccountDataController& account) const;
  // A step without an id, and rewards the chest window cannot show (they are granted apart).
  void Validate(std::vector<std::string>& errors) const override;
};

// Reach a number of new checkpoints (league points gained) since the step began.
class CheckpointStepConfig : public QuestStepConfig {
 public:
  std::string Icon;
  int RequiredCheckpoints = 0;
  bool UseEmotionIcon = false;

  std::unique_ptr<IQuestRequirement> CreateRequirement(Data::AccountDataController& account,
                                                       Corvane::PanelManager::IPanelManager& panelManager) const override;
  // Only a step that never began: one already under way counts its own gain, and a met one
  // pays its reward through the progress overlay and the chest window.
  bool ShouldAutoComplete(const Data::AccountDataController& account) const override;
};

class QuestSequenceConfig : public platform::ConfigAsset {
 public:
  std::vector<platform::AssetRef<QuestStepConfig>> Steps;
};

// Whether the chest window's fixed-rewards mode shows and grants this reward.
bool ChestWindowShows(const Meta::RewardSystem::IReward& reward);
bool ChestWindowShows(const Meta::League::Config::RewardConfigBase& config);

}  // namespace Kordel::Script::Core::QuestRequirements
