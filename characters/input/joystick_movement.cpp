/*
 * Moves the stick's root to the pressed point and forwards presses and drags to the kit stick.
 * Start records the root's resting position. Drag end, pointer up and disabling all go through
 * ResetStick, which restores it.
 */
#include "characters/input/joystick_movement.h"

#include "platform/ui/rect_transform.h"
#include "services/analytics/analytics_manager.h"

namespace Dev::Scripts {

void JoystickMovement::Start() {
  if (auto* root = _joystick.Get()) _defaultPos = root->LocalPosition();
  _started = true;
  if (auto* analytics = Kordel::Script::Analytics::AnalyticsManager::Instance()) analytics->TrackOnMove(this);
}

void JoystickMovement::OnDisable() { ResetStick(); }

void JoystickMovement::OnPointerDown(platform::ui::PointerEventData& data) {
  if (auto* root = _joystick.Get()) {
    platform::Vector2 local = data.position;
    // The root is placed in its parent's space, so the screen point is converted; under a parent
    // that is no RectTransform it is used unchanged.
    if (auto* parent = dynamic_cast<platform::ui::RectTransform*>(root->Parent()))
      local = parent->ScreenPointToLocal(data.position);
    root->SetLocalPosition({local.x, local.y, 0});
  }
  if (auto* stick = _onScreenStick.Get()) stick->OnPointerDown(data);
}

void JoystickMovement::OnBeginDrag(platform::ui::PointerEventData&) { _onMove.Invoke(); }

void JoystickMovement::OnDrag(platform::ui::PointerEventData& data) {
  if (auto* stick = _onScreenStick.Get()) stick->OnDrag(data);
}

void JoystickMovement::OnEndDrag(platform::ui::PointerEventData&) { ResetStick(); }

void JoystickMovement::OnPointerUp(platform::ui::PointerEventData&) { ResetStick(); }

void JoystickMovement::ResetStick() {
  if (auto* stick = _onScreenStick.Get()) stick->ResetPosition();
  // Before Start, _defaultPos is still zero, and an early disable would move the root there.
  if (auto* root = _joystick.Get(); root && _started) root->SetLocalPosition(_defaultPos);
}

}  // namespace Dev::Scripts
