#include "platform/ui/rect_transform.h"

#include "platform/content/type_registry.h"

#include "platform/engine/game_object.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

RectTransform* RectTransform::ParentRect() const {
  Transform* p = Parent();
  return p && p->IsRect() ? static_cast<RectTransform*>(p) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  RectTransform* p = ParentRect();
  return p ? p->GetRect().Size() : Vector2{};
}

Rect RectTransform::GetRect() const {
  Vector2 parent = ParentSize();
  Vector2 size{parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  SyncLocalPosition();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Changed();
}
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - OffsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2{1 - pivot_.x, 1 - pivot_.y});
  Changed();
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - OffsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Changed();
}
void RectTransform::SetStretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = Vector2::Scale(Vector2{}, pivot_);
  sizeDelta_ = {};
  SetLocalScale({1, 1, 1});
  Changed();
}
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 parent = ParentSize();
  SetAxisValue(sizeDelta_, axis, size - AxisValue(parent, axis) * (AxisValue(anchorMax_, axis) - AxisValue(anchorMin_, axis)));
  Changed();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  Rect r = GetRect();
  return {TransformPoint(Vector3{r.x, r.y, 0}), TransformPoint(Vector3{r.x, r.YMax(), 0}),
          TransformPoint(Vector3{r.XMax(), r.YMax(), 0}), TransformPoint(Vector3{r.XMax(), r.y, 0})};
}

Rect RectTransform::WorldRect() const {
  auto c = WorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const auto& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
  Vector3 local = InverseTransformPoint(Vector3{screenPoint.x, screenPoint.y, Position().z});
  return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  return GetRect().Contains(ScreenPointToLocal(screenPoint));
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = ParentRect();
  if (!p) return {};
  Rect pr = p->GetRect();
  Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return pr.Min() + Vector2::Scale(pr.Size(), anchor);
}

void RectTransform::SyncLocalPosition() {
  Vector2 target = AnchorReference() + anchoredPosition_;
  lastSynced_ = target;
  Vector3 local = LocalPosition();
  if (local.x == target.x && local.y == target.y) return;
  syncing_ = true;
  SetLocalPosition({target.x, target.y, local.z});
  syncing_ = false;
}

void RectTransform::SyncSubtree() {
  SyncLocalPosition();
  for (Transform* child : Children())
    if (child->IsRect()) static_cast<RectTransform*>(child)->SyncSubtree();
}

void RectTransform::Changed() { SyncSubtree(); }

void RectTransform::OnPoseChanged() {
  if (syncing_) return;
  Vector3 local = LocalPosition();
  if (local.x != lastSynced_.x || local.y != lastSynced_.y) {
    // Moved through the transform: the anchored position follows.
    anchoredPosition_ = Vector2{local.x, local.y} - AnchorReference();
    lastSynced_ = {local.x, local.y};
  }
}

void RectTransform::OnParentChanged() {
  if (syncing_) return;
  SyncSubtree();
}

void ForceRebuildLayout(RectTransform& rect) {
  UISystem::Get().RebuildLayout(&rect.Root());
}

}  // namespace platform::ui

namespace platform::ui {

void RectTransform::RegisterContentType() {
  if (TypeRegistry::IsRegistered<RectTransform>()) return;
  TypeRegistry::Transform<RectTransform>("Platform.UI.RectTransform")
      .Base<platform::Transform>()
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace platform::ui
