#pragma once

#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

// A control that can be switched off, directly or by a canvas group above it.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;

  // Own switch, the canvas groups above, and active and enabled.
  bool IsInteractable() const;
  RectTransform& Rect() const { return static_cast<RectTransform&>(GetTransform()); }
};

// Clicks while interactable; a press held for longClickTime (unscaled) raises the long click
// instead, when it has listeners.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // Editor-wired event lists can replace this type; code uses Add, Remove, Invoke and Clear.
  using ButtonClickedEvent = CallbackList<>;
  ButtonClickedEvent onClick;
  ButtonClickedEvent onLongClick;
  float longClickTime = 0.5f;

  bool IsPressed() const { return pressed_; }
  // A click from code (only while interactable).
  void Click();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void Update() override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
  bool longFired_ = false;
  float held_ = 0;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  CallbackList<bool> onValueChanged;
  // Shown while on.
  Ref<Graphic> graphic;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& data) override;

 private:
  void UpdateGraphic();
  bool isOn_ = false;
};

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  CallbackList<float> onValueChanged;
  Direction direction = Direction::LeftToRight;

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  float Value() const { return value_; }
  float NormalizedValue() const;
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(min_, max_, v)); }

  // Its right (or top) anchor follows the value; a handle's anchors sit at the value.
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);
  RectTransform* FillRect() const { return fillRect_.Get(); }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Ref<RectTransform> fillRect_, handleRect_;
};

}  // namespace platform::ui
