/*
 * Pairs a scene component, which holds the zone and its interact view, with a controller that runs
 * the sale. The pointer fields are injected through the two member lists before InitializeAsync
 * uses them to subscribe to the zone and set up the timer. After that the zone's reports drive
 * everything: stays lead through OnSellStart and Sale to Commit, and an exit leads to OnSellEnd.
 */
#pragma once

#include <memory>

#include "garden/buildings/garden_building_base.h"
#include "garden/buildings/garden_building_views.h"
#include "garden/buildings/garden_buildings_settings.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_module.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/particles/garden_particles_controller.h"
#include "garden/player/garden_player_controller.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_operation_lock.h"
#include "garden/runtime/garden_timer.h"
#include "garden/user/garden_user_controller.h"
#include "platform/di/marked_injection.h"
#include "platform/engine/routine.h"

namespace Torvel::MiniGame::Garden {

class GardenSellBuilding : public GardenBuildingBase {
 public:
  // Either reference may be null: without the zone no sale can start, without the view only the
  // interact display is skipped.
  platform::Ref<GardenTriggerBoxCollider> TiggerSell;
  platform::Ref<GardenInteractBoxView> InteractBoxView;
};

// Always open: a stay of the sale time in its zone sells every plant stack for its price.
class GardenSellBuildingController final : public GardenBuildingControllerBase {
 public:
  using Settings = GardenSellBuildingSettings;
  static constexpr const char* kNothingToSell = "NO ITEMS\nTO SELL";

  explicit GardenSellBuildingController(GardenSellBuilding& building)
      : GardenBuildingControllerBase(building), _building(building) {}

  GardenConfig* _config = nullptr;
  GardenUserController* _user = nullptr;
  GardenPlayerController* _player = nullptr;
  std::shared_ptr<GardenTimer> _timerSell;
  // Holds the running Sale, so that OnSellStart can tell one is under way and OnSellEnd can break
  // it.
  std::shared_ptr<GardenOperationLock> _lock;
  GardenParticlesController* _particles = nullptr;
  GardenEventBus* _bus = nullptr;
  // A dependency added above must be listed here too, or it keeps its null default.
  static inline const platform::di::Members<
      &GardenSellBuildingController::_config, &GardenSellBuildingController::_user,
      &GardenSellBuildingController::_player, &GardenSellBuildingController::_timerSell,
      &GardenSellBuildingController::_lock, &GardenSellBuildingController::_particles,
      &GardenSellBuildingController::_bus>
      InjectMembers{};
  GardenInventoryController* _inventory = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenSellBuildingController::_inventory>
      MarkedMembers{};

  platform::Routine InitializeAsync() override;

 private:
  void OnSellStart();
  void OnSellEnd();
  platform::Routine Sale();
  // True when something was sold.
  bool Commit();

  platform::Ref<GardenSellBuilding> _building;
  // Copied from the config in InitializeAsync; the timer and the progress display read the same
  // SellSeconds from it.
  Settings _settings;
};

}  // namespace Torvel::MiniGame::Garden
