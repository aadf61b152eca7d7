#pragma once

#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/input/input_device.h"
#include "platform/ui/rect.h"

namespace platform::ui {

class RectTransform;

// Works the UI as a person would: finds nodes by path ("Root/Panel/Button") or by name, reads
// what is shown, and presses, clicks and drags at a node's screen centre through the input
// device, stepping the engine one frame per pointer change.
class UIDriver {
 public:
  explicit UIDriver(Engine& engine, double frameSeconds = 1.0 / 60.0);

  // A path from a root, a path from any node named like its first part, or a plain name;
  // inactive objects included, pre-order. Null when missing.
  GameObject* Find(std::string_view pathOrName) const;
  // As Find, but a missing node throws std::runtime_error naming it.
  GameObject& Get(std::string_view pathOrName) const;

  std::string TextOf(std::string_view path) const;
  Color ColorOf(std::string_view path) const;
  bool IsActive(std::string_view path) const;
  // Screen-pixel rectangle after a layout rebuild.
  Rect ScreenRect(std::string_view path) const;
  Vector2 ScreenCentre(std::string_view path) const;
  // The topmost hit at the node's centre is the node or one of its children.
  bool IsHittable(std::string_view path) const;

  // Each returns whether the node was hittable at the press.
  bool Click(std::string_view path);
  bool Press(std::string_view path);
  void Release();
  bool Drag(std::string_view path, Vector2 screenDelta, int steps = 5);
  void ClickAt(Vector2 screenPoint);
  void DragAt(Vector2 from, Vector2 to, int steps = 5);
  void Hold(std::string_view path, double seconds);

  void Frame() { engine_.Tick(frameSeconds_); }
  input::QueuedInputDevice& Device() const;
  int finger = 0;

 private:
  Engine& engine_;
  double frameSeconds_;
  Vector2 last_{};
};

}  // namespace platform::ui
