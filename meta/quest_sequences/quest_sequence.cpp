/*
 * Runs quest steps in order, from the saved progress to the granted rewards. A sequence first
 * settles steps that are already met, then listens to the requirement at the current index; its
 * completion saves the step, advances the index and hands the rewards to the chest window or
 * applies them directly. Closing the window, or having none, leads to RewardClosed, which notifies
 * the quest system and starts the next requirement. The installer must have bound and resolved the
 * system before its Start can build the sequences.
 */
#include "meta/quest_sequences/quest_sequence.h"

#include "meta/quests/quest_analytics.h"
#include "foundation/contracts/chest_window.h"
#include "foundation/panels/screen_slot.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"

namespace Kordel::Script::Core::QuestRequirements {

using Meta::RewardSystem::IReward;
using Meta::RewardSystem::RewardSourceType;
using platform::reactive::Unit;

namespace {
constexpr const char* kWhereGetting = "QuestSequence";
// The first letter is the Cyrillic es (U+0441), as the reports have always carried it.
constexpr const char* kCompleteState = "\xd1\x81omplete";
}  // namespace

QuestSequence::QuestSequence(const QuestSequenceConfig& config, Data::AccountDataController& accountDataController,
                             Corvane::PanelManager::IPanelManager& panelManager,
                             Meta::IRewardServicesProvider& rewardServicesProvider)
    : accountDataController(accountDataController),
      panelManager(panelManager),
      rewardServicesProvider(rewardServicesProvider),
      steps(config.Steps) {
  // Auto-completion goes first because the search for the current step reads the completed state
  // written here. With 7 points, a step that never began and needs 5 is completed without a
  // reward, and the sequence opens on the step after it.
  for (const auto& step : steps) {
    if (!step || accountDataController.IsStepCompleted(step->StepId)) continue;
    if (step->ShouldAutoComplete(accountDataController)) accountDataController.CompleteStep(step->StepId);
  }
  // An index equal to the size means that no step is left; it stays so when the loop finds
  // nothing.
  currentStepIndex = static_cast<int>(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] && !accountDataController.IsStepCompleted(steps[i]->StepId)) {
      currentStepIndex = static_cast<int>(i);
      break;
    }
  }
  requirements.reserve(steps.size());
  for (const auto& step : steps) {
    // Empty entries still get a slot, so that one index serves both steps and requirements.
    requirements.push_back(step ? step->CreateRequirement(accountDataController, panelManager) : nullptr);
    if (step && !requirements.back())
      platform::Log::Error("[QuestSequence] Step " + step->StepId + " makes no requirement; it is skipped");
  }
  StartCurrentRequirement();
}

QuestSequence::~QuestSequence() { Dispose(); }

const QuestStepConfig* QuestSequence::CurrentStep() const {
  return currentStepIndex < static_cast<int>(steps.size()) ? steps[currentStepIndex].Get() : nullptr;
}

IQuestRequirement* QuestSequence::CurrentRequirement() const {
  return currentStepIndex < static_cast<int>(requirements.size()) ? requirements[currentStepIndex].get() : nullptr;
}

bool QuestSequence::HasActiveReward() const {
  // Covers the time after OnStepCompleted has moved the index on, when the current requirement is
  // already the next one and has not started.
  if (rewardScreenOpen) return true;
  const auto* requirement = CurrentRequirement();
  return requirement && requirement->HasPendingReward();
}

void QuestSequence::StartCurrentRequirement() {
  // Entries that cannot run (no configuration, no requirement) are passed over.
  while (currentStepIndex < static_cast<int>(steps.size()) && !CurrentRequirement()) ++currentStepIndex;
  IQuestRequirement* requirement = CurrentRequirement();
  if (!requirement) return;
  // Subscribed before monitoring starts, so that a completion raised during the start is heard and
  // its token is already stored for removal.
  completedToken = requirement->Completed().Add([this] { OnStepCompleted(); });
  requirement->StartMonitoring();
  // EnterGameplay reaches only the requirement that is current at that moment, so one that starts
  // later in the same climb is told here.
  if (inGameplay) requirement->EnterGameplay();
}

void QuestSequence::EnterGameplay() {
  inGameplay = true;
  if (auto* requirement = CurrentRequirement()) requirement->EnterGameplay();
}

void QuestSequence::ExitGameplay() {
  inGameplay = false;
  if (auto* requirement = CurrentRequirement()) requirement->ExitGameplay();
}

void QuestSequence::OnStepCompleted() {
  IQuestRequirement* requirement = CurrentRequirement();
  const QuestStepConfig* step = CurrentStep();
  if (!requirement || !step) return;
  requirement->Completed().Remove(completedToken);
  completedToken = {};
  requirement->StopMonitoring();
  rewardScreenOpen = true;
  ::Kordel::Script::QuestSystem::IQuestAnalytics::Current().SendQuestStateEvent(step->AssetName(), kCompleteState);
  accountDataController.CompleteStep(step->StepId);
  // Moved before the rewards are granted: without a chest window GrantStepRewards calls
  // RewardClosed at once, and that starts whatever the index points to.
  ++currentStepIndex;
  GrantStepRewards(*step);
}

