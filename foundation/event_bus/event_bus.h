#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/component.h"
#include "platform/core/type_name.h"

namespace Project::Scripts::EventBus {

struct CallbackWithPriority {
  int Priority = 0;
  // The handler, stored untyped; it is called only for signals of `type`.
  std::function<void(const void*)> Callback;
  std::type_index type = typeid(void);
  // Handler identity: the bound object and member, or a token for a free handler.
  const void* object = nullptr;
  std::string member;
  std::uint64_t token = 0;
};

template <typename T>
concept HasToString = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};

// Signals keyed by their class's short name; handlers run from the highest priority down.
// A publication walks a copy of the list, so handlers may subscribe, unsubscribe and publish.
class EventBus : public platform::Component {
 public:
  using Token = std::uint64_t;

  template <typename T, typename Obj>
  void Subscribe(Obj* object, void (Obj::*handler)(const T&), int priority = 0) {
    CallbackWithPriority entry = Entry<T>([object, handler](const T& s) { (object->*handler)(s); }, priority);
    entry.object = object;
    entry.member = MemberKey(handler);
    Add<T>(std::move(entry));
  }
  // A free handler; unsubscribe it with the returned token.
  template <typename T>
  Token Subscribe(std::function<void(const T&)> handler, int priority = 0) {
    CallbackWithPriority entry = Entry<T>(std::move(handler), priority);
    entry.token = ++lastToken_;
    Add<T>(std::move(entry));
    return lastToken_;
  }

  template <typename T, typename Obj>
  void Unsubscribe(Obj* object, void (Obj::*handler)(const T&)) {
    std::string member = MemberKey(handler);
    Remove<T>([&](const CallbackWithPriority& e) { return e.object == object && e.member == member; });
  }
  template <typename T>
  void Unsubscribe(Token token) {
    Remove<T>([&](const CallbackWithPriority& e) { return e.token == token; });
  }

  template <typename T>
  void Invoke(const T& signal) {
    const std::string& key = platform::ShortTypeName<T>();
    InvokeKey(key, typeid(T), &signal, SignalText(signal));
  }

  template <typename T>
  bool CheckIfEventExists() const {
    return signalCallbacks_.count(platform::ShortTypeName<T>()) > 0;
  }

  void Reset();

 private:
  template <typename T>
  static CallbackWithPriority Entry(std::function<void(const T&)> handler, int priority) {
    CallbackWithPriority entry;
    entry.Priority = priority;
    entry.type = typeid(T);
    entry.Callback = [h = std::move(handler)](const void* s) { h(*static_cast<const T*>(s)); };
    return entry;
  }
  template <typename M>
  static std::string MemberKey(M member) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &member, sizeof(M));
    return key;
  }
  template <typename T>
  void Add(CallbackWithPriority entry) {
    auto& list = signalCallbacks_[platform::ShortTypeName<T>()];
    list.push_back(std::move(entry));
    std::stable_sort(list.begin(), list.end(),
                     [](const CallbackWithPriority& a, const CallbackWithPriority& b) { return a.Priority > b.Priority; });
  }
  template <typename T, typename Match>
  void Remove(Match match) {
    RemoveFirst(platform::ShortTypeName<T>(), typeid(T), match);
  }
  bool RemoveFirst(const std::string& key, std::type_index type,
                   const std::function<bool(const CallbackWithPriority&)>& match);
  void InvokeKey(const std::string& key, std::type_index type, const void* signal, const std::string& text);

  template <typename T>
  static std::string SignalText(const T& signal) {
    if constexpr (HasToString<T>) {
      return signal.ToString();
    } else {
      return platform::FullTypeName<T>();
    }
  }

  std::map<std::string, std::vector<CallbackWithPriority>> signalCallbacks_;
  Token lastToken_ = 0;
};

// Offer conditions attach themselves to the bus and detach again.
class ISubscribable {
 public:
  virtual ~ISubscribable() = default;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
};

// Makes the bus a component that scene files can place.
void RegisterEventBusTypes();

}  // namespace Project::Scripts::EventBus
