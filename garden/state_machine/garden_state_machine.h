/*
 * Keeps one current state and a list of joined states beside it, looked up by id in a map and all
 * working on one context. A change first asks the next state whether it may be entered, then takes
 * the joined states out, asks the current one whether it may exit, and only then swaps them and
 * publishes. Joining and leaving touch single states and not the current one. States must be added
 * before they are asked for, and the context must outlive the machine, which holds a plain pointer
 * to it.
 */
#pragma once

// The state machine of the garden's stateful objects (shops, beds, boxes, plants, boards, the
// interaction widget). States are looked up by id: an enumeration value, or a state class
// itself (GardenTypedState gives such a class its type as id).

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/type_name.h"
#include "platform/reactive/reactive.h"

namespace Torvel::MiniGame::Garden {

// The guards are asked before the matching hook runs, and a refusal drops the request without an
// error. By default the guards allow everything and the hooks do nothing.
template <typename TContext, typename TStateId>
class IGardenState {
 public:
  virtual ~IGardenState() = default;
  virtual TStateId Id() const = 0;
  virtual bool CanEnter(TContext&) { return true; }
  virtual bool CanExit(TContext&) { return true; }
  virtual void Enter(TContext&) {}
  virtual void Exit(TContext&) {}
};

// A state whose id is its own class.
template <typename TContext, typename Self>
class GardenTypedState : public IGardenState<TContext, std::type_index> {
 public:
  // Two objects of one class share this id, so a machine's map can hold only one of them.
  std::type_index Id() const override { return typeid(Self); }
};

// The reading side of the machine: ids and events, without the calls that change states.
template <typename TState>
class IGardenStateMachineObservable {
 public:
  virtual ~IGardenStateMachineObservable() = default;
  virtual TState Current() const = 0;
  virtual TState Previous() const = 0;
  virtual platform::reactive::Observable<TState> OnStateChanged() const = 0;
  virtual platform::reactive::Observable<TState> OnStateJoined() const = 0;
  virtual platform::reactive::Observable<TState> OnStateLeaved() const = 0;
};

namespace detail {
// Builds the id part of the lookup error. Enumeration values appear as their number, since their
// names are not available at run time.
template <typename TState>
std::string StateIdText(const TState& id) {
  if constexpr (std::is_same_v<TState, std::type_index>) {
    return platform::TypeNames::Of(id).full;
  } else if constexpr (std::is_enum_v<TState>) {
    return std::to_string(static_cast<std::underlying_type_t<TState>>(id));
  } else if constexpr (std::is_arithmetic_v<TState>) {
    return std::to_string(id);
  } else {
    return std::string(id);
  }
}
}  // namespace detail

template <typename TContext, typename TState>
class GardenStateMachine final : public IGardenStateMachineObservable<TState> {
 public:
  using State = IGardenState<TContext, TState>;
  using StatePtr = std::shared_ptr<State>;

  // The default state is entered through Set, so its guard is asked and it opens the history.
  // Nobody can have subscribed yet, so this first change goes unseen.
  GardenStateMachine(TContext& context, StatePtr defaultState)
      : _context(&context), _defaultId(defaultState->Id()) {
    Add(std::move(defaultState));
    Set(_defaultId);
  }

  // Replacing a state that is current or joined does not stop it: those roles hold their own
  // pointers to the old object.
  void Add(StatePtr state) {
    // Read first, because the move below empties the pointer.
    TState id = state->Id();
    _states[id] = std::move(state);
  }

  void Set(const TState& id) {
    // Setting the current state again runs no guard or hook and leaves joined states in place.
    if (_current && _current->Id() == id) return;
    StatePtr next = Find(id);
    if (!next->CanEnter(*_context)) return;
    ChangeTo(std::move(next));
  }

