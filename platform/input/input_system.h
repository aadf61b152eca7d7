#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_device.h"
#include "platform/input/key_code.h"

namespace platform::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
  // Both can be set when a tap starts and ends between two frames.
  bool downThisFrame = false;
  bool upThisFrame = false;
  Vector2 pressPosition{};
};

// One pointer as the UI event system sees it: a finger (id >= 0) or the left mouse button (-1).
struct PointerSample {
  int pointerId = -1;
  Vector2 position{};
  Vector2 delta{};
  bool held = false;
  bool downThisFrame = false;
  bool upThisFrame = false;
  Vector2 pressPosition{};  // where a press of this frame started
};

struct PrimaryPointer {
  Vector2 position{};
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  bool isTouch = false;
};

// How a virtual axis gets its value.
enum class AxisSource { Keys, MouseX, MouseY, MouseScroll, External };

struct AxisDefinition {
  std::string name;
  AxisSource source = AxisSource::Keys;
  KeyCode positiveKey = KeyCode::None;
  KeyCode negativeKey = KeyCode::None;
  KeyCode altPositiveKey = KeyCode::None;
  KeyCode altNegativeKey = KeyCode::None;
  float sensitivity = 3;  // units per second toward the key target; multiplier for the mouse
  float gravity = 3;      // units per second back to rest
  float dead = 0.001f;
  bool snap = true;  // a reversed key jumps through zero
  bool invert = false;
};

struct ButtonDefinition {
  std::string name;
  KeyCode key = KeyCode::None;
  KeyCode altKey = KeyCode::None;
  int mouseButton = -1;
};

// Input state sampled at the start of each frame (Phase::Input) from the registered devices.
// An engine subsystem: `engine.Subsystem<InputSystem>()`, or the `Input` facade.
class InputSystem : public EngineSubsystem {
 public:
  explicit InputSystem(Engine& engine);

  // The built-in queued device: tests script it, the desktop window feeds it.
  QueuedInputDevice& Device() { return device_; }
  void AddDevice(IInputDevice& device);
  void RemoveDevice(IInputDevice& device);

  // Keys.
  bool GetKey(KeyCode key) const { return keys_[Index(key)].held; }
  bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(KeyCode key) const { return keys_[Index(key)].up; }
  bool AnyKey() const;

  // Mouse.
  Vector2 MousePosition() const { return mousePosition_; }
  Vector2 MouseDelta() const { return mouseDelta_; }
  Vector2 MouseScrollDelta() const { return scrollDelta_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  // Touches of this frame, including those that ended in it.
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  PrimaryPointer Primary() const;
  std::vector<PointerSample> Pointers() const;

  // Virtual axes and buttons. Registering a known name returns the existing entry unchanged.
  void RegisterAxis(AxisDefinition definition);
  void RegisterButton(ButtonDefinition definition);
  bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }
  bool HasButton(std::string_view name) const { return FindButton(name) != nullptr; }
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  // A value from code (an on-screen stick), added to what keys or the mouse give, until changed.
  void SetAxis(std::string_view name, float value);
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  void SetButton(std::string_view name, bool held);

  // Runs at Phase::Input; public for hosts that sample by hand.
  void Sample(float unscaledDelta);

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  struct AxisState {
    AxisDefinition def;
    float external = 0;
    float smoothed = 0;
    float raw = 0;
  };
  struct ButtonState {
    ButtonDefinition def;
    bool codeHeld = false;
    bool held = false, down = false, up = false;
  };

  static std::size_t Index(KeyCode key);
  void Apply(const InputEvent& event);
  void UpdateAxes(float dt);
  void UpdateButtons();
  float KeyTarget(const AxisDefinition& def) const;
  const AxisState* FindAxis(std::string_view name) const;
  AxisState* FindAxis(std::string_view name);
  const ButtonState* FindButton(std::string_view name) const;
  ButtonState* FindButton(std::string_view name);
  void WarnUnknown(std::string_view what, std::string_view name) const;

  Engine& engine_;
  QueuedInputDevice device_;
  std::vector<IInputDevice*> devices_;
  std::vector<InputEvent> events_;

  std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys_{};
  std::array<KeyState, 3> mouseButtons_{};
  Vector2 mousePosition_{};
  Vector2 mouseDelta_{};
  Vector2 mousePressPosition_{};
  Vector2 scrollDelta_{};
  std::vector<Touch> touches_;
  std::vector<AxisState> axes_;  // registration order
  std::vector<ButtonState> buttons_;
  mutable std::vector<std::string> warned_;
};

// Static access to the current engine's input system.
class Input {
 public:
  static InputSystem& System();
  static QueuedInputDevice& Device() { return System().Device(); }
  static bool GetKey(KeyCode key) { return System().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
  static Vector2 MousePosition() { return System().MousePosition(); }
  static Vector2 MouseScrollDelta() { return System().MouseScrollDelta(); }
  static bool GetMouseButton(int b) { return System().GetMouseButton(b); }
  static bool GetMouseButtonDown(int b) { return System().GetMouseButtonDown(b); }
  static bool GetMouseButtonUp(int b) { return System().GetMouseButtonUp(b); }
  static int TouchCount() { return System().TouchCount(); }
  static const Touch& GetTouch(int i) { return System().GetTouch(i); }
  static PrimaryPointer Primary() { return System().Primary(); }
  static float GetAxis(std::string_view name) { return System().GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return System().GetAxisRaw(name); }
  static void SetAxis(std::string_view name, float v) { System().SetAxis(name, v); }
  static bool GetButton(std::string_view name) { return System().GetButton(name); }
  static bool GetButtonDown(std::string_view name) { return System().GetButtonDown(name); }
  static bool GetButtonUp(std::string_view name) { return System().GetButtonUp(name); }
  static void SetButton(std::string_view name, bool held) { System().SetButton(name, held); }
  static void RegisterAxis(AxisDefinition d) { System().RegisterAxis(std::move(d)); }
  static void RegisterButton(ButtonDefinition d) { System().RegisterButton(std::move(d)); }
};

}  // namespace platform::input
