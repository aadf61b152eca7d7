/*
 * Turns pointer events and frame updates into clicks, long clicks, toggle flips and slider values.
 * Input is dropped while IsInteractable is false. A button press arms a timer that Update
 * advances; if the long click fires, the click that follows is swallowed. Toggle and slider
 * changes reach one setter each, which drops an unchanged value, stores the new one, refreshes the
 * visuals and then notifies.
 */
#include "platform/ui/selectable.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"

namespace platform::ui {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  longFired_ = false;
  held_ = 0;
}

// longFired_ stays set here so that a click delivered after the release can still be swallowed.
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
  if (longFired_) {
    longFired_ = false;  // the hold was the click
    return;
  }
  Click();
}

void Button::Update() {
  // Without long-click listeners the timer never runs, so a long press still ends as an ordinary
  // click.
  if (!pressed_ || longFired_ || onLongClick.Count() == 0) return;
  // Losing interactability cancels the hold for good; regaining it needs a new press.
  if (!IsInteractable()) {
    pressed_ = false;
    return;
  }
  held_ += Time::UnscaledDeltaTime();
  if (held_ >= longClickTime) {
    longFired_ = true;
    onLongClick.Invoke();
  }
}

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  UpdateGraphic();
  // Raised last, so listeners read the new state.
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

float Slider::Clamp(float v) const {
  // The bounds may be reversed: min 10 and max 0 still clamp to 0..10.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::NormalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0;
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Set returns early when the value survives the clamp, yet its position has moved: 5 in 0..10
  // sits at 0.5, in 0..20 at 0.25.
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float clamped = Clamp(v);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float n = NormalizedValue();
  if (auto* fill = fillRect_.Get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1.
    if (reversed) SetAxisValue(amin, axis, 1 - n);
    else SetAxisValue(amax, axis, n);
    fill->SetAnchors(amin, amax);
  }
  if (auto* handle = handleRect_.Get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    float at = reversed ? 1 - n : n;
    SetAxisValue(amin, axis, at);
    SetAxisValue(amax, axis, at);
    handle->SetAnchors(amin, amax);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The fill's parent is measured because the fill itself shrinks with the value.
  RectTransform* area = fillRect_ && fillRect_->ParentRect() ? fillRect_->ParentRect() : &Rect();
  ui::Rect r = area->GetRect();
  Vector2 local = area->ScreenPointToLocal(screen);
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  float size = AxisValue(r.Size(), axis);
  if (size <= 0) return;
  // On a 200-wide area a pointer 50 from the left gives 0.25, or 0.75 for RightToLeft.
  float t = Mathf::Clamp01((AxisValue(local, axis) - AxisValue(r.Min(), axis)) / size);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}
void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace platform::ui
