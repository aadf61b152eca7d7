#include "garden/buildings/garden_buildings_controller.h"

#include "garden/buildings/garden_buy_seed_building.h"
#include "garden/buildings/garden_sell_building.h"
#include "garden/growing/garden_grow_building.h"
#include "garden/quests/garden_quest_building.h"

namespace Torvel::MiniGame::Garden {

// Every building component class with its controller; each kind's row lands with its controller.
const GardenBuildingKinds& GardenBuildingKinds::Shipped() {
  static const GardenBuildingKinds kinds({
      BuildingKind<GardenBuySeedBuilding, GardenBuySeedBuildingController>(),
      BuildingKind<GardenSellBuilding, GardenSellBuildingController>(),
      BuildingKind<GardenGrowBuilding, GardenGrowBuildingController>(),
      BuildingKind<GardenQuestBuilding, GardenQuestBuildingController>(),
  });
  return kinds;
}

}  // namespace Torvel::MiniGame::Garden
