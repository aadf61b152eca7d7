#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/reactive/snapshot_list.h"

namespace platform::reactive {

struct EventToken {
  std::uint64_t Id = 0;
  explicit operator bool() const { return Id != 0; }
  bool operator==(const EventToken&) const = default;
};

// A plain multicast event. Invoke calls the handlers present when it starts, in the order they
// were added: a handler added meanwhile waits for the next Invoke, one removed meanwhile is
// still called. A throwing handler stops the Invoke and the exception reaches its caller.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) { return EventToken{list_.Add(Entry{std::move(handler), nullptr})}; }

  // A member handler can also be removed by naming the same object and member again.
  template <class T, class M>
    requires std::is_member_function_pointer_v<M T::*>
  EventToken Add(T* object, M T::*member) {
    Handler handler = [object, member](Args... args) { (object->*member)(std::forward<Args>(args)...); };
    return EventToken{list_.Add(Entry{std::move(handler), std::make_shared<MemberKey<T, M>>(object, member)})};
  }

  bool Remove(EventToken token) { return token && list_.Remove(token.Id); }

  // Removes the most recently added entry of that object and member, as delegates do.
  template <class T, class M>
    requires std::is_member_function_pointer_v<M T::*>
  bool Remove(T* object, M T::*member) {
    const MemberKey<T, M> key(object, member);
    return list_.RemoveLast([&](const Entry& entry) { return entry.key && entry.key->Equals(key); });
  }

  void RemoveAll() { list_.Clear(); }

  void Invoke(Args... args) const {
    const auto snapshot = list_.Take();
    if (!snapshot) return;
    for (const auto& entry : *snapshot) entry.handler.call(args...);
  }

  std::size_t Count() const { return list_.Count(); }

 private:
  class Key {
   public:
    virtual ~Key() = default;
    virtual bool Equals(const Key& other) const = 0;
  };

  template <class T, class M>
  class MemberKey final : public Key {
   public:
    MemberKey(T* object, M T::*member) : object_(object), member_(member) {}
    bool Equals(const Key& other) const override {
      const auto* same = dynamic_cast<const MemberKey*>(&other);
      return same && same->object_ == object_ && same->member_ == member_;
    }

   private:
    T* object_;
    M T::*member_;
  };

  struct Entry {
    Handler call;
    std::shared_ptr<const Key> key;
  };

  detail::SnapshotList<Entry> list_;
};

}  // namespace platform::reactive
