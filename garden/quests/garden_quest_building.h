/*
 * Ties a quest board in the scene to the quest running on it. GardenQuestBuilding holds the
 * references into the scene, and GardenQuestBuildingController, built around one such board, gets
 * its services by injection and draws the quest it is handed. The controller does not choose or
 * start quests: GardenQuestsController reads QuestsAvailable, then reports through OnQuestStart,
 * OnQuestCompleted and OnQuestEnd. The two zone interactions are routines that can last several
 * frames, while three state classes cover the locked, unlocked and complete phases.
 */
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "garden/buildings/garden_building_base.h"
#include "garden/buildings/garden_building_views.h"
#include "garden/buildings/garden_buildings_settings.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/data/garden_data.h"
#include "garden/data/garden_data_controller.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_module.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/particles/garden_particles_controller.h"
#include "garden/player/garden_player_controller.h"
#include "garden/quests/garden_quest.h"
#include "garden/quests/garden_quest_info.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_operation_lock.h"
#include "garden/runtime/garden_timer.h"
#include "garden/state_machine/garden_state_machine.h"
#include "garden/user/garden_user_controller.h"
#include "platform/content/asset.h"
#include "platform/di/marked_injection.h"
#include "platform/engine/routine.h"
#include "platform/reactive/subject.h"
#include "platform/ui/graphic.h"

namespace Torvel::MiniGame::Garden {

// A quest board in the scene: its two zones, its texts and the quests it may offer.
class GardenQuestBuilding : public GardenBuildingBase {
 public:
  platform::Ref<GardenInteractBoxView> PutInteractBoxView;
  platform::Ref<GardenInteractBoxView> UpdateInteractBoxView;
  platform::Ref<platform::ui::Text> TimeUpdateText;
  platform::Ref<platform::ui::Text> PriceText;
  platform::Ref<platform::ui::Text> GoalsText;
  platform::Ref<platform::ui::Text> RewardsText;
  platform::Ref<GardenTriggerBoxCollider> TriggerPut;
  platform::Ref<GardenTriggerBoxCollider> TriggerUpdate;
  // Each quest info names its own chest and item templates, so the models shown can differ from
  // one quest to the next.
  platform::Ref<platform::Transform> ChestContainer;
  platform::Ref<platform::Transform> ItemContainer;
  // Candidates for the random pick. Null entries are skipped there, and a board left with no
  // usable entry gets no quest at all.
  std::vector<platform::AssetRef<GardenQuestInfo>> _quests;

