/*
 * Steps an AI through the states of a brain. Awake finds the AI and the brain, Start enters the
 * first state, and each Update takes at most one transition before running the current state's
 * update actions. Switches and resets go through ChangeState, which pairs exit with enter actions.
 * The brain is shared data; the controller's own position in it is just an index, with -1 for
 * none.
 */
#include "characters/kit/ai/fsm/q_fsm_behaviour_controller.h"

#include "characters/kit/ai/q_control_ai.h"
#include "platform/engine/game_object.h"

namespace Pelorn::qCharacterController::AI::FSMBehaviour {

void qFSMBehaviourController::Awake() {
  _ai = platform::Ref<qControlAI>(GetComponent<qControlAI>());
  if (!_ai) _ai = platform::Ref<qControlAI>(GetGameObject().GetComponentInParent<qControlAI>());
  // A brain set through ChangeBehaviour before Awake is kept.
  if (!_behaviour) _behaviour = fsmBehaviour.Get();
}

void qFSMBehaviourController::Start() {
  // Skipped when a state was already entered, so its enter actions do not run twice.
  if (_currentState < 0) ResetFSM();
}

void qFSMBehaviourController::ChangeBehaviour(qFSMBehaviour* behaviour) {
  // Must run before _behaviour changes, since the index only has meaning in the old brain.
  // Clearing it then stops ResetFSM from running exit actions of the new brain.
  if (const qFSMState* state = currentState()) RunActions(*state, qFSMComponentExecutionType::OnStateExit);
  _currentState = -1;
  _behaviour = behaviour;
  _currentState = -1;
  ResetFSM();
}

void qFSMBehaviourController::ResetFSM() {
  if (!_behaviour || _behaviour->states.empty()) {
    if (const qFSMState* state = currentState()) RunActions(*state, qFSMComponentExecutionType::OnStateExit);
    _currentState = -1;
    return;
  }
  ChangeState(0);
}

const qFSMState* qFSMBehaviourController::currentState() const {
  if (!_behaviour || _currentState < 0 || _currentState >= static_cast<int>(_behaviour->states.size())) return nullptr;
  return &_behaviour->states[static_cast<std::size_t>(_currentState)];
}

void qFSMBehaviourController::RunActions(const qFSMState& state, qFSMComponentExecutionType type) {
  for (const auto& action : state.actions)
    if (auto* node = action.Get(); node && node->RunsOn(type)) node->DoAction(*this, type);
}

void qFSMBehaviourController::ChangeState(int index) {
  // Also runs when `index` is the current state, so a reset in the first state exits and enters it
  // again.
  if (const qFSMState* old = currentState()) RunActions(*old, qFSMComponentExecutionType::OnStateExit);
  _currentState = index;
  if (const qFSMState* now = currentState()) {
    RunActions(*now, qFSMComponentExecutionType::OnStateEnter);
    onStateChanged.Invoke(*now);
  }
}

// A transition without decisions passes; an empty decision reference fails it. Decisions after the
// first failure are not asked.
bool qFSMBehaviourController::Passes(const qStateTransition& transition) {
  for (const auto& entry : transition.decisions) {
    auto* decision = entry.decision.Get();
    if (!decision || decision->Decide(*this) != entry.trueValue) return false;
  }
  return true;
}

void qFSMBehaviourController::Update() {
  if (isStopped || !_ai || _ai->isDead()) return;
  const qFSMState* state = currentState();
  if (!state) return;
  // Transitions first: a state whose reason has gone (no point left after a one-shot move)
  // is left before its actions could undo what a caller just asked.
  for (const auto& transition : state->transitions) {
    const std::string& next = Passes(transition) ? transition.trueState : transition.falseState;
    // Staying is no choice that ends the search: later transitions still get their turn.
    if (next.empty() || next == state->Name) continue;
    int index = _behaviour->FindState(next);
    if (index < 0) continue;
    ChangeState(index);
    break;
  }
  // Read again, because a transition may just have changed the state.
  if (const qFSMState* now = currentState()) RunActions(*now, qFSMComponentExecutionType::OnStateUpdate);
}

}  // namespace Pelorn::qCharacterController::AI::FSMBehaviour
