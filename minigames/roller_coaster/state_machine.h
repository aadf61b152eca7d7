/*
 * A small state machine: states with enter, update and exit hooks, predicates that decide when to
 * move, and transitions that pair a target with a predicate. States and transitions are added
 * first, then a starting state is set, and Update does the switching. Observers follow the current
 * state through a reactive property.
 */
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reactive/reactive_property.h"

namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster::FiniteStateMachine {

class IState {
 public:
  virtual ~IState() = default;
  virtual void OnEnter() = 0;
  virtual void Update() = 0;
  virtual void FixedUpdate() = 0;
  virtual void OnExit() = 0;
};

// Empty hooks, so a state overrides only those it needs.
class BaseState : public IState {
 public:
  void OnEnter() override {}
  void Update() override {}
  void FixedUpdate() override {}
  void OnExit() override {}
};

class IPredicate {
 public:
  virtual ~IPredicate() = default;
  virtual bool Evaluate() = 0;
};

class FuncPredicate final : public IPredicate {
 public:
  explicit FuncPredicate(std::function<bool()> func) : _func(std::move(func)) {}
  // An empty function counts as false; calling it would throw.
  bool Evaluate() override { return _func && _func(); }

 private:
  std::function<bool()> _func;
};

class ITransition {
 public:
  virtual ~ITransition() = default;
  virtual IState* To() const = 0;
  virtual IPredicate& Condition() const = 0;
};

class Transition final : public ITransition {
 public:
  Transition(IState* to, std::unique_ptr<IPredicate> condition) : _to(to), _condition(std::move(condition)) {}
  IState* To() const override { return _to; }
  IPredicate& Condition() const override { return *_condition; }

 private:
  // Not owned: the state must outlive the transition, while the condition is owned.
  IState* _to;
  std::unique_ptr<IPredicate> _condition;
};

// States keyed by their run-time type: one state object per class. The machine does not own
// the states.
class StateMachine {
 public:
  void SetState(IState* state);
  void ChangeState(IState* state);
  void Update();
  void FixedUpdate();
  void AddTransition(IState* from, IState* to, std::unique_ptr<IPredicate> condition);
  void AddAnyTransition(IState* to, std::unique_ptr<IPredicate> condition);
  const platform::reactive::IReadOnlyReactiveProperty<IState*>& CurrentState() const { return _currentState; }

 private:
  struct StateNode {
    IState* State = nullptr;
    std::vector<std::unique_ptr<ITransition>> Transitions;
  };
  StateNode& GetOrAddNode(IState* state);
  // The first any-transition whose condition holds, else the first of the current state's.
  ITransition* GetTransition();

  // Stays valid while states are added, because an unordered_map does not move its elements when
  // it rehashes. Null until a first state is set.
  StateNode* _current = nullptr;
  std::unordered_map<std::type_index, StateNode> _nodes;
  std::vector<std::unique_ptr<ITransition>> _anyTransitions;
  platform::reactive::ReactiveProperty<IState*> _currentState{nullptr};
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster::FiniteStateMachine
