/*
 * Runs a throw from aiming to release. Entering throw mode checks the conditions once and opens
 * aiming; a press seen in the per-frame update, or the animation's launch event, then spawns the
 * chosen throwable and gives it its velocity. Launching and cancelling close through the same end
 * step, which returns the state flags to idle before the finish events go out.
 */
#include "characters/kit/q_throw_manager.h"

#include "characters/kit/q_third_person_motor.h"
#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace Pelorn::Throw {

using platform::Quaternion;
using platform::Vector3;

void qThrowManager::SelectThrowable(int index) {
  if (index < 0 || index >= static_cast<int>(Throwables.size())) return;
  _current = index;
}

bool qThrowManager::ThrowConditions() const {
  if (_inThrowMode || _isThrowing) return false;
  // An empty list fails here as well, since the starting index 0 is not below a size of 0.
  if (_current < 0 || _current >= static_cast<int>(Throwables.size()) || !Throwables[_current]) return false;
  auto* motor = GetComponentInParent<qCharacterController::qThirdPersonMotor>();
  return !motor || (!motor->ragdolled && !motor->isDead());
}

void qThrowManager::EnterThrowMode() {
  if (!ThrowConditions()) return;
  _inThrowMode = true;
  _isAiming = true;
  onEnableAim.Invoke();
}

void qThrowManager::Update() {
  if (_inThrowMode && _isAiming && pressThrowInput) {
    pressThrowInput = false;
    Launch();
  }
}

void qThrowManager::OnThrowAnimatorEvent(ThrowAnimatorEventType type) {
  switch (type) {
    case ThrowAnimatorEventType::EnableAiming:
      if (_inThrowMode && !_isAiming && !_isThrowing) {
        _isAiming = true;
        onEnableAim.Invoke();
      }
      break;
    case ThrowAnimatorEventType::CancelAiming: CancelThrow(); break;
    case ThrowAnimatorEventType::StartLaunch: if (_inThrowMode) Launch(); break;
    case ThrowAnimatorEventType::FinishLaunch: if (_isThrowing) EndThrow(); break;
  }
}

void qThrowManager::Launch() {
  if (_isThrowing) return;
  _isThrowing = true;
  _isAiming = false;
  auto& from = throwStartPoint ? *throwStartPoint : GetTransform();
  Vector3 forward = GetTransform().Forward();
  // The negative angle tilts the direction up about the right axis: 20 degrees at force 12 gives
  // about 11.3 forward and 4.1 up.
  Vector3 direction = Quaternion::AngleAxis(-throwUpAngle, GetTransform().Right()) * forward;
  auto thrown = platform::Instantiate(*Throwables[_current], from.Position(), Quaternion::LookRotation(forward));
  if (thrown) {
    if (auto* body = thrown->GetComponent<platform::physics::Rigidbody>()) {
      body->SetIsKinematic(false);
      body->SetVelocity(direction * throwForce);
    }
    for (auto* collider : thrown->GetComponentsInChildren<platform::physics::Collider>(true)) collider->SetEnabled(true);
    onThrow.Invoke(*thrown);
  }
  // Reached even when nothing was spawned, so the finish events still come.
  EndThrow();
}

void qThrowManager::EndThrow() {
  // Cleared before the events, so a listener can already enter throw mode again.
  _inThrowMode = _isAiming = _isThrowing = false;
  pressThrowInput = false;
  FinishThrow.Invoke();
  onFinishThrow.Invoke();
}

void qThrowManager::CancelThrow() { EndThrow(); }

}  // namespace Pelorn::Throw
