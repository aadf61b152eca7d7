#pragma once

#include <memory>
#include <typeindex>

#include "garden/buildings/garden_building_base.h"
#include "garden/buildings/garden_building_views.h"
#include "garden/buildings/garden_buildings_settings.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/data/garden_data.h"
#include "garden/data/garden_data_controller.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_module.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/items/garden_item_info.h"
#include "garden/particles/garden_particles_controller.h"
#include "garden/player/garden_player_controller.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_operation_lock.h"
#include "garden/runtime/garden_timer.h"
#include "garden/state_machine/garden_state_machine.h"
#include "garden/user/garden_user_controller.h"
#include "platform/content/asset.h"
#include "platform/di/marked_injection.h"
#include "platform/engine/routine.h"
#include "platform/reactive/subject.h"

namespace Torvel::MiniGame::Garden {


// A seed shop (or a water-bucket shop): the one item it sells and its zone.
class GardenBuySeedBuilding : public GardenBuildingBase {
 public:
  platform::Ref<GardenSeedBox> Box;
  platform::Ref<GardenTriggerBoxCollider> Trigger;
  platform::AssetRef<GardenItemInfo> Item;
  platform::AssetRef<platform::Template> ItemPreview;
  // The shop's own purchase time; at 0 or less the configured one.
  float BuyTime = -1;
  platform::Ref<GardenInteractBoxView> InteractBoxView;
};

// Hidden until the progression unlocks it; then, while the player stands in its zone, it sells one
// item per run of its timer as long as the coins last and the inventory has room.
class GardenBuySeedBuildingController final : public GardenBuildingControllerBase, public IGardenLockableBuilding {
 public:
  using Data = GardenBuySeedBuildingData;
  using Settings = GardenBuySeedBuildingSettings;
  class LockedState;
  class UnlockedState;
  using StateMachine = GardenStateMachine<GardenBuySeedBuildingController, std::type_index>;

  static constexpr const char* kInventoryFull = "INVENTORY FULL";
  static constexpr const char* kNoMoney = "NO MONEY";

  explicit GardenBuySeedBuildingController(GardenBuySeedBuilding& building);
  ~GardenBuySeedBuildingController() override;

  GardenConfig* _config = nullptr;
  GardenUserController* _user = nullptr;
  GardenPlayerController* _player = nullptr;
  GardenDataController* _data = nullptr;
  std::shared_ptr<GardenTimer> _timer;
  std::shared_ptr<GardenOperationLock> _lock;
  GardenParticlesController* _particles = nullptr;
  GardenEventBus* _bus = nullptr;
  static inline const platform::di::Members<
      &GardenBuySeedBuildingController::_config, &GardenBuySeedBuildingController::_user,
      &GardenBuySeedBuildingController::_player, &GardenBuySeedBuildingController::_data,
      &GardenBuySeedBuildingController::_timer, &GardenBuySeedBuildingController::_lock,
      &GardenBuySeedBuildingController::_particles, &GardenBuySeedBuildingController::_bus>
      InjectMembers{};
  GardenInventoryController* _inventory = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenBuySeedBuildingController::_inventory>
      MarkedMembers{};

  // A new record: Locked.
  static std::shared_ptr<Data> DefaultData(const std::string& id);

  const std::string& Id() const override { return BuildingId(); }
  GardenBuildingType Type() const override { return _type; }
  GardenRarity Rarity() const override;
  bool IsLocked() const override;
  platform::reactive::Observable<IGardenLockableBuilding*> OnUnlocked() const override {
    return _onUnlocked.AsObservable();
  }
  bool TryUnlock() override;

  platform::Routine InitializeAsync() override;

  GardenBuySeedBuilding& Shop() const { return *_shop; }
  const StateMachine& States() const { return *_states; }
  // Purchases made during the current stay in the zone.
  int Iteration() const { return _iteration; }
  // The purchase time: the shop's own, else the configured one.
  float PurchaseSeconds() const;

 private:
  void OnBuyStart();
  void OnBuyEnd();
  platform::Routine Purchase();
  // Both the coins and the item, or neither; true when the purchase happened.
  bool Commit();
  void ShowProgress(float remaining);

  platform::Ref<GardenBuySeedBuilding> _shop;
  GardenBuildingType _type;
  platform::reactive::Subject<IGardenLockableBuilding*> _onUnlocked;
  std::unique_ptr<StateMachine> _states;
  Data* _record = nullptr;
  Settings _settings;
  int _iteration = 0;
};

class GardenBuySeedBuildingController::LockedState final
    : public GardenTypedState<GardenBuySeedBuildingController, GardenBuySeedBuildingController::LockedState> {
 public:
  void Enter(GardenBuySeedBuildingController& shop) override;
};
class GardenBuySeedBuildingController::UnlockedState final
    : public GardenTypedState<GardenBuySeedBuildingController, GardenBuySeedBuildingController::UnlockedState> {
 public:
  void Enter(GardenBuySeedBuildingController& shop) override;
};

}  // namespace Torvel::MiniGame::Garden
