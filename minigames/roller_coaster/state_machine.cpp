/*
 * Keeps one node per state class and switches between nodes when a transition's condition holds.
 * Update searches for a transition, switches, then updates the current state, so a newly entered
 * state is updated in the same call. SetState ignores a state that was never registered, while
 * ChangeState registers it.
 */
#include "minigames/roller_coaster/state_machine.h"

#include <typeinfo>

namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster::FiniteStateMachine {

StateMachine::StateNode& StateMachine::GetOrAddNode(IState* state) {
  auto& node = _nodes[std::type_index(typeid(*state))];
  // The first object of a class stays; a later one of that class gets the same node.
  if (!node.State) node.State = state;
  return node;
}

void StateMachine::SetState(IState* state) {
  auto found = _nodes.find(std::type_index(typeid(*state)));
  if (found == _nodes.end()) return;
  _current = &found->second;
  _current->State->OnEnter();
  _currentState.SetValue(_current->State);
}

void StateMachine::ChangeState(IState* state) {
  if (_current && state == _current->State) return;
  auto& next = GetOrAddNode(state);
  // Exit runs before enter, and observers of _currentState hear of the change after both.
  if (_current) _current->State->OnExit();
  next.State->OnEnter();
  _current = &next;
  _currentState.SetValue(next.State);
}

ITransition* StateMachine::GetTransition() {
  for (auto& transition : _anyTransitions)
    if (transition->Condition().Evaluate()) return transition.get();
  if (_current)
    for (auto& transition : _current->Transitions)
      if (transition->Condition().Evaluate()) return transition.get();
  return nullptr;
}

void StateMachine::Update() {
  if (auto* transition = GetTransition()) ChangeState(transition->To());
  if (_current) _current->State->Update();
}

void StateMachine::FixedUpdate() {
  if (_current) _current->State->FixedUpdate();
}

void StateMachine::AddTransition(IState* from, IState* to, std::unique_ptr<IPredicate> condition) {
  // Uses the registered object, which may differ from the one passed in.
  IState* target = GetOrAddNode(to).State;
  GetOrAddNode(from).Transitions.push_back(std::make_unique<Transition>(target, std::move(condition)));
}

void StateMachine::AddAnyTransition(IState* to, std::unique_ptr<IPredicate> condition) {
  _anyTransitions.push_back(std::make_unique<Transition>(GetOrAddNode(to).State, std::move(condition)));
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster::FiniteStateMachine
