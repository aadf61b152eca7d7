#include "platform/input/input_device.h"

#include <array>
#include <utility>

namespace platform::input {

void QueuedInputDevice::Drain(std::vector<InputEvent>& out) {
  for (auto& e : queue_) out.push_back(std::move(e));
  queue_.clear();
}

namespace {
InputEvent Pointer(InputEvent::Kind kind, Vector2 position, int id) {
  InputEvent e;
  e.kind = kind;
  e.position = position;
  e.id = id;
  return e;
}
}  // namespace

void QueuedInputDevice::Press(Vector2 p, int finger) { Push(Pointer(InputEvent::Kind::TouchDown, p, finger)); }
void QueuedInputDevice::Move(Vector2 p, int finger) { Push(Pointer(InputEvent::Kind::TouchMove, p, finger)); }
void QueuedInputDevice::Release(Vector2 p, int finger) { Push(Pointer(InputEvent::Kind::TouchUp, p, finger)); }
void QueuedInputDevice::MouseMove(Vector2 p) { Push(Pointer(InputEvent::Kind::MouseMove, p, 0)); }
void QueuedInputDevice::MouseDown(int button) {
  auto e = Pointer(InputEvent::Kind::MouseButton, {}, button);
  e.pressed = true;
  Push(e);
}
void QueuedInputDevice::MouseUp(int button) { Push(Pointer(InputEvent::Kind::MouseButton, {}, button)); }
void QueuedInputDevice::Scroll(Vector2 delta) { Push(Pointer(InputEvent::Kind::Scroll, delta, 0)); }
void QueuedInputDevice::KeyDown(KeyCode key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.pressed = true;
  Push(e);
}
void QueuedInputDevice::KeyUp(KeyCode key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  Push(e);
}
void QueuedInputDevice::SetAxis(std::string name, float value) {
  InputEvent e;
  e.kind = InputEvent::Kind::Axis;
  e.name = std::move(name);
  e.value = value;
  Push(std::move(e));
}
void QueuedInputDevice::SetButton(std::string name, bool held) {
  InputEvent e;
  e.kind = InputEvent::Kind::Button;
  e.name = std::move(name);
  e.pressed = held;
  Push(std::move(e));
}

std::string_view KeyName(KeyCode key) {
  static constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> names = {
      "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
      "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
      "Alpha7", "Alpha8", "Alpha9", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space", "Return",
      "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
      "RightAlt", "LeftCommand", "RightCommand", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
      "F11", "F12"};
  auto i = static_cast<std::size_t>(key);
  return i < names.size() ? names[i] : "None";
}

}  // namespace platform::input
