#include "app/window/view_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/engine/transform.h"

namespace ascendo::window {

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

std::array<float, 16> ViewCamera::ViewProjection(float aspect) const {
  Vector3 right = rotation * Vector3::Right();
  Vector3 up = rotation * Vector3::Up();
  Vector3 forward = rotation * Vector3::Forward();
  float f = 1.0f / std::tan(fieldOfView * platform::Mathf::Deg2Rad * 0.5f);
  float n = nearClip, fa = farClip;
  // Rows of projection times view; the view's z is the distance along forward, so w = z.
  float rows[4][4];
  auto viewRow = [&](Vector3 axis, float* out) {
    out[0] = axis.x;
    out[1] = axis.y;
    out[2] = axis.z;
    out[3] = -Vector3::Dot(axis, position);
  };
  float vr[4], vu[4], vf[4];
  viewRow(right, vr);
  viewRow(up, vu);
  viewRow(forward, vf);
  float a = (fa + n) / (fa - n), b = -2 * fa * n / (fa - n);
  for (int c = 0; c < 4; ++c) {
    rows[0][c] = f / aspect * vr[c];
    rows[1][c] = f * vu[c];
    rows[2][c] = a * vf[c] + (c == 3 ? b : 0);
    rows[3][c] = vf[c];
  }
  std::array<float, 16> m{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[static_cast<std::size_t>(c * 4 + r)] = rows[r][c];
  return m;
}

bool ViewCamera::WorldToScreen(Vector3 world, Vector2 screenSize, Vector2& screen, float* distance) const {
  Vector3 local = Quaternion::Inverse(rotation) * (world - position);
  if (distance) *distance = local.z;
  if (local.z < nearClip) return false;
  float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
  float t = std::tan(fieldOfView * platform::Mathf::Deg2Rad * 0.5f);
  float x = local.x / (local.z * t * aspect);
  float y = local.y / (local.z * t);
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
  return camera;
}

ViewCamera ViewCamera::Framing(const platform::physics::Aabb& bounds, float aspect) {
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
