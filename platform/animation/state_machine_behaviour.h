#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/codec/json.h"

namespace platform::animation {

class Animator;
struct AnimatorStateInfo;

// Script on an animator state. Every animator that runs the state gets instances of its own,
// so a behaviour may keep per-entry state (a "fired" flag re-armed on enter).
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // When the state starts: at the start of a transition into it, or at a direct switch.
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
  // Every animator update while the state plays (also while it fades in or out).
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
  // When the state has been left: at the end of the transition out of it.
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
};

// The behaviours of one state. Each entry makes a fresh behaviour on demand: from a registered
// type and its fields when read from content, or from code.
class StateBehaviourList {
 public:
  using Factory = std::function<std::shared_ptr<StateMachineBehaviour>()>;

  template <typename T>
  void Add(std::function<void(T&)> setup = {}) {
    Add([setup] {
      auto made = std::make_shared<T>();
      if (setup) setup(*made);
      return std::shared_ptr<StateMachineBehaviour>(std::move(made));
    });
  }
  void Add(Factory make, codec::Json source = {}) { entries_.push_back({std::move(make), std::move(source)}); }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }

  // A fresh set, in list order.
  std::vector<std::shared_ptr<StateMachineBehaviour>> Make() const;
  // What each entry was read from ({"$type": ..., fields}); null for entries made in code.
  const codec::Json& Source(std::size_t index) const { return entries_.at(index).source; }

 private:
  struct Entry {
    Factory make;
    codec::Json source;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform::animation
