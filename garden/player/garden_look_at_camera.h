#pragma once

#include "garden/framework/garden_module.h"
#include "garden/player/garden_player_controller.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace Torvel::MiniGame::Garden {

// Turns its object towards the player's camera on the unlocked axes, after every update.
class GardenLookAtCamera : public platform::Behaviour {
 public:
  GardenPlayerController* _playerController = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenLookAtCamera::_playerController>
      MarkedMembers{};

  bool LockX = true;
  bool LockY = true;
  bool LockZ = true;
  // Degrees, applied after the look rotation.
  platform::Vector3 RotationOffset{0, 0, 0};

  void LateUpdate() override;
};

}  // namespace Torvel::MiniGame::Garden
