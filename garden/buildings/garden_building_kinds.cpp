#include "garden/buildings/garden_buildings_controller.h"

#include "garden/buildings/garden_buy_seed_building.h"
#include "garden/buildings/garden_sell_building.h"

namespace Torvel::MiniGame::Garden {

// Every building component class with its controller; each kind's row lands with its controller.
const GardenBuildingKinds& GardenBuildingKinds::Shipped() {
  static const GardenBuildingKinds kinds({
      BuildingKind<GardenBuySeedBuilding, GardenBuySeedBuildingController>(),
      BuildingKind<GardenSellBuilding, GardenSellBuildingController>(),
  });
  return kinds;
}

}  // namespace Torvel::MiniGame::Garden
