#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "garden/buildings/garden_building_base.h"
#include "garden/buildings/garden_building_views.h"
#include "garden/buildings/garden_buildings_settings.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/data/garden_data.h"
#include "garden/data/garden_data_controller.h"
#include "garden/framework/garden_config.h"
#include "garden/growing/garden_grow_box.h"
#include "garden/growing/garden_grow_save_batcher.h"
#include "garden/growing/garden_plant.h"
#include "garden/growing/garden_plant_config.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/items/garden_item_rendering.h"
#include "garden/particles/garden_particles_controller.h"
#include "garden/player/garden_player_controller.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_host.h"
#include "garden/runtime/garden_operation_lock.h"
#include "garden/runtime/garden_timer.h"
#include "garden/state_machine/garden_state_machine.h"
#include "garden/user/garden_user_controller.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/object.h"
#include "platform/reactive/subject.h"
#include "platform/ui/graphic.h"

namespace Torvel::MiniGame::Garden {


// The grow bed in the scene: its boxes with one plant configuration each (same order), the
// purchase zone and the models shown while it is locked or for sale.
class GardenGrowBuilding : public GardenBuildingBase {
 public:
  GardenRarity Rarity = GardenRarity::Common;
  // A box's index here is its box_index.
  std::vector<platform::Ref<GardenGrowBox>> Boxes;
  std::vector<GardenPlantConfig> _plants;
  platform::Ref<GardenTriggerBoxCollider> TiggerBuy;
  platform::Ref<GardenInteractBoxView> InteractBoxView;
  platform::Ref<platform::GameObject> BuyPlatformObject;
  platform::Ref<platform::GameObject> BuildingObject;
  // Shows the first box's seed.
  platform::Ref<platform::ui::Image> ItemPreviewImage;
  int Price = 500;

  GardenGrowBuilding() { _type = GardenBuildingType::Grow; }

  const std::vector<GardenPlantConfig>& Plants() const { return _plants; }
  // The application going to (true) and back from the background.
  platform::reactive::Observable<bool> OnPause() const { return _onPause.AsObservable(); }
  void OnApplicationPause(bool paused) override { _onPause.OnNext(paused); }

