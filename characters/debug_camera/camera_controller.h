#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace CameraController {

// A free orbit camera for looking over a scene with the mouse: the wheel dollies, the middle
// button (or Alt+Cmd+left) tracks the focus, the right button (or Alt+left) tumbles around it.
class CameraController : public platform::Behaviour {
 public:
  struct GuiBox {
    platform::Rect rect;
    std::string text;
  };

  platform::Vector3 focus{};
  platform::Ref<platform::GameObject> focusObj;
  bool showInstWindow = true;
  platform::Vector2 oldPos{};

  void Start() override;
  void Update() override;
  void OnDebugGui() override;
  // The box and the lines of the last debug GUI pass: the box first.
  const std::vector<GuiBox>& DrawnGui() const { return _gui; }

  // Closer to the focus than this the wheel stops.
  static constexpr float kMinDollyDistance = 0.01f;

 private:
  void Dolly(float delta);
  std::vector<GuiBox> _gui;
};

}  // namespace CameraController
