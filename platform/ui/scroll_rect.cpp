#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/engine/time.h"

namespace platform::ui {

namespace {
float RubberDelta(float overStretching, float viewSize) {
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}
}  // namespace

RectTransform& ScrollRect::View() const {
  if (auto* v = viewport.Get()) return *v;
  return static_cast<RectTransform&>(GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  ui::Rect r = View().GetRect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  RectTransform& view = View();
  auto corners = c->WorldCorners();
  Vector2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
  for (auto& w : corners) {
    Vector3 l = view.InverseTransformPoint(w);
    mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
    mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
  }
  // Content smaller than the view counts as view-sized, around its pivot.
  Bounds viewBounds = ViewBounds();
  Vector2 size = mx - mn, centre = (mn + mx) * 0.5f, pivot = c->Pivot();
  Vector2 excess = viewBounds.Size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (AxisValue(excess, axis) > 0) {
      SetAxisValue(centre, axis, AxisValue(centre, axis) - AxisValue(excess, axis) * (AxisValue(pivot, axis) - 0.5f));
      SetAxisValue(size, axis, AxisValue(viewBounds.Size(), axis));
    }
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), b = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    float mn = AxisValue(b.min, axis) + AxisValue(delta, axis), mx = AxisValue(b.max, axis) + AxisValue(delta, axis);
    float maxOffset = AxisValue(view.max, axis) - mx, minOffset = AxisValue(view.min, axis) - mn;
    if (minOffset < -0.001f) SetAxisValue(offset, axis, minOffset);
    else if (maxOffset > 0.001f) SetAxisValue(offset, axis, maxOffset);
  }
  return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view = ViewBounds(), b = ContentBounds();
  float contentSize = AxisValue(b.Size(), axis), viewSize = AxisValue(view.Size(), axis);
  if (contentSize <= viewSize) return AxisValue(view.min, axis) > AxisValue(b.min, axis) ? 1.0f : 0.0f;
  return (AxisValue(view.min, axis) - AxisValue(b.min, axis)) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  float hidden = AxisValue(b.Size(), axis) - AxisValue(view.Size(), axis);
  float targetMin = AxisValue(view.min, axis) - value * hidden;
  Vector2 pos = c->AnchoredPosition();
  float next = AxisValue(pos, axis) + targetMin - AxisValue(b.min, axis);
  if (std::fabs(next - AxisValue(pos, axis)) > 0.01f) {
    SetAxisValue(pos, axis, next);
    c->SetAnchoredPosition(pos);
    velocity_ = {};
  }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 current = c->AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  pointerStartLocal_ = View().ScreenPointToLocal(data.position);
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  Vector2 local = View().ScreenPointToLocal(data.position);
  Vector2 position = contentStart_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vector2 viewSize = ViewBounds().Size();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  Vector2 delta = data.scrollDelta;
  delta.y *= -1;
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float v = AxisValue(velocity_, axis);
      if (movementType == MovementType::Elastic && AxisValue(offset, axis) != 0) {
        float p = AxisValue(position, axis);
        SetAxisValue(position, axis, SmoothDamp(p, p + AxisValue(offset, axis), v, elasticity, dt));
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        SetAxisValue(position, axis, AxisValue(position, axis) + v * dt);
      } else {
        v = 0;
      }
      SetAxisValue(velocity_, axis, v);
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 fresh = (c->AnchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
  }
  Bounds view = ViewBounds(), content_ = ContentBounds();
  if (!hasPrev_ || view != prevView_ || content_ != prevContent_ || c->AnchoredPosition() != prevPosition_) {
    if (hasPrev_) onValueChanged.Invoke(NormalizedPosition());
    prevView_ = view;
    prevContent_ = content_;
    prevPosition_ = c->AnchoredPosition();
    hasPrev_ = true;
  }
}

}  // namespace platform::ui
