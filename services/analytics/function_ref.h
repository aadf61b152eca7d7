#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Kordel::Script::Analytics {

template <class Signature>
class FunctionRef;

// A non-owning reference to a callable, for callbacks used only during the call that receives
// them: the event builders of the send paths. Nothing is copied or allocated.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
      FunctionRef(F&& callable)  // NOLINT: converting on purpose
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
        call_([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

}  // namespace Kordel::Script::Analytics
