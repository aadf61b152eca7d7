/*
 * Defines the contract by which a quest sequence runs one step, and the base classes behind it.
 * The sequence listens to Completed, calls StartMonitoring when the step's turn comes, passes
 * gameplay changes on, and calls StopMonitoring once the step is met. The base class keeps the
 * completion event, the pending flag and two subscription groups, so that a concrete requirement
 * can fill the groups and report through OnCompleted and SetHasPendingReward.
 */
#pragma once

#include <optional>
#include <string>

#include "foundation/account/account_data_controller.h"
#include "foundation/panels/panel_manager.h"
#include "meta/quest_sequences/quest_sequence_screens.h"
#include "meta/quest_sequences/quest_step_config.h"
#include "foundation/panels/screen_slot.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::QuestRequirements {

class IQuestRequirement : public platform::reactive::IDisposable {
 public:
  virtual platform::reactive::Event<>& Completed() = 0;
  // True once the target is met but Completed has not been raised yet, for example while the
  // reveal still runs.
  virtual bool HasPendingReward() const = 0;
  virtual void StartMonitoring() = 0;
  virtual void StopMonitoring() = 0;
  virtual void EnterGameplay() = 0;
  virtual void ExitGameplay() = 0;
};

class QuestRequirement : public IQuestRequirement {
 public:
  platform::reactive::Event<>& Completed() override { return completed_; }
  bool HasPendingReward() const override { return pendingReward_; }
  void StartMonitoring() override {}
  void StopMonitoring() override {
    Disposables.Clear();
    GameplayDisposables.Clear();
  }
  void EnterGameplay() override {}
  // Drops only the gameplay group; subscriptions held in Disposables last until StopMonitoring or
  // Dispose.
  void ExitGameplay() override { GameplayDisposables.Clear(); }
  void Dispose() override {
    Disposables.Dispose();
    GameplayDisposables.Dispose();
  }

 protected:
  virtual void OnCompleted() { completed_.Invoke(); }
  void SetHasPendingReward(bool pending) { pendingReward_ = pending; }

  platform::reactive::CompositeDisposable Disposables;
  platform::reactive::CompositeDisposable GameplayDisposables;

 private:
  platform::reactive::Event<> completed_;
  bool pendingReward_ = false;
};

template <typename T>
class QuestRequirementOf : public QuestRequirement {
 public:
  explicit QuestRequirementOf(const T& config) : config_(config) {}
  const T& Config() const { return config_; }

 private:
  // Held by reference, so the config must outlive the requirement; QuestSequence sees to that
  // through its own list of steps.
  const T& config_;
};

// Counts the league points gained since the step began (one per newly reached save point) and
// completes once the progress overlay has revealed the target.
class CheckpointRequirement final : public QuestRequirementOf<CheckpointStepConfig> {
 public:
  CheckpointRequirement(const CheckpointStepConfig& config, Data::AccountDataController& account,
                        Corvane::PanelManager::IPanelManager& panelManager);

  void StartMonitoring() override;
  void StopMonitoring() override;
  void EnterGameplay() override;

  // Points gained since the saved start value: a start of 10 and a total of 12 give 2.
  int Delta() const;

 private:
  void Refresh();
  void CompleteIfMet();

  Data::AccountDataController& account;
  Corvane::PanelManager::ScreenHandle<ICheckpointProgressOverlay> overlay;
  std::string stepId;
};

// The saved start value of a step, none before it began.
std::optional<int> StepStartValue(const Data::AccountDataController& account, const std::string& stepId);

}  // namespace Kordel::Script::Core::QuestRequirements
