/*
 * Supplies a decision and two actions for the AI state machine. Each fetches the AI from the
 * controller it is handed and keeps no progress of its own; the current challenge point and the
 * target live on the AI.
 */
#include "characters/bots/brain_nodes.h"

#include "characters/kit/ai/q_control_ai.h"

namespace Kordel::Script::Core::Bot::FSMDecisions {

bool CanMoveToTarget::Decide(Pelorn::qCharacterController::AI::FSMBehaviour::qIFSMBehaviourController& fsmBehaviour) {
  auto* ai = fsmBehaviour.aiController();
  return ai && ai->CurrentChallengePoint;
}

}  // namespace Kordel::Script::Core::Bot::FSMDecisions

namespace Kordel::Script::Core::Bot::CustomFSMActions {

void MoveToTarget::DoAction(Pelorn::qCharacterController::AI::FSMBehaviour::qIFSMBehaviourController& fsmBehaviour,
                            Pelorn::qCharacterController::AI::FSMBehaviour::qFSMComponentExecutionType) {
  auto* ai = fsmBehaviour.aiController();
  if (!ai || ai->isDead()) return;
  // With no point, or once the last is reached, control falls through to Stop. On reaching a point
  // that has a successor, this call only switches to it; the walk toward it starts on the next
  // call.
  if (auto* point = ai->CurrentChallengePoint.Get()) {
    float distance = platform::Vector3::Distance(ai->GetTransform().Position(), point->GetTransform().Position());
    if (distance >= ai->stopingDistance()) {
      ai->MoveToChallengePoint(speed);
      return;
    }
    if (ai->SetNextChallengePoint()) return;
  }
  ai->Stop();
}

void AIBossCombat::OnUpdateCombat(Controller& controller) {
  auto* ai = controller.aiController();
  if (!ai || !ai->currentTarget()) return;
  // Closing in does not hold back the shooting: aiming and the attack check still run while the
  // target is out of range.
  if (ai->targetDistance() > ai->attackDistance()) EngageTarget(controller);
  ControlLookPoint(controller);
  HandleShotAttack(controller);
}

void AIBossCombat::EngageTarget(Controller& controller) {
  auto* ai = controller.aiController();
  if (!ai || !ai->currentTarget()) return;
  static const std::vector<std::string> kBusy{"Attack", "LockMovement", "CustomAction"};
  if (ai->animatorStateInfos().HasAnyTag(kBusy)) return;
  platform::Vector3 target = ai->lastTargetPosition();
  ai->StrafeMoveTo(target, target - ai->GetTransform().Position(), engageSpeed);
}

void AIBossCombat::HandleShotAttack(Controller& controller) {
  auto* ai = controller.aiController();
  if (!ai) return;
  ai->AimToTarget(1, nullptr);
  if (ai->canAttack()) ai->Attack(false, -1, false);
}

}  // namespace Kordel::Script::Core::Bot::CustomFSMActions
