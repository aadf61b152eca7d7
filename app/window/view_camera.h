#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/render/render_types.h"

namespace platform::render {
class Camera;
}

namespace ascendo::window {

// The eye the window draws the scene through: +z forward, +y up, x to the right, as the
// engine's transforms are.
struct ViewCamera {
  platform::Vector3 position{0, 6, -12};
  platform::Quaternion rotation = platform::Quaternion::Euler(20, 0, 0);
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 5;

  // Column-major clip-space matrix for OpenGL.
  std::array<float, 16> ViewProjection(float aspect) const;
  // Screen pixels from the bottom-left corner; false behind the eye.
  bool WorldToScreen(platform::Vector3 world, platform::Vector2 screenSize, platform::Vector2& screen,
                     float* distance = nullptr) const;

  // The view of a scene camera: its transform's pose and its projection.
  static ViewCamera From(const platform::render::Camera& camera);
  // A view from above and behind that fits the whole box.
  static ViewCamera Framing(const platform::render::Bounds& bounds, float aspect);
};

}  // namespace ascendo::window
