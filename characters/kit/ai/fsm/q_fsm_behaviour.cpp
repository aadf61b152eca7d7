/*
 * Answers the questions a controller asks of brain data: whether an action runs at a given moment
 * and which index a state name has. It also checks a brain for broken references, using the same
 * name lookup that the controller uses when it switches.
 */
#include "characters/kit/ai/fsm/q_fsm_behaviour.h"

namespace Pelorn::qCharacterController::AI::FSMBehaviour {

bool qStateAction::RunsOn(qFSMComponentExecutionType executionType) const {
  switch (executionType) {
    case qFSMComponentExecutionType::OnStateEnter: return executeOnEnter;
    case qFSMComponentExecutionType::OnStateUpdate: return executeOnUpdate;
    case qFSMComponentExecutionType::OnStateExit: return executeOnExit;
  }
  // Reached only by a value outside the three enumerators.
  return false;
}

// With duplicate names the first state wins, so a later one cannot be reached by name.
int qFSMBehaviour::FindState(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].Name == name) return static_cast<int>(i);
  return -1;
}

// Adds to `errors` without clearing it and carries on after a problem, so one call reports them
// all.
void qFSMBehaviour::Validate(std::vector<std::string>& errors) const {
  if (states.empty()) errors.push_back("a brain needs at least one state");
  for (const auto& state : states) {
    for (std::size_t i = 0; i < state.actions.size(); ++i)
      if (!state.actions[i]) errors.push_back("state " + state.Name + ": action " + std::to_string(i) + " names no action");
    for (const auto& transition : state.transitions) {
      for (const auto* target : {&transition.trueState, &transition.falseState})
        if (!target->empty() && FindState(*target) < 0)
          errors.push_back("state " + state.Name + ": transition to unknown state " + *target);
      for (const auto& decision : transition.decisions)
        if (!decision.decision) errors.push_back("state " + state.Name + ": a transition names no decision");
    }
  }
}

}  // namespace Pelorn::qCharacterController::AI::FSMBehaviour