 private:
  platform::reactive::Subject<bool> _onPause;
};

// The grow bed: hidden until the progression unlocks it, then for sale, then bought for good.
// Each box grows one plant at a time; standing in a box's zone plants, waters and harvests.
class GardenGrowBuildingController final : public GardenBuildingControllerBase,
                                           public IGardenPurchasableBuilding,
                                           public IGardenLockableBuilding {
 public:
  using Data = GardenGrowBuildingData;
  using Settings = GardenGrowBuildingSettings;
  using StateId = std::type_index;

  class DefaultState;
  class LockedState;
  class BuyState;
  class PurchasedState;

  static constexpr const char* kNoMoney = "NO MONEY";
  static constexpr const char* kNoSeed = "NO SEED";
  static constexpr const char* kFullInventory = "FULL INVENTORY";

  explicit GardenGrowBuildingController(GardenGrowBuilding& building);
  ~GardenGrowBuildingController() override;

  void Construct(IGardenHost& host, GardenConfig& config, GardenUserController& user, GardenDataController& data,
                 GardenPlayerController& player, GardenInventoryController& inventory,
                 std::shared_ptr<GardenTimer> timer, std::shared_ptr<GardenOperationLock> lock,
                 GardenParticlesController& particles, GardenItemRenderingController& rendering,
                 GardenEventBus& bus, GardenGrowSaveBatcher& saves);
  static inline const platform::di::Members<&GardenGrowBuildingController::Construct> InjectMembers{};

  platform::Routine InitializeAsync() override;
  // Saves what the plants still hold, stops them, then the base release.
  platform::Routine ReleaseAsync() override;

  const std::string& Id() const override { return BuildingId(); }
  GardenBuildingType Type() const override { return GardenBuildingType::Grow; }
  GardenRarity Rarity() const override { return _rarity; }
  int Price() const override { return _price; }
  bool IsLocked() const override;
  bool IsPurchased() const override;
  platform::reactive::Observable<IGardenLockableBuilding*> OnUnlocked() const override {
    return _onUnlocked.AsObservable();
  }
  platform::reactive::Observable<IGardenPurchasableBuilding*> OnPurchased() const override {
    return _onPurchased.AsObservable();
  }
  // Only from Locked.
  bool TryUnlock() override;
  // Only for sale and with the coins: charged, bought, saved.
  bool TryPurchase() override;

  StateId CurrentState() const { return _stateMachine->Current(); }
  // The saved record (owned by the garden record); null before InitializeAsync.
  const Data* GetData() const { return _data; }
  // The plant of each box, in box order (empty before InitializeAsync).
  const std::vector<std::unique_ptr<GardenPlant>>& PlantsOfBoxes() const { return _plants; }
  GardenPlant* PlantOf(const GardenGrowBox& box) const;

  // State effects (shared by the bed's state classes).
  void ShowBed(bool visible);
  void ShowBuyPlatform(bool visible);
  void SetBoxesLocked(bool locked);

 private:
  // Null once the scene object is gone.
  GardenGrowBuilding* Bed() const { return static_cast<GardenGrowBuilding*>(Building()); }
  void InitializeData();
  void RepairPlants();
  void InitializeBox(int index);
  void OnGrowStart(int index);
  void OnGrowEnd(int index);
  void OnPurchaseStart();
  platform::Routine Purchase();
  void OnPurchaseEnd();
  void OnApplicationPause(bool paused);
  void SaveNow();

  GardenRarity _rarity;
  int _price;
  IGardenHost* _host = nullptr;
  GardenConfig* _config = nullptr;
  GardenUserController* _user = nullptr;
  GardenDataController* _dataController = nullptr;
  GardenPlayerController* _player = nullptr;
  GardenInventoryController* _inventory = nullptr;
  std::shared_ptr<GardenTimer> _timer;
  std::shared_ptr<GardenOperationLock> _lock;
  GardenParticlesController* _particles = nullptr;
  GardenItemRenderingController* _rendering = nullptr;
  GardenEventBus* _bus = nullptr;
  GardenGrowSaveBatcher* _saves = nullptr;

  Settings _settings;
  Data* _data = nullptr;
  std::unique_ptr<GardenStateMachine<GardenGrowBuildingController, StateId>> _stateMachine;
  std::vector<std::unique_ptr<GardenPlant>> _plants;
  std::map<const GardenGrowBox*, GardenPlant*> _boxedToPlants;
  platform::reactive::Subject<IGardenPurchasableBuilding*> _onPurchased;
  platform::reactive::Subject<IGardenLockableBuilding*> _onUnlocked;
};

// The bed's states; their classes are the ids the record saves.
class GardenGrowBuildingController::DefaultState final
    : public GardenTypedState<GardenGrowBuildingController, DefaultState> {
 public:
  void Enter(GardenGrowBuildingController& bed) override;
};
class GardenGrowBuildingController::LockedState final
    : public GardenTypedState<GardenGrowBuildingController, LockedState> {
 public:
  void Enter(GardenGrowBuildingController& bed) override;
  void Exit(GardenGrowBuildingController& bed) override;
};
class GardenGrowBuildingController::BuyState final : public GardenTypedState<GardenGrowBuildingController, BuyState> {
 public:
  void Enter(GardenGrowBuildingController& bed) override;
  void Exit(GardenGrowBuildingController& bed) override;
};
class GardenGrowBuildingController::PurchasedState final
    : public GardenTypedState<GardenGrowBuildingController, PurchasedState> {
 public:
  void Enter(GardenGrowBuildingController& bed) override;
  void Exit(GardenGrowBuildingController& bed) override;
};

}  // namespace Torvel::MiniGame::Garden
