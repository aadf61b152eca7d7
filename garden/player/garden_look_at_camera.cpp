/*
 * Works out the full rotation to the camera with the offset on top, then writes it back as Euler
 * angles, so that a locked axis can keep its present value.
 */
#include "garden/player/garden_look_at_camera.h"

#include "garden/player/garden_player_controller.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace Torvel::MiniGame::Garden {

void GardenLookAtCamera::LateUpdate() {
  auto* camera = _playerController ? _playerController->Camera() : nullptr;
  // There is no camera before the first spawn, and with all three axes locked, which is the
  // default, the result would equal the present angles.
  if (!camera || (LockX && LockY && LockZ)) return;
  platform::Transform& own = GetTransform();
  const platform::Vector3 towards = camera->GetTransform().Position() - own.Position();
  const platform::Quaternion look =
      platform::Quaternion::LookRotation(towards) * platform::Quaternion::Euler(RotationOffset);
  const platform::Vector3 wanted = look.EulerAngles();
  const platform::Vector3 current = own.EulerAngles();
  own.SetEulerAngles({LockX ? current.x : wanted.x, LockY ? current.y : wanted.y, LockZ ? current.z : wanted.z});
}

}  // namespace Torvel::MiniGame::Garden
