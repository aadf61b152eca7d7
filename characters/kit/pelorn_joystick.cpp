/*
 * Turns a drag of the knob into an offset from its rest position, held within a circle, and
 * publishes that offset divided by the range on named virtual axes. Start records the rest
 * position at once but registers the axes a frame later; until then a drag still moves the knob,
 * and a write to an axis the input system does not know is skipped. Releasing the pointer sends
 * knob and axes back to rest together.
 */
#include "characters/kit/pelorn_joystick.h"

#include <cmath>

#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"

using platform::Vector2;
using platform::Vector3;
namespace input = platform::input;

void PelornJoystick::Start() {
  Vector3 local = GetTransform().LocalPosition();
  _startPos = {local.x, local.y};
  StartRoutine(RegisterAxesNextFrame());
}

platform::Routine PelornJoystick::RegisterAxesNextFrame() {
  // The canvas has laid out by then.
  co_await platform::NextFrame{};
  auto& system = input::Input::System();
  for (const std::string* name : {&horizontalAxisName, &verticalAxisName}) {
    if (system.HasAxis(*name)) continue;  // reuse an axis of that name
    input::AxisDefinition axis;
    axis.name = *name;
    axis.source = input::AxisSource::External;
    system.RegisterAxis(axis);
  }
  _registered = true;
}

void PelornJoystick::UpdateVirtualAxes(Vector2 value) {
  auto& system = input::Input::System();
  if (UseX() && system.HasAxis(horizontalAxisName)) system.SetAxis(horizontalAxisName, value.x);
  if (UseY() && system.HasAxis(verticalAxisName)) system.SetAxis(verticalAxisName, value.y);
}

void PelornJoystick::OnPointerDown(platform::ui::PointerEventData&) {}

void PelornJoystick::OnDrag(platform::ui::PointerEventData& data) {
  auto* parent = dynamic_cast<platform::ui::RectTransform*>(GetTransform().Parent());
  Vector2 local = data.position;
  // The rest position is in the parent's space, so the pointer is brought there before
  // subtracting. Without a RectTransform parent the screen position is used as it is.
  if (parent) local = parent->ScreenPointToLocal(data.position);
  Vector2 offset{0, 0};
  // Truncation moves the knob in whole units: 12.7 gives 12 and -12.7 gives -12.
  if (UseX()) offset.x = std::trunc(local.x - _startPos.x);
  if (UseY()) offset.y = std::trunc(local.y - _startPos.y);
  float range = static_cast<float>(MovementRange);
  float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // Pulls the offset back onto the circle without turning it: with range 100, (120, 160) has
  // length 200 and becomes (60, 80), so the axes read 0.6 and 0.8.
  if (length > range && length > 0) offset = {offset.x * range / length, offset.y * range / length};
  Vector3 z = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({_startPos.x + offset.x, _startPos.y + offset.y, z.z});
  UpdateVirtualAxes(range > 0 ? Vector2{offset.x / range, offset.y / range} : Vector2{0, 0});
}

void PelornJoystick::OnPointerUp(platform::ui::PointerEventData&) { ResetPosition(); }

void PelornJoystick::ResetPosition() {
  Vector3 z = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({_startPos.x, _startPos.y, z.z});
  UpdateVirtualAxes({0, 0});
}
