/*
 * Makes the sender of a hit the AI's target and turns the animator's root motion into agent
 * velocity.
 */
#include "characters/kit/ai/q_simple_melee_ai_controller.h"

#include "platform/engine/time.h"

namespace Pelorn::qCharacterController::AI {

void qSimpleMeleeAI_Controller::Start() {
  qControlAI::Start();
  // The token test keeps a repeated Start from subscribing twice.
  if (!_damageToken) _damageToken = onReceiveDamage.Add([this](const qDamage& damage) { OnDamaged(damage); });
}

void qSimpleMeleeAI_Controller::OnDamaged(const qDamage& damage) {
  if (passiveToDamage || !damage.sender || currentTarget().isFixedTarget) return;
  SetCurrentTarget(damage.sender.Get());
}

void qSimpleMeleeAI_Controller::OnRootMotion(platform::Vector3 deltaPosition, platform::Quaternion) {
  float dt = platform::Time::DeltaTime();
  auto* agent = _navMeshAgent.Get();
  // A zero frame time cannot be divided by, and during a jump the arc places the body.
  if (dt <= 0 || !agent || !agent->Enabled() || isJumping) return;
  agent->SetVelocity(deltaPosition / dt);
}

}  // namespace Pelorn::qCharacterController::AI
