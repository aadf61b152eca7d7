#pragma once

#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

// Moves a content rectangle inside a viewport by dragging, scrolling or from code.
// Normalised positions: 0 shows the left (bottom) end of the content, 1 the right (top) end.
// Content is expected to be a direct child of the viewport, unscaled.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  CallbackList<Vector2> onValueChanged;

  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  Vector2 NormalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }
  void SetNormalizedPosition(Vector2 v) {
    SetNormalizedOnAxis(v.x, 0);
    SetNormalizedOnAxis(v.y, 1);
  }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min{}, max{};
    Vector2 Size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform& View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);
  void SetContentAnchoredPosition(Vector2 position);

  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 pointerStartLocal_{};
  Vector2 contentStart_{};
  Vector2 prevPosition_{};
  Bounds prevView_{}, prevContent_{};
  bool hasPrev_ = false;
};

}  // namespace platform::ui
