/*
 * Turns quest step configurations into running requirements and decides when a checkpoint step is
 * met. Progress is the account's league points minus the value stored when the step first started,
 * so it carries over between runs. With an overlay, the requirement sends it the progress and
 * completes the step once the overlay reports that its reveal is done. Without one, the step
 * completes as soon as the points suffice.
 */
#include "meta/quest_sequences/quest_requirement.h"

#include "meta/quests/quest_analytics.h"
#include "meta/rewards/rewards.h"
#include "platform/core/log.h"

namespace Kordel::Script::Core::QuestRequirements {

using platform::reactive::Unit;

// No value means that the step has not started, which callers must keep apart from a step started
// at 0 points.
std::optional<int> StepStartValue(const Data::AccountDataController& account, const std::string& stepId) {
  if (!account.Data.QuestSteps) return std::nullopt;
  for (const auto& step : *account.Data.QuestSteps)
    if (step.StepId == stepId) return step.StartValue;
  return std::nullopt;
}

// --- Configurations ---

std::unique_ptr<IQuestRequirement> QuestStepConfig::CreateRequirement(Data::AccountDataController&,
                                                                      Corvane::PanelManager::IPanelManager&) const {
  return nullptr;
}

bool QuestStepConfig::ShouldAutoComplete(const Data::AccountDataController&) const { return false; }

// The casts also accept derived types. The overload for configurations below must cover the same
// kinds, or validation and the window would disagree.
bool ChestWindowShows(const Meta::RewardSystem::IReward& reward) {
  using namespace Meta::RewardSystem;
  return dynamic_cast<const SkinReward*>(&reward) || dynamic_cast<const EmotionReward*>(&reward) ||
         dynamic_cast<const CurrencyReward*>(&reward) || dynamic_cast<const StarReward*>(&reward);
}

bool ChestWindowShows(const Meta::League::Config::RewardConfigBase& config) {
  using namespace Meta::League::Config;
  return dynamic_cast<const SkinRewardConfigBase*>(&config) || dynamic_cast<const EmotionRewardConfigBase*>(&config) ||
         dynamic_cast<const CurrencyConfig*>(&config) || dynamic_cast<const StarConfig*>(&config);
}

// Collects every problem instead of stopping at the first. Empty entries are caught before the
// reward is dereferenced.
void QuestStepConfig::Validate(std::vector<std::string>& errors) const {
  if (StepId.empty()) errors.push_back("StepId is empty: the step's state cannot be saved");
  for (const auto& reward : Rewards) {
    if (!reward) {
      errors.push_back("a reward entry is empty");
    } else if (!ChestWindowShows(*reward)) {
      errors.push_back("reward " + reward->AssetPath() +
                       " is no skin, emotion, coin or star reward: the chest window cannot show it, so it is "
                       "granted apart");
    }
  }
}

std::unique_ptr<IQuestRequirement> CheckpointStepConfig::CreateRequirement(
    Data::AccountDataController& account, Corvane::PanelManager::IPanelManager& panelManager) const {
  return std::make_unique<CheckpointRequirement>(*this, account, panelManager);
}

bool CheckpointStepConfig::ShouldAutoComplete(const Data::AccountDataController& account) const {
  // Only a step that never started can be skipped on total points. With 10 required and 12 points
  // it completes at once, but if it had started at 12 it would need 22.
  if (StepStartValue(account, StepId)) return false;
  return account.LeaguePoint() >= RequiredCheckpoints;
}

// --- Checkpoint requirement ---

CheckpointRequirement::CheckpointRequirement(const CheckpointStepConfig& config, Data::AccountDataController& account,
                                             Corvane::PanelManager::IPanelManager& panelManager)
    : QuestRequirementOf(config),
      account(account),
      overlay(Corvane::PanelManager::ScreenSlot<ICheckpointProgressOverlay>::Load(
          &panelManager, "[CheckpointRequirement]", "checkpoint progress overlay")),
      stepId(config.StepId) {}

// A start at 5 points and 8 points now give 3. A step that has not started counts as 0.
int CheckpointRequirement::Delta() const {
  const auto start = StepStartValue(account, stepId);
  return start ? account.LeaguePoint() - *start : 0;
}

void CheckpointRequirement::StartMonitoring() {
  // The start value is written once and kept in later runs, since writing it again would reset the
  // progress. It must be stored before Delta is read below.
  if (!StepStartValue(account, stepId)) {
    account.SetStepStartValue(stepId, account.LeaguePoint());
    ::Kordel::Script::QuestSystem::IQuestAnalytics::Current().SendQuestStateEvent(Config().AssetName(), "start");
  }
  // A step met before the run closed stays pending: its reward comes with the next reveal.
  if (Delta() >= Config().RequiredCheckpoints) SetHasPendingReward(true);
  if (!overlay) return;
  overlay.Open();
  overlay->Initialize(Config().RequiredCheckpoints, Delta(), Config().Icon, Config().UseEmotionIcon);
}

void CheckpointRequirement::StopMonitoring() {
  QuestRequirement::StopMonitoring();
  overlay.Close();
}

void CheckpointRequirement::Refresh() {
  const int delta = Delta();
  // The reward is marked as pending as soon as the points suffice, even though completion may
  // still wait for the overlay.
  if (delta >= Config().RequiredCheckpoints) SetHasPendingReward(true);
  if (overlay) overlay->SetValue(delta);
  else CompleteIfMet();
}

// Without the overlay there is no reveal to wait for.
void CheckpointRequirement::CompleteIfMet() {
  if (Delta() < Config().RequiredCheckpoints) return;
  // The step is recorded as complete in the account before OnCompleted tells others.
  account.CompleteStep(stepId);
  OnCompleted();
}

void CheckpointRequirement::EnterGameplay() {
  // Points may have changed since monitoring began, so the overlay gets the current progress
  // first.
  if (overlay) overlay->SetValue(Delta());
  // The signal's value is ignored, because Refresh reads the points from the account.
  account.OnAscendoChallengeIdChanged.Subscribe([this](int) { Refresh(); }).AddTo(GameplayDisposables);
  if (!overlay) {
    CompleteIfMet();
    return;
  }
  // The overlay's signal alone is not enough: CompleteIfMet compares the points again before it
  // completes the step.
  overlay->Completed().Subscribe([this](Unit) { CompleteIfMet(); }).AddTo(GameplayDisposables);
}

}  // namespace Kordel::Script::Core::QuestRequirements
