/*
 * Turns a held pointer's movement into values on two named input axes. Start registers the axes
 * that don't exist yet, and a press records which pointer to follow and where it began. While
 * pressed, Update measures the step since the previous frame; release writes zeros.
 */
#include "characters/input/move_camera.h"

#include "platform/engine/game_object.h"
#include "platform/input/input_system.h"

namespace input = platform::input;
using platform::Vector2;

void MoveCamera::Start() {
  auto& system = input::Input::System();
  for (const std::string* name : {&cameraAxisX, &cameraAxisY}) {
    if (system.HasAxis(*name)) continue;
    input::AxisDefinition axis;
    axis.name = *name;
    axis.source = input::AxisSource::External;
    system.RegisterAxis(axis);
  }
  ShowPointer(false);
  Sensitivity_X = 1;
  Sensitivity_Y = 1;
}

void MoveCamera::OnPointerDown(platform::ui::PointerEventData& data) {
  if (auto* pointer = touchPointer.Get()) {
    pointer->SetPosition({data.position.x, data.position.y, 0});
    ShowPointer(true);
  }
  isPressed = true;
  currentPointerID = data.pointerId;
  previoustouchPosition = data.position;
}

void MoveCamera::Update() {
  if (!isPressed) return;
  Vector2 position = previoustouchPosition;
  // Negative pointer ids are read from the mouse, the others from the touch list.
  if (currentPointerID < 0) {
    position = input::Input::MousePosition();
  } else {
    // By finger id: the touch list's order changes when another finger lifts. A finger not in
    // the list this frame gives no movement.
    for (const auto& touch : input::Input::System().Touches()) {
      if (touch.fingerId == currentPointerID) {
        position = touch.position;
        break;
      }
    }
  }
  touchDirection = position - previoustouchPosition;
  if (auto* pointer = touchPointer.Get()) pointer->SetPosition({position.x, position.y, 0});
  // The next step is measured from here, not from the press point. A finger going from x 800 to
  // 810 at sensitivities 0.5 and 1 gives 5, then 0 if it rests.
  previoustouchPosition = position;
  SetAxes(touchDirection.x * _sensitivityX * Sensitivity_X, touchDirection.y * _sensitivityY * Sensitivity_Y);
}

void MoveCamera::OnPointerUp(platform::ui::PointerEventData&) {
  ShowPointer(false);
  isPressed = false;
  touchDirection = {};
  // Update returns early once isPressed is false, so without this the last step would stay on the
  // axes.
  SetAxes(0, 0);
}

void MoveCamera::SetAxes(float x, float y) {
  auto& system = input::Input::System();
  if (system.HasAxis(cameraAxisX)) system.SetAxis(cameraAxisX, x);
  if (system.HasAxis(cameraAxisY)) system.SetAxis(cameraAxisY, y);
}

void MoveCamera::ShowPointer(bool show) {
  if (auto* pointer = touchPointer.Get()) pointer->GetGameObject().SetActive(show);
}
