/*
 * Connects the player's input to the controller and the camera. Update reads the axes and buttons
 * once a frame, stores the movement request in the controller and refreshes its animator;
 * FixedUpdate then lets the motor act on that stored request. The controller and camera references
 * are looked up again whenever they are empty, so either may appear after Start.
 */
#include "characters/kit/q_third_person_input.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"

namespace Pelorn::qCharacterController {

using platform::Vector3;

void qThirdPersonInput::FindController() {
  if (!_cc) _cc.Reset(GetComponent<qThirdPersonController>());
}

void qThirdPersonInput::Start() {
  FindController();
  qInput::instance();
  if (auto* camera = tpCamera()) {
    // A camera that already has a main target keeps it.
    if (!camera->mainTarget()) camera->SetMainTarget(&GetTransform());
    _cameraMain.Reset(&camera->GetTransform());
  } else if (auto* main = platform::render::Camera::Main()) {
    _cameraMain.Reset(&main->GetTransform());
  }
}

platform::animation::Animator* qThirdPersonInput::animator() {
  FindController();
  return _cc ? _cc->animator.Get() : nullptr;
}

qCamera::qThirdPersonCamera* qThirdPersonInput::tpCamera() {
  if (!_tpCamera) _tpCamera.Reset(qCamera::qThirdPersonCamera::instance());
  return _tpCamera.Get();
}

void qThirdPersonInput::Update() {
  if (platform::Time::TimeScale() == 0) return;
  FindController();
  if (!_cc) return;
  InputHandle();
  _cc->UpdateAnimator();
}

void qThirdPersonInput::FixedUpdate() {
  // Raised before the controller check, so listeners are called even without a controller.
  onPhysicsStep.Invoke();
  FindController();
  if (!_cc) return;
  // The motor goes first because locomotion decides by the grounded, jumping and sliding flags it
  // refreshes.
  _cc->UpdateMotor();
  _cc->ControlLocomotionType();
  _cc->ControlRotationType();
}

void qThirdPersonInput::InputHandle() {
  MoveInput();
  CameraInput();
  SprintInput();
  JumpInput();
}

void qThirdPersonInput::MoveInput() {
  // The request is zeroed and not just left alone, since the physics steps would go on using the
  // last one.
  if (_lockInput || lockMoveInput || _cc->ragdolled) {
    _cc->input = Vector3::Zero();
    return;
  }
  _cc->input = {horizontalInput.GetAxis(), 0, verticalInput.GetAxis()};
  // The camera's axes are handed over here and kept by the motor; its physics steps reuse them by
  // passing null.
  _cc->UpdateMoveDirection(_cameraMain.Get());
  if (_cc->input.SqrMagnitude() > 0) OnStartMove.Invoke();
}

void qThirdPersonInput::CameraInput() {
  auto* camera = tpCamera();
  if (!camera) return;
  if (!_cameraMain) _cameraMain.Reset(&camera->GetTransform());
  // Handled before the lock check below, so a lock stops the turning but not the change of state.
  // Repeating the request each frame is harmless, as ChangeState ignores the name it is already
  // heading for.
  if (changeCameraState && !customCameraState.empty()) {
    camera->ChangeState(customCameraState, smoothCameraState);
    _customStateActive = true;
  } else if (_customStateActive) {
    // Back from the state this input asked for; states set by others stay.
    camera->ChangeState("Default", smoothCameraState);
    _customStateActive = false;
  }
  if (_lockInput || lockCameraInput) return;
  camera->RotateCamera(rotateCameraXInput.GetAxis(), rotateCameraYInput.GetAxis());
}

void qThirdPersonInput::SprintInput() {
  if (_lockInput) return;
  _cc->Sprint(sprintInput.GetButton());
}

// The order matters: canJump measures the ground anew and may refill the jump count, and the slope
// and count tests after it read those fresh values. With MaxJumpCount 2, the first jump leaves 1,
// which permits a second in the air; that leaves 0 and canJump refuses a third.
bool qThirdPersonInput::JumpConditions() {
  return !_cc->isJumpStarting() && !_cc->customAction && !_cc->isCrouching && _cc->canJump() &&
         _cc->groundAngle < _cc->slopeLimit && !_cc->isRolling &&
         (_cc->CurrentJumpCount < _cc->MaxJumpCount || !_cc->isJumping);
}

void qThirdPersonInput::JumpInput() {
  if (_lockInput || _cc->ragdolled) return;
  // The button is tested first, so JumpConditions, which can change the grounded state, runs only
  // on a press.
  if (jumpInput.GetButtonDown() && JumpConditions()) {
    OnStartMove.Invoke();
    _cc->Jump(true);
  }
}

void qThirdPersonInput::SetLockAllInput(bool isLock) {
  _lockInput = isLock;
  FindController();
  // Cleared at once, because a physics step may come before the next Update or this component may
  // be disabled.
  if (isLock && _cc) _cc->input = Vector3::Zero();
}

}  // namespace Pelorn::qCharacterController
