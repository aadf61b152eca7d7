#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/player/player_manager.h"
#include "climb/course/ascendo_location.h"
#include "climb/triggers/player_trigger_base.h"
#include "climb/variants/i_quest_progress_source.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/scenes/scene_manager.h"
#include "meta/quests/quest_manager.h"
#include "meta/quests/quest_screens.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/transform.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::QuestSystem {

using SceneLoadNotifier = KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier;

// A quest's handlers on one giver or board. Both go together, so that a claimed or left quest
// never keeps a handler of an object that is gone or reloaded.
class QuestBinding {
 public:
  void Bind(Quest& quest, platform::reactive::Event<Quest&>::Handler onProgress,
            platform::reactive::Event<Quest&>::Handler onCollected = nullptr);
  void Unbind();
  Quest* Bound() const { return quest_; }

 private:
  Quest* quest_ = nullptr;
  std::weak_ptr<const void> questLife_;
  platform::reactive::EventToken progress_;
  platform::reactive::EventToken collected_;
};

// The quest board of a map: progress over target, effects on every later update, and the quest
// overlay when the player walks in.
class QuestWindowTrigger : public Core::Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  SceneLoadNotifier* sceneManager = nullptr;
  Corvane::PanelManager::IPanelManager* panelManager = nullptr;
  static inline const platform::di::Members<&QuestWindowTrigger::sceneManager, &QuestWindowTrigger::panelManager>
      InjectMembers{};

  platform::Ref<platform::ui::Text> progressText;
  platform::Ref<platform::ui::Text> targetText;
  // Optional: a component implementing IPumpEffect.
  platform::Ref<platform::Behaviour> progressTextPump;
  platform::Ref<platform::render::ParticleSystem> fireworks;

  platform::reactive::Subject<platform::reactive::Unit> OnProgressChangedEvent;

  void Init();
  void SetQuest(Quest& quest);
  void SceneChanged();
  Quest* CurrentQuest() const { return binding_.Bound(); }
  void OnDestroy() override;

 protected:
  void OnPlayerEnter(platform::physics::Collider*) override;

 private:
  void OnProgressChanged(Quest& quest);
  void PlayVFX();
  IPumpEffect* Pump() const;

  QuestBinding binding_;
  std::unique_ptr<platform::reactive::CompositeDisposable> group_;
};

class MapQuestBase : public platform::Behaviour {
 public:
  platform::Ref<Core::Ascendo::AscendoLocation> ascendoLocation;

  IQuestManager* questManager = nullptr;
  SceneLoadNotifier* sceneManager = nullptr;
  static inline const platform::di::Members<&MapQuestBase::questManager, &MapQuestBase::sceneManager> InjectMembers{};

  void Start() override;
  void OnDestroy() override;

  // Adds 1 to the active quest; the map's triggers call it.
  virtual void AddProgress();
  virtual void QuestCollected(Quest& quest);
  virtual void SceneChanged();
  virtual void LoadQuest() = 0;

  Quest* ActiveQuest() const { return binding_.Bound(); }
  // "collected", "completed" or "in_progress".
  static const char* GetStatus(const Quest& quest);

 protected:
  virtual QuestWindowTrigger* Board() const = 0;
  void SendQuestStatusEvent(Quest& quest);
  // Hands the quest to the board and listens to it.
  void Activate(Quest& quest, platform::reactive::Event<Quest&>::Handler onProgress);
  void Hide();

  QuestBinding binding_;
  std::unique_ptr<platform::reactive::CompositeDisposable> group_;
};

// A giver of one fixed quest; hidden once it is claimed.
class SingleMapQuest final : public MapQuestBase {
 public:
  QuestId questId = QuestId::EasyBallRun;
  platform::Ref<QuestWindowTrigger> questWindowTrigger;

  void QuestCollected(Quest& quest) override;
  void LoadQuest() override;

 protected:
  QuestWindowTrigger* Board() const override { return questWindowTrigger.Get(); }
};

// One entry of a giver's list; its object shows while its quest is the active one.
class MultiplyQuestMapItem final : public platform::Behaviour {
 public:
  QuestId questId = QuestId::EasyBallRun;
  bool isRepeatQuest = false;
};

// A giver of the first unclaimed quest of an ordered list; a repeat quest starts again at 0
// once claimed.
class MultiplyMapQuest final : public MapQuestBase, public Core::Ascendo::IQuestProgressSource {
 public:
  std::vector<platform::Ref<MultiplyQuestMapItem>> quests;
  platform::Ref<QuestWindowTrigger> questWindowTrigger;
  // Every progress change of the active quest; the quest-run tracks respawn their items on it.
  platform::reactive::Event<Quest&> OnQuestProgressChanged;
  platform::reactive::Disposable SubscribeQuestProgress(std::function<void(Data::QuestId)> handler) override;

  void QuestCollected(Quest& quest) override;
  void LoadQuest() override;
  MultiplyQuestMapItem* CurrentItem() const { return currentQuestMapItem.Get(); }

 protected:
  QuestWindowTrigger* Board() const override { return questWindowTrigger.Get(); }

 private:
  void QuestProgressChanged(Quest& quest);
  platform::Ref<MultiplyQuestMapItem> currentQuestMapItem;
};

// The walk-in end of a lap: one progress step, then the player goes back to the start point.
class DemoMapLocationCompleteTrigger final : public Core::Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  platform::Ref<MapQuestBase> mapQuest;
  platform::Ref<platform::Transform> point;
  platform::Ref<Core::Player::PlayerManager> playerManager;

 protected:
  void OnPlayerEnter(platform::physics::Collider*) override;
};

}  // namespace Kordel::Script::QuestSystem
