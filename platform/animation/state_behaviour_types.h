#pragma once

// Registration of state behaviour types, for the registration code of the folders that define
// them:
//
//   RegisterStateBehaviour<qThrowAnimatorEvent>("Pelorn.qThrowAnimatorEvent")
//       .Field("eventType", &qThrowAnimatorEvent::eventType)
//       .Field("time", &qThrowAnimatorEvent::time);
//
// Content names a state's behaviours as {"$type": <registered name>, <fields>...}.

#include <memory>
#include <string>
#include <typeindex>

#include "platform/animation/state_machine_behaviour.h"
#include "platform/content/type_registry.h"

namespace platform::animation {

namespace detail {
struct BehaviourMaker {
  std::shared_ptr<StateMachineBehaviour> (*make)();
  // The behaviour as the registered type's own pointer, the root its fields are read into.
  void* (*root)(StateMachineBehaviour*);
};
void AddBehaviourMaker(std::type_index type, BehaviourMaker maker);
const BehaviourMaker* FindBehaviourMaker(std::type_index type);
}  // namespace detail

template <typename T>
TypeRegistrar<T> RegisterStateBehaviour(std::string fullName) {
  static_assert(std::is_base_of_v<StateMachineBehaviour, T> && std::is_default_constructible_v<T>);
  detail::AddBehaviourMaker(typeid(T), {[]() -> std::shared_ptr<StateMachineBehaviour> { return std::make_shared<T>(); },
                                        [](StateMachineBehaviour* b) -> void* { return static_cast<T*>(b); }});
  return TypeRegistry::Record<T>(std::move(fullName)).template Base<StateMachineBehaviour>();
}

}  // namespace platform::animation

namespace platform {
// A state's behaviour list reads its entries by registered type name.
template <>
const ValueOps& OpsOf<animation::StateBehaviourList>();
}  // namespace platform