  const std::vector<platform::AssetRef<GardenQuestInfo>>& Quests() const { return _quests; }
};

// Shows the running quest of its board and runs the two interactions: standing in the put zone
// hands the goal items over after PutTime, standing in the refresh zone pays for the next quest
// after UpdateTime. Hidden while locked; the rewards turn green while the quest is complete.
class GardenQuestBuildingController final : public GardenBuildingControllerBase,
                                            public IGardenLockableBuilding,
                                            public IGardenQuestableBuilding {
 public:
  using Data = GardenQuestBuildingData;
  using Settings = GardenQuestBuildingSettings;
  // Nested, so the states may use the controller's private members. They are defined below the
  // class, where the controller is a complete type.
  class UnlockedState;
  class LockedState;
  class CompleteState;
  using StateMachine = GardenStateMachine<GardenQuestBuildingController, std::type_index>;

  static constexpr const char* kNoItems = "NO ITEMS TARGET";
  static constexpr const char* kNoMoney = "NO MONEY";

  // Receives just the board. The service pointers below are still null while the constructor runs,
  // so work that needs them belongs in InitializeAsync or later.
  explicit GardenQuestBuildingController(GardenQuestBuilding& building);
  ~GardenQuestBuildingController() override;

  GardenConfig* _config = nullptr;
  GardenPlayerController* _player = nullptr;
  GardenUserController* _user = nullptr;
  GardenDataController* _data = nullptr;
  std::shared_ptr<GardenOperationLock> _lock;
  std::shared_ptr<GardenTimer> _timer;
  GardenParticlesController* _particles = nullptr;
  GardenEventBus* _bus = nullptr;
  // A member pointer can be named here only after its member is declared, so this list has to stay
  // below the fields. A new service that appears neither here nor in MarkedMembers keeps its null
  // default.
  static inline const platform::di::Members<
      &GardenQuestBuildingController::_config, &GardenQuestBuildingController::_player,
      &GardenQuestBuildingController::_user, &GardenQuestBuildingController::_data,
      &GardenQuestBuildingController::_lock, &GardenQuestBuildingController::_timer,
      &GardenQuestBuildingController::_particles, &GardenQuestBuildingController::_bus>
      InjectMembers{};
  // Injected through the marked list with GardenModuleInjectAttribute, which is why InjectMembers
  // does not name it.
  GardenInventoryController* _inventory = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenQuestBuildingController::_inventory>
      MarkedMembers{};

  // A new record: Locked.
  static std::shared_ptr<Data> DefaultData(const std::string& id);

  const std::string& Id() const override { return BuildingId(); }
  GardenBuildingType Type() const override { return _type; }
  // The rarity of the item of the first goal of the first quest; a board without one is a
  // configuration fault (std::out_of_range).
  GardenRarity Rarity() const override;
  bool IsLocked() const override;
  // Hands out the observable side alone, so outsiders can subscribe but cannot raise the event
  // through this method.
  platform::reactive::Observable<IGardenLockableBuilding*> OnUnlocked() const override {
    return _onUnlocked.AsObservable();
  }
  bool TryUnlock() override;

  std::shared_ptr<IGardenQuest> Quest() const override { return _quest; }
  // Returns a reference to the controller's own vector, valid no longer than the controller
  // itself.
  const std::vector<platform::AssetRef<GardenQuestInfo>>& QuestsAvailable() const override { return _quests; }
  // Called once the quest has started and is still running. A quest resumed with its rewards
  // already paid gets no OnQuestCompleted call, so its completed state has to be read from the
  // quest passed here.
  void OnQuestStart(const std::shared_ptr<IGardenQuest>& quest) override;
  // Can arrive before OnQuestStart: a quest whose goals are already filled but whose rewards are
  // unpaid reports completion while it is being created, ahead of its start.
  void OnQuestCompleted(const std::shared_ptr<IGardenQuest>& quest) override;
  // Can arrive without a matching OnQuestStart, when a quest resumed with its last second ends as
  // it starts. Cleanup must therefore cope with a quest that this board has not shown.
  void OnQuestEnd(const std::shared_ptr<IGardenQuest>& quest) override;

  platform::Routine InitializeAsync() override;

  GardenQuestBuilding* Board() const { return _board.Get(); }
  // Dereferences the pointer without a check, so it may be called only once the state machine has
  // been created.
  const StateMachine& States() const { return *_states; }

 private:
  // One goal item and the units the player holds of it.
  using Request = std::vector<std::pair<std::shared_ptr<GardenItemInfo>, int>>;

  void OnPutStart();
  void OnPutEnd();
  void OnUpdateStart();
  void OnUpdateEnd();
  // The request is taken by value because a coroutine keeps its parameters in its own frame. A
  // reference could dangle after the first suspension, when the caller has moved on.
  platform::Routine Put(Request request);
  platform::Routine Update();
  platform::Routine WaitInteraction(float seconds);
  // The counts are plain integers fixed at the moment of the call. They do not follow later
  // changes in the inventory.
  Request BuildRequest() const;
  void ShowProgress(float remaining);
  void RedrawGoals();
  void DestroyModels();
  void SetCompleteLook(bool complete);

  platform::Ref<GardenQuestBuilding> _board;
  GardenBuildingType _type;
  std::vector<platform::AssetRef<GardenQuestInfo>> _quests;
  // Carries the lockable interface rather than the concrete class, so listeners can treat
  // different kinds of lockable building alike.
  platform::reactive::Subject<IGardenLockableBuilding*> _onUnlocked;
  std::unique_ptr<StateMachine> _states;
  // Null until a record is assigned; code that can run earlier must allow for that.
  Data* _record = nullptr;
  Settings _settings;
  // Shared ownership: this pointer keeps the quest object alive even after the quests controller
  // has dropped it from its active list, so it must be let go when the quest ends.
  std::shared_ptr<IGardenQuest> _quest;
  // The running quest's subscriptions; they go with the quest.
  platform::reactive::CompositeDisposable _questDisposables;
  platform::Ref<platform::GameObject> _chest;
  platform::Ref<platform::GameObject> _item;
  float _currentTimeInteraction = 0;
  platform::Color _rewardsColor{1, 1, 1, 1};
};

class GardenQuestBuildingController::UnlockedState final
    : public GardenTypedState<GardenQuestBuildingController, GardenQuestBuildingController::UnlockedState> {
 public:
  void Enter(GardenQuestBuildingController& board) override;
};
class GardenQuestBuildingController::LockedState final
    : public GardenTypedState<GardenQuestBuildingController, GardenQuestBuildingController::LockedState> {
 public:
  void Enter(GardenQuestBuildingController& board) override;
};
// Alone among the three states in overriding Exit. Leaving this state has a step of its own, so a
// transition out of it must go through the state machine rather than around it.
class GardenQuestBuildingController::CompleteState final
    : public GardenTypedState<GardenQuestBuildingController, GardenQuestBuildingController::CompleteState> {
 public:
  void Enter(GardenQuestBuildingController& board) override;
  void Exit(GardenQuestBuildingController& board) override;
};

}  // namespace Torvel::MiniGame::Garden
