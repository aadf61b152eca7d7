#include "app/window/view_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace ascendo::window {

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

std::array<float, 16> ViewCamera::ViewProjection(float aspect) const {
  namespace render = platform::render;
  platform::Matrix4x4 projection = orthographic ? render::OrthographicMatrix(orthographicSize, aspect, nearClip, farClip)
                                                : render::PerspectiveMatrix(fieldOfView, aspect, nearClip, farClip);
  platform::Matrix4x4 m = projection * render::ViewMatrix(position, rotation);
  std::array<float, 16> out{};
  for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = m[i];  // both column-major
  return out;
}

bool ViewCamera::WorldToScreen(Vector3 world, Vector2 screenSize, Vector2& screen, float* distance) const {
  Vector3 local = Quaternion::Inverse(rotation) * (world - position);
  if (distance) *distance = local.z;
  if (local.z < nearClip) return false;
  float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
  float x, y;
  if (orthographic) {
    x = local.x / (orthographicSize * aspect);
    y = local.y / orthographicSize;
  } else {
    float t = std::tan(fieldOfView * platform::Mathf::Deg2Rad * 0.5f);
    x = local.x / (local.z * t * aspect);
    y = local.y / (local.z * t);
  }
  screen = {(x + 1) * 0.5f * screenSize.x, (y + 1) * 0.5f * screenSize.y};
  return true;
}

ViewCamera ViewCamera::From(const platform::render::Camera& source) {
  ViewCamera camera;
  const auto& t = source.GetTransform();
  camera.position = t.Position();
  camera.rotation = t.Rotation();
  camera.fieldOfView = std::clamp(source.fieldOfView, 1.0f, 179.0f);
  camera.nearClip = std::max(source.nearClipPlane, 1e-3f);
  camera.farClip = std::max(source.farClipPlane, camera.nearClip * 2);
  camera.orthographic = source.orthographic;
  camera.orthographicSize = std::max(source.orthographicSize, 1e-3f);
  return camera;
}

ViewCamera ViewCamera::Framing(const platform::render::Bounds& bounds, float aspect) {
  ViewCamera camera;
  float radius = std::max(bounds.extents.Magnitude(), 1.0f);
  float halfFov = camera.fieldOfView * platform::Mathf::Deg2Rad * 0.5f;
  // The narrower of the two view angles decides the distance.
  float halfNarrow = std::min(halfFov, std::atan(std::tan(halfFov) * aspect));
  float distance = radius / std::sin(halfNarrow);
  camera.position = bounds.center + Vector3{0, 0.45f, -1}.Normalized() * distance;
  camera.rotation = Quaternion::LookRotation(bounds.center - camera.position);
  camera.farClip = std::max(1000.0f, distance * 4);
  return camera;
}

}  // namespace ascendo::window
