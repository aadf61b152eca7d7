#pragma once

#include <SDL.h>

#include <vector>

#include "platform/input/input_device.h"
#include "platform/input/key_code.h"

namespace ascendo::window {

// What one window event means to the game.
struct MappedEvent {
  enum class Signal { None, Quit, Background, Foreground, Resize };
  std::vector<platform::input::InputEvent> input;
  Signal signal = Signal::None;
  int width = 0;  // new window size in points, with Resize
  int height = 0;
};

// Turns SDL window events into the phone's input: the left mouse button is finger 0 (press,
// drag, release), the right and middle buttons stay mouse buttons, the wheel scrolls, keys map
// to key codes (the input system derives the joystick axes, jump and back from them).
// Minimising or losing focus sends the game to the background once; coming back once.
class SdlEventMapper {
 public:
  // Window size in points and the drawable's pixels per point; positions come out in screen
  // pixels from the bottom-left corner.
  void SetWindow(int heightPoints, float pixelsPerPoint);
  MappedEvent Map(const SDL_Event& event);
  bool InBackground() const { return minimised_ || !focused_; }
  bool Minimised() const { return minimised_; }

 private:
  platform::Vector2 ToScreen(int x, int y) const;
  MappedEvent::Signal Foreground(bool minimised, bool focused);

  int heightPoints_ = 0;
  float pixelsPerPoint_ = 1;
  bool fingerDown_ = false;
  platform::Vector2 lastPointer_{};
  std::vector<platform::input::KeyCode> keysHeld_;
  bool minimised_ = false;
  bool focused_ = true;
};

// The key code for a physical key; None for keys the game does not know.
platform::input::KeyCode KeyFromScancode(SDL_Scancode scancode);

}  // namespace ascendo::window
