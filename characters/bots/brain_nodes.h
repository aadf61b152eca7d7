#pragma once

#include "characters/kit/ai/fsm/q_fsm_behaviour.h"
#include "characters/kit/ai/fsm/q_simple_combat_action.h"

namespace Kordel::Script::Core::Bot::FSMDecisions {

// True while the brain's AI has a challenge point to walk to.
class CanMoveToTarget : public Pelorn::qCharacterController::AI::FSMBehaviour::qStateDecision {
 public:
  std::string categoryName() const override { return "Kordex/"; }
  std::string defaultName() const override { return "CanMoveToTarget"; }
  bool Decide(Pelorn::qCharacterController::AI::FSMBehaviour::qIFSMBehaviourController& fsmBehaviour) override;
};

}  // namespace Kordel::Script::Core::Bot::FSMDecisions

namespace Kordel::Script::Core::Bot::CustomFSMActions {

// One step of point following: on toward the current point, the next one once it is reached,
// and a stop after the last.
class MoveToTarget : public Pelorn::qCharacterController::AI::FSMBehaviour::qStateAction {
 public:
  Pelorn::qCharacterController::AI::qAIMovementSpeed speed = Pelorn::qCharacterController::AI::qAIMovementSpeed::Walking;

  std::string categoryName() const override { return "Kordex/"; }
  std::string defaultName() const override { return "MoveToTarget"; }
  void DoAction(Pelorn::qCharacterController::AI::FSMBehaviour::qIFSMBehaviourController& fsmBehaviour,
                Pelorn::qCharacterController::AI::FSMBehaviour::qFSMComponentExecutionType executionType) override;
};

// The train boss's combat: closes in unless an attack or a locked action plays, looks at the
// target and shoots when it can.
class AIBossCombat : public Pelorn::qCharacterController::AI::FSMBehaviour::qSimpleCombatAction {
 public:
  using Controller = Pelorn::qCharacterController::AI::FSMBehaviour::qIFSMBehaviourController;
  std::string defaultName() const override { return "Train boss combat"; }
  void OnUpdateCombat(Controller& controller) override;
  void EngageTarget(Controller& controller) override;
  void HandleShotAttack(Controller& controller);
};

}  // namespace Kordel::Script::Core::Bot::CustomFSMActions
