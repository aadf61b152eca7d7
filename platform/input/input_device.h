#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace platform::input {

// One raw change reported by a device. Positions are screen pixels, origin bottom-left.
struct InputEvent {
  enum class Kind {
    TouchDown,    // finger touches at position
    TouchMove,    // finger moves to position
    TouchUp,      // finger leaves at position
    MouseMove,    // cursor moves to position
    MouseButton,  // button goes down (pressed) or up
    Scroll,       // wheel delta (x, y)
    Key,          // key goes down (pressed) or up
    Axis,         // a virtual axis value set by the device
    Button,       // a virtual button held (pressed) or let go
  };
  Kind kind = Kind::MouseMove;
  int id = 0;  // finger id, or mouse button 0-2
  Vector2 position{};
  bool pressed = false;
  KeyCode key = KeyCode::None;
  std::string name;  // axis or button name
  float value = 0;
};

// A source of input events. The input system drains every device at the start of each frame,
// so what a device reports between two frames is seen by the next one.
class IInputDevice {
 public:
  virtual ~IInputDevice() = default;
  virtual void Drain(std::vector<InputEvent>& out) = 0;
};

// A device that reports what it was told, in order. Tests script it; the desktop window pushes
// its translated window events into one.
class QueuedInputDevice : public IInputDevice {
 public:
  void Push(InputEvent event) { queue_.push_back(std::move(event)); }
  void Drain(std::vector<InputEvent>& out) override;

  // Touch-style pointer at a screen point.
  void Press(Vector2 position, int finger = 0);
  void Move(Vector2 position, int finger = 0);
  void Release(Vector2 position, int finger = 0);
  // Mouse.
  void MouseMove(Vector2 position);
  void MouseDown(int button = 0);
  void MouseUp(int button = 0);
  void Scroll(Vector2 delta);
  // Keyboard and virtual controls.
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void SetAxis(std::string name, float value);
  void SetButton(std::string name, bool held);

  bool Empty() const { return queue_.empty(); }

 private:
  std::vector<InputEvent> queue_;
};

using ScriptedInputDevice = QueuedInputDevice;

}  // namespace platform::input
