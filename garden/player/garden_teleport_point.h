#pragma once

#include "platform/engine/component.h"

namespace Torvel::MiniGame::Garden {

// The numbers bind (scene data).
enum class GardenTeleportPointType { GardenCommon = 0, GardenRare = 1, GardenEpic = 2, StartSpawn = 3 };

// A place the player can be sent to; at most one point per type in a scene.
class GardenTeleportPoint : public platform::Behaviour {
 public:
  GardenTeleportPointType Type = GardenTeleportPointType::StartSpawn;
};

}  // namespace Torvel::MiniGame::Garden
