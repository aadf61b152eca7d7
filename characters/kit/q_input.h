#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform::input {
class InputSystem;
}

namespace Pelorn::qCharacterController {

enum class InputDevice { MouseKeyboard = 0, Joystick = 1, Mobile = 2 };

// The scene's input-device manager: tells which device the player is using now.
class qInput : public platform::Behaviour {
 public:
  static constexpr const char* kObjectName = "qInputType";
  InputDevice inputDevice = InputDevice::MouseKeyboard;

  // The scene's manager, found on first use and cached; made on a new object "qInputType"
  // when none exists.
  static qInput* instance();

  void Update() override;

 private:
  static platform::Ref<qInput>& Cached();
};

// A named binding read on the current device: the keyboard name, the gamepad name or the
// touch name (virtual axes and buttons of the input system).
class GenericInput {
 public:
  std::string keyboard;
  std::string joystick;
  std::string mobile;

  GenericInput() = default;
  GenericInput(std::string keyboardName, std::string joystickName, std::string mobileName)
      : keyboard(std::move(keyboardName)), joystick(std::move(joystickName)), mobile(std::move(mobileName)) {}

  // The name on the current device.
  const std::string& Name() const;
  // 0 for a name the input system does not know.
  float GetAxis() const;
  float GetAxisRaw() const;
  bool GetButton() const;
  bool GetButtonDown() const;
  bool GetButtonUp() const;

 private:
  bool Button(bool (platform::input::InputSystem::*read)(std::string_view) const) const;
};

}  // namespace Pelorn::qCharacterController
