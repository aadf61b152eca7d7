#pragma once

#include "characters/kit/ai/fsm/q_fsm_behaviour.h"

namespace Pelorn::qCharacterController::AI::FSMBehaviour {

// The combat state's action: closes in on the current target at engageSpeed, keeps looking at
// it, and attacks when it is ready and in reach.
class qSimpleCombatAction : public qStateAction {
 public:
  qAIMovementSpeed engageSpeed = qAIMovementSpeed::Running;
  qAIMovementSpeed combatSpeed = qAIMovementSpeed::Walking;

  qSimpleCombatAction() { executeOnEnter = executeOnExit = true; }

  std::string categoryName() const override { return "Combat/"; }
  std::string defaultName() const override { return "Simple Combat"; }
  void DoAction(qIFSMBehaviourController& fsmBehaviour, qFSMComponentExecutionType executionType) override;

  virtual void OnEnterCombat(qIFSMBehaviourController& controller);
  virtual void OnUpdateCombat(qIFSMBehaviourController& controller);
  virtual void OnExitCombat(qIFSMBehaviourController& controller);
  virtual void EngageTarget(qIFSMBehaviourController& controller);
  // Keeps the AI turned toward its target.
  void ControlLookPoint(qIFSMBehaviourController& controller);
};

}  // namespace Pelorn::qCharacterController::AI::FSMBehaviour