  void Join(const TState& id) {
    StatePtr state = Find(id);
    for (const auto& joined : _joined)
      if (joined->Id() == id) return;
    if (!state->CanEnter(*_context)) return;
    // Listed before Enter, so the state already counts as active inside its own hook.
    _joined.push_back(state);
    state->Enter(*_context);
    _onStateJoined.OnNext(id);
  }

  void Leave(const TState& id) {
    for (auto it = _joined.begin(); it != _joined.end(); ++it) {
      if ((*it)->Id() != id) continue;
      // This copy keeps the state alive and identifies its entry while Exit may change the list.
      StatePtr state = *it;
      if (!state->CanExit(*_context)) return;
      state->Exit(*_context);
      // Exit may have changed the list; find the entry again.
      for (auto again = _joined.begin(); again != _joined.end(); ++again) {
        if (*again == state) {
          _joined.erase(again);
          break;
        }
      }
      _onStateLeaved.OnNext(id);
      return;
    }
  }

  // The state being left becomes the previous one, so repeated calls swap between two states:
  // after A, B they give A, then B. The history grows each time.
  void Back() {
    if (_previous) Set(_previous->Id());
  }
  void Reset() { Set(_defaultId); }

  bool IsActive(const TState& id) const {
    if (_current && _current->Id() == id) return true;
    for (const auto& joined : _joined)
      if (joined->Id() == id) return true;
    return false;
  }

  // Gives null for an unknown id, where Find throws.
  StatePtr Get(const TState& id) const {
    auto it = _states.find(id);
    return it == _states.end() ? nullptr : it->second;
  }
  const std::vector<TState>& GetHistory() const { return _history; }

  TState Current() const override { return _current ? _current->Id() : _defaultId; }
  // Read only after a second change.
  TState Previous() const override { return _previous ? _previous->Id() : _defaultId; }
  bool HasPrevious() const { return _previous != nullptr; }
  platform::reactive::Observable<TState> OnStateChanged() const override { return _onStateChanged.AsObservable(); }
  platform::reactive::Observable<TState> OnStateJoined() const override { return _onStateJoined.AsObservable(); }
  platform::reactive::Observable<TState> OnStateLeaved() const override { return _onStateLeaved.AsObservable(); }

 private:
  StatePtr Find(const TState& id) const {
    auto it = _states.find(id);
    if (it == _states.end()) throw std::out_of_range("State with id " + detail::StateIdText(id) + " not found");
    return it->second;
  }

  void ChangeTo(StatePtr next) {
    // Joined states go with every change of the current state, also with a refused one.
    std::vector<StatePtr> joined = std::move(_joined);
    _joined.clear();
    // Runs over a local list, so hooks that join or leave states cannot disturb the loop. A state
    // that refuses to exit is dropped without Exit or event.
    for (const auto& state : joined) {
      if (!state->CanExit(*_context)) continue;
      state->Exit(*_context);
      _onStateLeaved.OnNext(state->Id());
    }
    if (_current) {
      if (!_current->CanExit(*_context)) return;
      _current->Exit(*_context);
      _previous = _current;
    }
    // Current state and history are updated before Enter, because Enter may call Set itself; that
    // inner change then exits this state and is recorded after it.
    _current = next;
    _history.push_back(next->Id());
    next->Enter(*_context);
    // Reads the current state, not next: if entering B sets C, the inner change publishes C and
    // this line publishes C again.
    _onStateChanged.OnNext(_current->Id());
  }

  TContext* _context;
  // An ordered map, so ids need a less-than comparison.
  std::map<TState, StatePtr> _states;
  TState _defaultId;
  std::vector<StatePtr> _joined;
  // One id for each change, starting with the default state; entries are never removed.
  std::vector<TState> _history;
  StatePtr _current;
  StatePtr _previous;
  platform::reactive::Subject<TState> _onStateChanged;
  platform::reactive::Subject<TState> _onStateJoined;
  platform::reactive::Subject<TState> _onStateLeaved;
};

}  // namespace Torvel::MiniGame::Garden
