#pragma once

namespace Kordel::Script::UI {

// The move hint shown over the HUD (the screens layer implements it).
class IInputTutorial {
 public:
  virtual ~IInputTutorial() = default;
  virtual void ShowTutor() = 0;
  virtual void BlockTutorial(bool block) = 0;
};

// The in-climb HUD as the player manager drives it: the on-screen stick shown for the player on
// foot and hidden for the car (the HUD's controller implements it).
class IJoystickHud {
 public:
  virtual ~IJoystickHud() = default;
  virtual void EnableJoystick(bool isEnable) = 0;
};

}  // namespace Kordel::Script::UI
