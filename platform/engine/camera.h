#pragma once

#include "platform/engine/component.h"

namespace platform {

// A viewpoint. Headless it only carries its projection; the desktop host renders through the
// main camera.
class Camera : public Behaviour {
 public:
  static constexpr const char* MainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The first enabled camera on an active object tagged "MainCamera", or null. The answer is
  // kept and looked up again once it no longer qualifies.
  static Camera* Main();
};

}  // namespace platform
