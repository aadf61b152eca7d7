/*
 * Connects saved quests to the objects of a map: a giver picks the active quest, a board shows its
 * progress, and a walk-in trigger adds steps. A giver starts by initialising its board, then loads
 * a quest and binds both board and giver to its events. A step goes from the giver into the quest
 * and comes back out as board texts, delayed effects and an analytics report. A claim unbinds the
 * giver and sends a last report, after which the giver hides or loads its next quest. Leaving the
 * scene drops the bindings of board and giver.
 */
#include "meta/quests/map_quests.h"

#include "meta/quests/quest_analytics.h"
#include "foundation/panels/screen_slot.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/observable.h"

namespace Kordel::Script::QuestSystem {

using platform::reactive::CompositeDisposable;
using platform::reactive::Unit;

void QuestBinding::Bind(Quest& quest, platform::reactive::Event<Quest&>::Handler onProgress,
                        platform::reactive::Event<Quest&>::Handler onCollected) {
  // Dropping the old handlers first means that binding the same quest again does not make one step
  // call them twice.
  Unbind();
  quest_ = &quest;
  // The raw pointer cannot tell whether the quest still exists; this weak handle can, and Unbind
  // checks it before touching the quest's events.
  questLife_ = quest.Lifeline();
  if (onProgress) progress_ = quest.OnProgressChanged.Add(std::move(onProgress));
  if (onCollected) collected_ = quest.OnQuestCollected.Add(std::move(onCollected));
}

void QuestBinding::Unbind() {
  if (quest_ && !questLife_.expired()) {
    quest_->OnProgressChanged.Remove(progress_);
    quest_->OnQuestCollected.Remove(collected_);
  }
  quest_ = nullptr;
  progress_ = {};
  collected_ = {};
}

// --- Board ---

IPumpEffect* QuestWindowTrigger::Pump() const { return dynamic_cast<IPumpEffect*>(progressTextPump.Get()); }

// Must run before the first SetQuest. That call publishes the loading update, which Skip(1)
// swallows; subscribed any later, the skip would eat the first real step instead.
void QuestWindowTrigger::Init() {
  group_ = std::make_unique<CompositeDisposable>();
  if (sceneManager) sceneManager->TransitionBegan().Subscribe([this](Unit) { SceneChanged(); }).AddTo(*group_);
  if (auto* pump = Pump()) pump->Init();
  if (fireworks) {
    fireworks->GetGameObject().SetActive(true);
    fireworks->Stop();
  }
  // The update made on loading shows the state; only later ones are news.
  OnProgressChangedEvent.Skip(1).Subscribe([this](Unit) { PlayVFX(); }).AddTo(*group_);
}

void QuestWindowTrigger::SetQuest(Quest& quest) {
  binding_.Bind(quest, [this](Quest& changed) { OnProgressChanged(changed); });
  // Binding fires nothing by itself, so the texts are filled by this direct call. When a repeat
  // quest is reloaded, the same call counts as a later update and plays the effects.
  OnProgressChanged(quest);
}

void QuestWindowTrigger::OnProgressChanged(Quest& quest) {
  if (progressText) progressText->SetText(std::to_string(quest.CurrentValue()));
  if (targetText) targetText->SetText(std::to_string(quest.TargetValue()));
  OnProgressChangedEvent.OnNext(Unit{});
}

void QuestWindowTrigger::PlayVFX() {
  if (!group_) return;
  // The half-second wait belongs to group_, so disposing the group on a scene change also drops
  // effects still pending. Each update starts its own timer.
  platform::reactive::Timer(0.5)
      .Subscribe([this](Unit) {
        if (auto* pump = Pump()) pump->DoOnePump();
        if (fireworks) fireworks->Play();
      })
      .AddTo(*group_);
}

void QuestWindowTrigger::OnPlayerEnter(platform::physics::Collider*) {
  Quest* quest = binding_.Bound();
  if (!quest) return;
  auto overlay =
      Corvane::PanelManager::ScreenSlot<IQuestOverlay>::Load(panelManager, "[QuestWindowTrigger]", "quest overlay");
  if (!overlay) return;
  overlay->SetQuestData(*quest);
  overlay.Open();
}

void QuestWindowTrigger::SceneChanged() {
  if (group_) group_->Dispose();
  binding_.Unbind();
}

void QuestWindowTrigger::OnDestroy() { SceneChanged(); }

// --- Givers ---

const char* MapQuestBase::GetStatus(const Quest& quest) {
  // Tested first because a claimed quest keeps its value and still counts as completed: 2 of 2
  // with the flag set must give "collected".
  if (quest.IsCollected()) return "collected";
  if (quest.IsCompleted()) return "completed";
  return "in_progress";
}

void MapQuestBase::Start() {
  group_ = std::make_unique<CompositeDisposable>();
  if (sceneManager) sceneManager->TransitionBegan().Subscribe([this](Unit) { SceneChanged(); }).AddTo(*group_);
  if (auto* board = Board()) board->Init();
  LoadQuest();
}

void MapQuestBase::OnDestroy() {
  if (group_) group_->Dispose();
  binding_.Unbind();
}

void MapQuestBase::AddProgress() {
  if (Quest* quest = binding_.Bound()) quest->AddProgress(1);
}

void MapQuestBase::SendQuestStatusEvent(Quest& quest) {
  const int deaths = ascendoLocation ? ascendoLocation->PlayerFallCount() : 0;
  IQuestAnalytics::Current().SendMapQuestStatus(QuestSystem::ToString(quest.Id()), quest.CurrentValue(), GetStatus(quest), deaths);
}

void MapQuestBase::Activate(Quest& quest, platform::reactive::Event<Quest&>::Handler onProgress) {
  if (auto* board = Board()) board->SetQuest(quest);
  binding_.Bind(quest, std::move(onProgress), [this](Quest& collected) { QuestCollected(collected); });
}

void MapQuestBase::Hide() { GetGameObject().SetActive(false); }

void MapQuestBase::QuestCollected(Quest& quest) {
  // Both handlers go: a repeat quest is bound again by the reload, and must not report twice.
  binding_.Unbind();
  SendQuestStatusEvent(quest);
}

void MapQuestBase::SceneChanged() {
  if (group_) group_->Dispose();
  binding_.Unbind();
}

void SingleMapQuest::LoadQuest() {
  Quest* quest = questManager ? questManager->GetQuest(questId) : nullptr;
  if (!quest) {
    platform::Log::Error(platform::Format("Quest with ID {0} not found.", QuestSystem::ToString(questId)));
    Hide();
    return;
  }
  if (quest->IsCollected()) {
    Hide();
    return;
  }
  Activate(*quest, [this](Quest& changed) { SendQuestStatusEvent(changed); });
}

void SingleMapQuest::QuestCollected(Quest& quest) {
  // The base call comes first so that its report still carries the falls of this run; with the
  // count cleared earlier it would report 0.
  MapQuestBase::QuestCollected(quest);
  if (ascendoLocation) ascendoLocation->SetPlayerFallCount(0);
  Hide();
}

void MultiplyMapQuest::LoadQuest() {
  // Hiding all entries up front leaves just the newly chosen one showing after a reload.
  for (const auto& item : quests)
    if (item) item->GetGameObject().SetActive(false);
  MultiplyQuestMapItem* active = nullptr;
  Quest* activeQuest = nullptr;
  // With entry 0 claimed and entry 1 open, the walk passes 0 and stops at 1. An unknown id ends it
  // with nothing chosen, so later entries are not offered.
  for (const auto& item : quests) {
    if (!item) continue;
    Quest* quest = questManager ? questManager->GetQuest(item->questId) : nullptr;
    if (!quest) {
      platform::Log::Error(platform::Format("Quest with ID {0} not found.", QuestSystem::ToString(item->questId)));
      break;
    }
    if (!quest->IsCollected()) {
      active = item.Get();
      activeQuest = quest;
      break;
    }
  }
  if (!active) {
    currentQuestMapItem = {};
    Hide();
    return;
  }
  active->GetGameObject().SetActive(true);
  currentQuestMapItem = platform::Ref<MultiplyQuestMapItem>(active);
  Activate(*activeQuest, [this](Quest& changed) { QuestProgressChanged(changed); });
}

platform::reactive::Disposable MultiplyMapQuest::SubscribeQuestProgress(std::function<void(Data::QuestId)> handler) {
  auto token = OnQuestProgressChanged.Add([handler = std::move(handler)](Quest& quest) { handler(quest.Id()); });
  // The giver may be destroyed before the track lets go.
  platform::Ref<MultiplyMapQuest> self(this);
  return platform::reactive::Disposable::Create([self, token] {
    if (self) self->OnQuestProgressChanged.Remove(token);
  });
}

void MultiplyMapQuest::QuestProgressChanged(Quest& quest) {
  OnQuestProgressChanged.Invoke(quest);
  SendQuestStatusEvent(quest);
}

void MultiplyMapQuest::QuestCollected(Quest& quest) {
  // The order matters here: the report needs the claimed state, Reset then clears it, and
  // LoadQuest has to see the cleared flag or it would pass the repeat quest by.
  MapQuestBase::QuestCollected(quest);
  if (currentQuestMapItem && currentQuestMapItem->isRepeatQuest) quest.Reset();
  if (ascendoLocation) ascendoLocation->SetPlayerFallCount(0);
  LoadQuest();
}

// --- Walk-in trigger ---

void DemoMapLocationCompleteTrigger::OnPlayerEnter(platform::physics::Collider*) {
  // Checked before the step is added, so an unassigned manager means no progress as well as no
  // teleport.
  if (!playerManager) {
    platform::Log::Error("PlayerManager is not assigned.");
    return;
  }
  if (mapQuest) mapQuest->AddProgress();
  auto* player = playerManager->Player();
  if (player && point) player->Teleport(*point, false);
}

}  // namespace Kordel::Script::QuestSystem
