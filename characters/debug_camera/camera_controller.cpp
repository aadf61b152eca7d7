/*
 * Orbits a camera around a focus point by making it the child of a pivot object. Start sets up the
 * pivot, and Update then turns mouse movement into moves or turns of that pivot, which carry the
 * camera along. The wheel instead changes the camera's own distance from the focus.
 */
#include "characters/debug_camera/camera_controller.h"

#include "platform/input/input_system.h"
#include "platform/ui/screen.h"

namespace CameraController {

using platform::Vector2;
using platform::Vector3;
using platform::input::Input;
using platform::input::KeyCode;

void CameraController::Start() {
  auto& camera = GetTransform();
  if (!focusObj) {
    auto& made = platform::GameObject::Create("CameraFocusObject");
    made.GetTransform().SetPosition(focus);
    // The pivot faces the camera, so its right is the camera's left, and tracking makes the scene
    // follow the mouse.
    made.GetTransform().LookAt(camera.Position());
    focusObj.Reset(&made);
  }
  camera.SetParent(&focusObj->GetTransform(), true);
  camera.LookAt(focus);
}

void CameraController::Dolly(float delta) {
  auto& camera = GetTransform();
  // At distance 10, a wheel delta of 0.1 gives 11 and -0.1 gives 9.
  Vector3 offset = (camera.Position() - focus) * (1 + delta);
  // Never onto the focus itself: the orbit would lose its direction.
  if (offset.Magnitude() > kMinDollyDistance) camera.SetPosition(focus + offset);
}

void CameraController::Update() {
  float wheel = Input::MouseScrollDelta().y;
  if (wheel != 0) Dolly(wheel);
  // A press restarts the drag from the current position, so its first frame has no movement.
  for (int button = 0; button < 3; ++button)
    if (Input::GetMouseButtonDown(button)) oldPos = Input::MousePosition();
  Vector2 now = Input::MousePosition();
  Vector2 delta = now - oldPos;
  if (delta.Magnitude() > 0.00001f && focusObj) {
    bool alt = Input::GetKey(KeyCode::LeftAlt);
    bool command = Input::GetKey(KeyCode::LeftCommand);
    bool left = Input::GetMouseButton(0);
    auto& pivot = focusObj->GetTransform();
    // Tested before tumbling, because Alt with the left button alone would match that branch as
    // well. A mouse delta of 50 moves the pivot by 0.5.
    if ((left && alt && command) || Input::GetMouseButton(2)) {
      pivot.SetPosition(pivot.Position() + pivot.Right() * (delta.x / 100) + pivot.Up() * (-delta.y / 100));
      // Keeps the wheel measuring from the moved pivot.
      focus = pivot.Position();
    } else if ((left && alt) || Input::GetMouseButton(1)) {
      pivot.SetLocalEulerAngles(pivot.LocalEulerAngles() + Vector3{delta.y, delta.x, 0});
    }
  }
  oldPos = now;
}

void CameraController::OnDebugGui() {
  // Cleared before the check, so a hidden window leaves no old boxes behind.
  _gui.clear();
  if (!showInstWindow) return;
  float width = static_cast<float>(platform::ui::Screen::Width());
  float height = static_cast<float>(platform::ui::Screen::Height());
  _gui.push_back({{width - 210, height - 100, 200, 90}, "Camera Operations"});
  _gui.push_back({{width - 200, height - 80, 200, 30}, "RMB / Alt+LMB: Tumble"});
  _gui.push_back({{width - 200, height - 60, 200, 30}, "MMB / Alt+Cmd+LMB: Track"});
  _gui.push_back({{width - 200, height - 40, 200, 30}, "Wheel / 2 Fingers Swipe: Dolly"});
}

}  // namespace CameraController
