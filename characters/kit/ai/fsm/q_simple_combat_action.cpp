/*
 * Fights the AI's current target for as long as its state lasts. Each update either closes in or
 * stops, depending on distance, then renews the aim and attacks if the AI allows it. Leaving the
 * state stops the AI, so no chase carries on into the next one.
 */
#include "characters/kit/ai/fsm/q_simple_combat_action.h"

#include "characters/kit/ai/q_control_ai.h"

namespace Pelorn::qCharacterController::AI::FSMBehaviour {

void qSimpleCombatAction::DoAction(qIFSMBehaviourController& fsmBehaviour, qFSMComponentExecutionType executionType) {
  switch (executionType) {
    case qFSMComponentExecutionType::OnStateEnter: OnEnterCombat(fsmBehaviour); break;
    case qFSMComponentExecutionType::OnStateUpdate: OnUpdateCombat(fsmBehaviour); break;
    case qFSMComponentExecutionType::OnStateExit: OnExitCombat(fsmBehaviour); break;
  }
}

void qSimpleCombatAction::OnEnterCombat(qIFSMBehaviourController&) {}

void qSimpleCombatAction::OnExitCombat(qIFSMBehaviourController& controller) {
  if (auto* ai = controller.aiController()) ai->Stop();
}

void qSimpleCombatAction::OnUpdateCombat(qIFSMBehaviourController& controller) {
  auto* ai = controller.aiController();
  if (!ai || !ai->currentTarget()) return;
  // At exactly the attack distance the AI stops: with a distance of 2 it moves at 2.5 and stands
  // at 2.
  if (ai->targetDistance() > ai->attackDistance()) EngageTarget(controller);
  else ai->Stop();
  ControlLookPoint(controller);
  // Asked after both moving and stopping; canAttack alone decides.
  if (ai->canAttack()) ai->Attack(false, -1, false);
}

void qSimpleCombatAction::EngageTarget(qIFSMBehaviourController& controller) {
  auto* ai = controller.aiController();
  // Checked again because this method is public and can be called outside the update.
  if (!ai || !ai->currentTarget()) return;
  // Called each update while out of reach, so the path follows the target's last known position.
  ai->MoveTo(ai->lastTargetPosition(), engageSpeed);
}

void qSimpleCombatAction::ControlLookPoint(qIFSMBehaviourController& controller) {
  auto* ai = controller.aiController();
  if (!ai || !ai->currentTarget()) return;
  // Renewed every frame of combat, so it lapses a moment after the combat state ends.
  ai->AimToTarget(0.1f, nullptr);
}

}  // namespace Pelorn::qCharacterController::AI::FSMBehaviour
