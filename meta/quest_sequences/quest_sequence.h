/*
 * Declares the quest sequence, the system that owns the sequences and the installer that puts the
 * system into the container. Control runs downwards: the installer's Start calls Initialize, which
 * builds the sequences, and gameplay changes pass from the system to each sequence and on to its
 * current requirement. News runs upwards: a requirement completes, its sequence announces the
 * closed reward, and the system announces when none is pending. The account, panel manager and
 * reward provider are held by reference and must outlive both.
 */
#pragma once

#include <memory>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/quest_system.h"
#include "foundation/panels/panel_manager.h"
#include "meta/quest_sequences/quest_requirement.h"
#include "meta/quest_sequences/quest_step_config.h"
#include "meta/rewards/reward_services_provider.h"
#include "platform/di/installer.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"

namespace Kordel::Script::Core::QuestRequirements {

// An ordered list of steps worked through across climbs; each finished step opens the chest
// window with its rewards and the next step begins when that window closes.
class QuestSequence {
 public:
  // Starts work at once: it saves auto-completed steps and begins monitoring the current one. Only
  // the steps are copied out of config.
  QuestSequence(const QuestSequenceConfig& config, Data::AccountDataController& accountDataController,
                Corvane::PanelManager::IPanelManager& panelManager,
                Meta::IRewardServicesProvider& rewardServicesProvider);
  ~QuestSequence();
  // Not copyable, because the completion and chest handlers capture this.
  QuestSequence(const QuestSequence&) = delete;
  QuestSequence& operator=(const QuestSequence&) = delete;

  const QuestStepConfig* CurrentStep() const;
  IQuestRequirement* CurrentRequirement() const;
  // The current step is met and its reward not yet shown, or its reward screen is still open.
  bool HasActiveReward() const;
  // Also emits when the rewards were granted without a chest window.
  platform::reactive::Observable<platform::reactive::Unit> OnRewardClosed() const { return rewardClosed.AsObservable(); }
  // Equals the number of steps once the last one is finished.
  int CurrentStepIndex() const { return currentStepIndex; }

  void EnterGameplay();
  void ExitGameplay();
  void Dispose();

 private:
  void StartCurrentRequirement();
  void OnStepCompleted();
  void GrantStepRewards(const QuestStepConfig& step);
  void RewardClosed();

  Data::AccountDataController& accountDataController;
  Corvane::PanelManager::IPanelManager& panelManager;
  Meta::IRewardServicesProvider& rewardServicesProvider;
  // Declared before requirements and so destroyed after them, because a requirement may refer to
  // its step's config.
  std::vector<platform::AssetRef<QuestStepConfig>> steps;
  // Same length and order as steps, with null for an entry that cannot run.
  std::vector<std::unique_ptr<IQuestRequirement>> requirements;
  platform::reactive::CompositeDisposable disposables;
  platform::reactive::Subject<platform::reactive::Unit> rewardClosed;
  platform::reactive::EventToken completedToken;
  int currentStepIndex = 0;
  bool inGameplay = false;
  bool rewardScreenOpen = false;
  bool disposed = false;
};

class QuestSystem final : public IQuestSystem {
 public:
  using InjectConstructor =
      platform::di::Constructor<std::vector<std::shared_ptr<QuestSequenceConfig>>, Data::AccountDataController&,
                                Corvane::PanelManager::IPanelManager&, Meta::IRewardServicesProvider&>;
  QuestSystem(std::vector<std::shared_ptr<QuestSequenceConfig>> configs, Data::AccountDataController& account,
              Corvane::PanelManager::IPanelManager& panelManager, Meta::IRewardServicesProvider& rewardServicesProvider);
  ~QuestSystem() override;

  bool HasPendingQuestReward() const override;
  platform::reactive::Observable<platform::reactive::Unit> AllQuestRewardsClosed() const override {
    return allClosed_.AsObservable();
  }
  // Call once: each call appends a new sequence for each configuration.
  void Initialize() override;
  void EnterGameplay() override;
  void ExitGameplay() override;
  void Dispose();

  const std::vector<std::unique_ptr<QuestSequence>>& Sequences() const { return sequences_; }

 private:
  std::vector<std::shared_ptr<QuestSequenceConfig>> configs_;
  Data::AccountDataController& account_;
  Corvane::PanelManager::IPanelManager& panelManager_;
  Meta::IRewardServicesProvider& rewardServicesProvider_;
  std::vector<std::unique_ptr<QuestSequence>> sequences_;
  platform::reactive::CompositeDisposable disposables_;
  platform::reactive::Subject<platform::reactive::Unit> allClosed_;
};

// Binds the sequence configurations and the quest system; when it starts, builds the sequences.
class QuestSystemInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  std::vector<platform::AssetRef<QuestSequenceConfig>> questSequenceConfigs;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;
  void Start() override;
  // Null until the container's build callback has run.
  IQuestSystem* System() const { return questSystem; }

 private:
  // Not owned here; the container holds the system as a singleton.
  IQuestSystem* questSystem = nullptr;
};

}  // namespace Kordel::Script::Core::QuestRequirements
