#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "platform/render/render_system.h"

namespace platform::render {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vector3::Zero();
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < PositionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  return useWorldSpace ? p : GetTransform().TransformPoint(p);
}

bool LineRenderer::LocalBounds(Bounds& out) const {
  if (positions_.empty()) return false;
  out = {positions_.front(), Vector3::Zero()};
  for (const auto& p : positions_) out.Encapsulate(p);
  return true;
}

bool LineRenderer::WorldBounds(Bounds& out) const {
  if (!useWorldSpace) return false;
  if (!LocalBounds(out)) out = {GetTransform().Position(), Vector3::Zero()};
  return true;
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vector3::Zero();
  return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Sample(double now) {
  std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
  if (!emitting) return;
  Vector3 here = GetTransform().Position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

bool TrailRenderer::WorldBounds(Bounds& out) const {
  out = {GetTransform().Position(), Vector3::Zero()};
  for (const auto& p : points_) out.Encapsulate(p.position);
  return true;
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  RenderSystem::Current().Trails().Add(this);
}

void TrailRenderer::OnDisable() {
  Renderer::OnDisable();
  if (auto* system = RenderSystem::Find()) system->Trails().Remove(this);
}

}  // namespace platform::render
