/*
 * Turns the player's jump, sprint and strafe requests into motor state.
 */
#include "characters/kit/q_third_person_controller.h"

namespace Pelorn::qCharacterController {

void qThirdPersonController::Jump(bool consumeStamina) { StartJump(consumeStamina); }

void qThirdPersonController::Sprint(bool value) {
  // Sprinting needs ground and some input.
  isSprinting = value && !isCrouching && input.SqrMagnitude() > 0.1f;
}

void qThirdPersonController::Strafe() { lockInStrafe = !lockInStrafe; }

}  // namespace Pelorn::qCharacterController
