#pragma once

#include "characters/kit/ai/q_control_ai.h"

namespace Pelorn::qCharacterController::AI {

// A simpler melee AI: it hunts what hurts it (unless passive to damage) and, when aggressive
// at first sight, what it is given as a target. Derived AIs call the start-up and the
// root-motion step first.
class qSimpleMeleeAI_Controller : public qControlAI {
 public:
  bool passiveToDamage = false;
  bool agressiveAtFirstSight = true;

  void Start() override;
  // The animator's root motion moves the agent: its velocity is the motion over the frame.
  void OnRootMotion(platform::Vector3 deltaPosition, platform::Quaternion deltaRotation) override;

 protected:
  void OnDamaged(const qDamage& damage);

 private:
  platform::reactive::EventToken _damageToken;
};

}  // namespace Pelorn::qCharacterController::AI
