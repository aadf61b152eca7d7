#include "foundation/utility/look_at_camera.h"

#include "platform/engine/transform.h"

namespace Kordel::Script::Utility {

void LookAtCamera::Start() {
  _mainCamera = platform::render::Camera::Main();
  _transform = &GetTransform();
  _isInit = static_cast<bool>(_mainCamera);
}

void LookAtCamera::LateUpdate() {
  if (!_mainCamera) {
    _mainCamera = platform::render::Camera::Main();
    // A camera that comes late counts as found, or the default mode would never turn.
    if (_mainCamera) _isInit = true;
    return;
  }
  if (!_transform) _transform = &GetTransform();
  const platform::Transform& camera = _mainCamera->GetTransform();
  if (_alternativeLookAt) {
    const platform::Vector3 cameraAngles = camera.EulerAngles();
    const platform::Vector3 own = _transform->EulerAngles();
    _transform->SetEulerAngles({cameraAngles.x, cameraAngles.y, own.z});
  } else if (_isInit) {
    _transform->LookAt(camera.Position());
  }
}

}  // namespace Kordel::Script::Utility
