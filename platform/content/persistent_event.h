#pragma once

// An event field authored in content: an ordered list of persistent calls (target, registered
// operation, argument) plus listeners added in code. A button's click is one.
//
//   PersistentEvent<> _onClick;               // content: "_onClick": [{"target": {"ref": 4},
//   _onClick.AddListener([] { ... });         //   "operation": "Close", "mode": "none"}]
//   _onClick.Invoke();                        // persistent calls, then listeners

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace platform {

enum class CallMode { None, Int, Float, Bool, String, Object, Forward };
const char* CallModeName(CallMode mode);

struct PersistentCall {
  Ref<Object> target;
  std::string operation;
  CallMode mode = CallMode::None;
  OpArg argument;
};

class PersistentEventBase {
 public:
  virtual ~PersistentEventBase() = default;
  const std::vector<PersistentCall>& PersistentCalls() const { return calls_; }
  std::size_t PersistentCallCount() const { return calls_.size(); }
  void AddPersistentCall(PersistentCall call) { calls_.push_back(std::move(call)); }
  void ClearPersistentCalls() { calls_.clear(); }
  // The kind of the event's own argument that Forward passes on; None for events without one.
  virtual ArgKind ForwardedKind() const = 0;

 protected:
  // Runs the calls in list order; a call whose target is gone is skipped with a warning, one
  // that throws is logged with the target's names and the rest go on.
  void InvokePersistent(const OpArg& forwarded) const;

 private:
  std::vector<PersistentCall> calls_;
};

template <typename... Args>
class PersistentEvent : public PersistentEventBase {
  static_assert(sizeof...(Args) <= 1, "event lists forward at most one argument");

 public:
  using Listener = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token AddListener(Listener listener) {
    listeners_.push_back({++lastToken_, std::move(listener)});
    return lastToken_;
  }
  void RemoveListener(Token token) {
    std::erase_if(listeners_, [&](const Entry& entry) { return entry.token == token; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  // Persistent calls in list order, then the code listeners in the order they were added, over
  // a snapshot of the listeners.
  void Invoke(Args... args) const {
    InvokePersistent(Forwarded(args...));
    auto snapshot = listeners_;
    for (auto& entry : snapshot) {
      try {
        entry.listener(args...);
      } catch (const std::exception& e) {
        Log::Exception(e, "Event listener");
      }
    }
  }

  ArgKind ForwardedKind() const override {
    if constexpr (sizeof...(Args) == 0) return ArgKind::None;
    else return (detail::ArgKindOf<Args>(), ...);
  }

 private:
  static OpArg Forwarded() { return {}; }
  template <typename A>
  static OpArg Forwarded(const A& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return OpArg(arg);
    else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) return OpArg(static_cast<int>(arg));
    else if constexpr (std::is_floating_point_v<D>) return OpArg(static_cast<float>(arg));
    else if constexpr (std::is_same_v<D, std::string>) return OpArg(arg);
    else if constexpr (IsRef<D>::value) return OpArg(Ref<Object>(dynamic_cast<Object*>(arg.Get())));
    else return OpArg(Ref<Object>(dynamic_cast<Object*>(arg)));
  }

  struct Entry {
    Token token;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  Token lastToken_ = 0;
};

}  // namespace platform