void QuestSequence::GrantStepRewards(const QuestStepConfig& step) {
  std::vector<std::unique_ptr<IReward>> shown;
  std::vector<std::unique_ptr<IReward>> apart;
  for (const auto& config : step.Rewards) {
    if (!config) continue;
    auto reward = config->GetReward(RewardSourceType::QuestSequence, rewardServicesProvider);
    if (!reward) continue;
    (ChestWindowShows(*reward) ? shown : apart).push_back(std::move(reward));
  }
  // The chest window grants only what it can show; the rest is granted here, never dropped.
  for (auto& reward : apart) reward->Apply(kWhereGetting);

  Corvane::PanelManager::ScreenHandle<Meta::IChestWindowController> chest;
  if (!shown.empty()) {
    chest = Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::Load(&panelManager, "[QuestSequence]",
                                                                                 "chest window");
  }
  // The handle is empty when there was nothing to show or the window could not be loaded.
  // RewardClosed must still run, or rewardScreenOpen would stay set and the next step would not
  // start.
  if (!chest) {
    for (auto& reward : shown) reward->Apply(kWhereGetting);
    RewardClosed();
    return;
  }
  // Subscribed before the window opens, so that no close is missed. First ends the subscription
  // after one close, and disposables drops it if the sequence is disposed earlier.
  chest->OnCloseChest().First().Subscribe([this](Unit) { RewardClosed(); }).AddTo(disposables);
  chest->SetFixedRewards(std::move(shown), kWhereGetting)
      .SetRewardSourceType(RewardSourceType::QuestSequence)
      .SetIsActiveBanner(true)
      .SetNeedInterstitial(false);
  chest.Open();
}

void QuestSequence::RewardClosed() {
  if (disposed) return;
  // Cleared before the notice goes out, since the quest system answers the notice by asking
  // HasPendingQuestReward; the next step starts only afterwards.
  rewardScreenOpen = false;
  rewardClosed.OnNext(Unit{});
  StartCurrentRequirement();
}

void QuestSequence::Dispose() {
  if (disposed) return;
  // Set first, so that a repeated call, such as the destructor's, returns at once and RewardClosed
  // does nothing.
  disposed = true;
  disposables.Dispose();
  if (auto* requirement = CurrentRequirement()) requirement->Completed().Remove(completedToken);
  for (auto& requirement : requirements) {
    if (!requirement) continue;
    requirement->StopMonitoring();
    requirement->Dispose();
  }
}

// --- System ---

QuestSystem::QuestSystem(std::vector<std::shared_ptr<QuestSequenceConfig>> configs,
                         Data::AccountDataController& account, Corvane::PanelManager::IPanelManager& panelManager,
                         Meta::IRewardServicesProvider& rewardServicesProvider)
    : configs_(std::move(configs)),
      account_(account),
      panelManager_(panelManager),
      rewardServicesProvider_(rewardServicesProvider) {}

QuestSystem::~QuestSystem() { Dispose(); }

bool QuestSystem::HasPendingQuestReward() const {
  for (const auto& sequence : sequences_)
    if (sequence->HasActiveReward()) return true;
  return false;
}

void QuestSystem::Initialize() {
  for (const auto& config : configs_) {
    if (!config) continue;
    auto sequence = std::make_unique<QuestSequence>(*config, account_, panelManager_, rewardServicesProvider_);
    sequence->OnRewardClosed()
        .Subscribe([this](Unit) {
          // One sequence closing its reward is not enough: while another has a met step or an open
          // chest, the notice waits for that one.
          if (!HasPendingQuestReward()) allClosed_.OnNext(Unit{});
        })
        .AddTo(disposables_);
    sequences_.push_back(std::move(sequence));
  }
}

void QuestSystem::EnterGameplay() {
  for (auto& sequence : sequences_) sequence->EnterGameplay();
}

void QuestSystem::ExitGameplay() {
  for (auto& sequence : sequences_) sequence->ExitGameplay();
}

void QuestSystem::Dispose() {
  disposables_.Dispose();
  for (auto& sequence : sequences_) sequence->Dispose();
}

void QuestSystemInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  for (const auto& config : questSequenceConfigs)
    if (config) builder.RegisterInstance(config.Shared());
  builder.Register<QuestSystem>(platform::di::Lifetime::Singleton).As<IQuestSystem>().AsSelf();
  // The callback runs when the container is built, so it checks that the installer is still there
  // before storing the pointer.
  platform::Ref<QuestSystemInstaller> self(this);
  builder.RegisterBuildCallback([self](platform::di::LifetimeScope& scope) {
    if (self) self->questSystem = &scope.Resolve<IQuestSystem>();
  });
}

void QuestSystemInstaller::Start() {
  if (questSystem) questSystem->Initialize();
}

}  // namespace Kordel::Script::Core::QuestRequirements
