#pragma once

#include <string>

#include "characters/kit/q_input.h"
#include "characters/kit/q_third_person_camera.h"
#include "characters/kit/q_third_person_controller.h"
#include "platform/reactive/event.h"

namespace Pelorn::qCharacterController {

// Reads the player's input every frame and drives the controller: move, look, jump, sprint.
// It does nothing at time scale 0; disabled, it stops its per-frame work, but CameraInput
// still applies one look step when called.
class qThirdPersonInput : public platform::Behaviour {
 public:
  using OnUpdateEvent = platform::reactive::Event<>;

  GenericInput horizontalInput{"Horizontal", "LeftAnalogHorizontal", "Horizontal"};
  GenericInput verticalInput{"Vertical", "LeftAnalogVertical", "Vertical"};
  GenericInput jumpInput{"Jump", "X", "Jump"};
  GenericInput sprintInput{"Sprint", "LeftStickClick", "Sprint"};
  GenericInput rotateCameraXInput{"Mouse X", "RightAnalogHorizontal", "Mouse X"};
  GenericInput rotateCameraYInput{"Mouse Y", "RightAnalogVertical", "Mouse Y"};

  // A camera state the input asks for while changeCameraState is set ("Aiming").
  std::string customCameraState;
  bool changeCameraState = false;
  bool smoothCameraState = true;
  bool lockMoveInput = false;
  bool lockCameraInput = false;

  // Raised on every input update with unlocked, non-zero movement, and before an accepted jump.
  platform::reactive::Event<> OnStartMove;
  // Raised at the start of each physics step of this component.
  OnUpdateEvent onPhysicsStep;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void SetLockAllInput(bool isLock);
  bool lockInput() const { return _lockInput; }

  qThirdPersonController* cc() const { return _cc.Get(); }
  platform::animation::Animator* animator();
  qCamera::qThirdPersonCamera* tpCamera();
  platform::Transform* cameraMain() const { return _cameraMain.Get(); }

  // One step of look input, and the custom camera state.
  virtual void CameraInput();

 protected:
  virtual void InputHandle();
  virtual void MoveInput();
  virtual void JumpInput();
  virtual void SprintInput();
  virtual bool JumpConditions();
  void FindController();

  platform::Ref<qThirdPersonController> _cc;
  platform::Ref<qCamera::qThirdPersonCamera> _tpCamera;
  platform::Ref<platform::Transform> _cameraMain;
  bool _lockInput = false;
  bool _customStateActive = false;
};

}  // namespace Pelorn::qCharacterController
