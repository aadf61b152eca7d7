#pragma once

#include "characters/kit/q_third_person_motor.h"

namespace Pelorn::qCharacterController {

// The player's concrete controller: jumps, sprint and strafe on top of the motor.
class qThirdPersonController : public qThirdPersonMotor {
 public:
  // Starts a jump now (the input has checked that one may start).
  virtual void Jump(bool consumeStamina = false);
  virtual void Sprint(bool value);
  virtual void Strafe();
};

}  // namespace Pelorn::qCharacterController
