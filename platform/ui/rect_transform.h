#pragma once

#include <algorithm>
#include <array>

#include "platform/engine/transform.h"
#include "platform/ui/rect.h"

namespace platform::ui {

// The transform of a UI node: a rectangle placed by anchors in its parent's rectangle.
// Own fields take effect at once (rect and local position follow); what layout groups, fitters
// and canvas scalers drive is applied in the layout pass (after LateUpdate) or on
// ForceRebuildLayout. Local position, rotation and scale are those of Transform: writing the
// local position moves the anchored position to match.
class RectTransform : public Transform {
 public:
  bool IsRect() const override { return true; }
  // A node made under a parent takes its place in the parent's rectangle at once.
  void Awake() override { SyncLocalPosition(); }

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetSizeDelta(Vector2 value);
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Anchors (0, 0)-(1, 1), offsets zero, scale one: fills the parent.
  void SetStretch();
  // Sets the size along one axis (0 x, 1 y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in local space, relative to the pivot.
  Rect GetRect() const;
  float Width() const { return GetRect().width; }
  float Height() const { return GetRect().height; }
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vector3, 4> WorldCorners() const;
  // The world corners' bounding rectangle in the xy plane (screen pixels under an overlay canvas).
  Rect WorldRect() const;

  // Screen point to a point in this rectangle's local space (overlay canvases: no camera).
  Vector2 ScreenPointToLocal(Vector2 screenPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // Local point of this rectangle to world space and back.
  Vector3 LocalToWorld(Vector2 local) const { return TransformPoint(Vector3(local)); }

  RectTransform* ParentRect() const;
  Vector2 ParentSize() const;

  // Puts the local position where anchors and anchored position say, for this node and below.
  void SyncSubtree();

  // Registers "Platform.UI.RectTransform" with its layout fields (anchorMin, anchorMax, pivot,
  // anchoredPosition, sizeDelta), read before Awake, which places the node. Once only.
  static void RegisterContentType();

 protected:
  void OnPoseChanged() override;
  void OnParentChanged() override;

 private:
  Vector2 AnchorReference() const;
  void SyncLocalPosition();
  void Changed();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector2 lastSynced_{};
  bool syncing_ = false;
};

inline float AxisValue(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void SetAxisValue(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Computes the layout of the whole UI tree that holds rect, at once.
void ForceRebuildLayout(RectTransform& rect);

}  // namespace platform::ui
