/*
 * Holds the settings and state of a draggable stick whose axis choice limits both the knob's
 * movement and the axes written. The axis names are read at registration and again at each write,
 * so a name changed later is not registered by this component.
 */
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/ui/event_system.h"

// The on-screen stick: dragging the knob sets two virtual axes, each in -1..1.
class PelornJoystick : public platform::Behaviour,
                       public platform::ui::IPointerDownHandler,
                       public platform::ui::IPointerUpHandler,
                       public platform::ui::IDragHandler {
 public:
  enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

  // Radius of the knob's travel and divisor for the axis values: an offset of 50 out of 100 reads
  // 0.5. With 0 the knob stays at rest and the axes get 0.
  int MovementRange = 100;
  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";

  void Start() override;
  void OnPointerDown(platform::ui::PointerEventData& data) override;
  void OnDrag(platform::ui::PointerEventData& data) override;
  void OnPointerUp(platform::ui::PointerEventData& data) override;
  void ResetPosition();

  platform::Vector2 Centre() const { return _startPos; }
  bool AxesRegistered() const { return _registered; }

 private:
  platform::Routine RegisterAxesNextFrame();
  void UpdateVirtualAxes(platform::Vector2 value);
  // Written as "not the other one", so Both satisfies UseX and UseY alike.
  bool UseX() const { return axesToUse != AxisOption::OnlyVertical; }
  bool UseY() const { return axesToUse != AxisOption::OnlyHorizontal; }

  // Drag offsets are measured from here, not from the knob's current place, so they do not add up.
  platform::Vector2 _startPos{};
  bool _registered = false;
};
