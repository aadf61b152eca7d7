#include "garden/buildings/garden_buildings_controller.h"

namespace Torvel::MiniGame::Garden {

// Every building component class with its controller; each kind's row lands with its controller.
const GardenBuildingKinds& GardenBuildingKinds::Shipped() {
  static const GardenBuildingKinds kinds({});
  return kinds;
}

}  // namespace Torvel::MiniGame::Garden
