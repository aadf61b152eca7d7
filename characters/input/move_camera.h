#pragma once

#include <string>

#include "characters/input/touch_pad_drag_state.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/ui/event_system.h"

// The camera touch pad: the finger's movement of each frame, times the sensitivities, drives the
// two look axes; holding still gives no look input wherever the finger is.
class MoveCamera : public platform::Behaviour,
                   public platform::ui::IPointerDownHandler,
                   public platform::ui::IPointerUpHandler,
                   public Dev::Scripts::ITouchPadDragState {
 public:
  std::string cameraAxisX = "Mouse X";
  std::string cameraAxisY = "Mouse Y";
  float _sensitivityX = 1;
  float _sensitivityY = 1;
  // Optional marker under the finger.
  platform::Ref<platform::Transform> touchPointer;
  bool touchPosToMousePos = false;
  float Sensitivity_X = 1;
  float Sensitivity_Y = 1;

  void Start() override;
  void Update() override;
  // Also called by the throw button for presses on it.
  void OnPointerDown(platform::ui::PointerEventData& data) override;
  void OnPointerUp(platform::ui::PointerEventData& data) override;

  bool IsPressed() const { return isPressed; }
  bool IsDragging() const override { return isPressed; }
  platform::Vector2 TouchDirection() const { return touchDirection; }

 private:
  void SetAxes(float x, float y);
  void ShowPointer(bool show);

  platform::Vector2 touchDirection{};
  platform::Vector2 previoustouchPosition{};
  int currentPointerID = -1;
  bool isPressed = false;
};
