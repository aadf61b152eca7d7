#pragma once

#include "platform/render/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace Kordel::Script::Utility {

// Keeps its object turned to the main camera: facing its position, or in the alternative mode
// copying its pitch and yaw and keeping its own roll.
class LookAtCamera final : public platform::Component {
 public:
  // Scene data.
  bool _alternativeLookAt = false;

  void SetAlternativeLookAt(bool alternative) { _alternativeLookAt = alternative; }
  bool IsInit() const { return _isInit; }

  void Start() override;
  void LateUpdate() override;

 private:
  platform::Ref<platform::render::Camera> _mainCamera;
  bool _isInit = false;
  platform::Transform* _transform = nullptr;
};

}  // namespace Kordel::Script::Utility
