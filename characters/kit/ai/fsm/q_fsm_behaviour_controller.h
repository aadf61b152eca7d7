#pragma once

#include "characters/kit/ai/fsm/q_fsm_behaviour.h"
#include "characters/kit/ai/q_control_ai.h"
#include "platform/engine/component.h"
#include "platform/reactive/event.h"

namespace Pelorn::qCharacterController::AI::FSMBehaviour {

// Runs one brain on the AI of its object: every frame the current state's actions, then its
// transitions in order; the first that names another state switches to it (exit actions of
// the old state, enter actions of the new one).
class qFSMBehaviourController : public platform::Behaviour, public qIFSMBehaviourController {
 public:
  platform::AssetRef<qFSMBehaviour> fsmBehaviour;
  bool isStopped = false;

  platform::reactive::Event<const qFSMState&> onStateChanged;

  void Awake() override;
  void Start() override;
  void Update() override;

  qControlAI* aiController() const override { return _ai.Get(); }
  // The brain must outlive its use here (assets stay loaded while referenced by their configs).
  void ChangeBehaviour(qFSMBehaviour* behaviour);
  // Back to the first state.
  void ResetFSM();
  qFSMBehaviour* CurrentBehaviour() const { return _behaviour; }
  const qFSMState* currentState() const;
  int CurrentStateIndex() const { return _currentState; }

 private:
  void ChangeState(int index);
  void RunActions(const qFSMState& state, qFSMComponentExecutionType type);
  bool Passes(const qStateTransition& transition);

  platform::Ref<qControlAI> _ai;
  qFSMBehaviour* _behaviour = nullptr;
  int _currentState = -1;
};

}  // namespace Pelorn::qCharacterController::AI::FSMBehaviour
