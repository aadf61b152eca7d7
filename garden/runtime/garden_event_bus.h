#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"

namespace Torvel::MiniGame::Garden {

// The "no value" result of promises.
struct GardenVoid {
  static const GardenVoid Default;
  bool operator==(const GardenVoid&) const = default;
};
inline const GardenVoid GardenVoid::Default{};

// Everything that travels on the garden bus.
class IGardenEvent {
 public:
  virtual ~IGardenEvent() = default;
};

// One subject per event type, made on first use. Delivery is to the exact type only, at once, in
// subscription order; a handler's error reaches the publisher.
class GardenEventBus {
 public:
  // The new bus becomes the one GardenEventBusUtils publishes to.
  GardenEventBus();
  ~GardenEventBus();
  GardenEventBus(const GardenEventBus&) = delete;
  GardenEventBus& operator=(const GardenEventBus&) = delete;

  template <typename T>
  platform::reactive::Disposable Subscribe(std::function<void(const T&)> handler) {
    return SubjectOf<T>().AsObservable().Subscribe(std::move(handler));
  }
  template <typename T>
  void Publish(const T& event) {
    SubjectOf<T>().OnNext(event);
  }
  // Drops every subscriber and forgets the subjects.
  void Dispose();
  std::size_t SubjectCount() const { return _subjects.size(); }

 private:
  struct Entry {
    std::shared_ptr<void> subject;
    void (*dispose)(void*);
  };
  template <typename T>
  platform::reactive::Subject<T>& SubjectOf() {
    auto it = _subjects.find(typeid(T));
    if (it == _subjects.end()) {
      auto subject = std::make_shared<platform::reactive::Subject<T>>();
      it = _subjects
               .emplace(typeid(T),
                        Entry{subject, [](void* p) { static_cast<platform::reactive::Subject<T>*>(p)->Dispose(); }})
               .first;
    }
    return *static_cast<platform::reactive::Subject<T>*>(it->second.subject.get());
  }

  std::unordered_map<std::type_index, Entry> _subjects;
};

// For garden code without an injected bus.
class GardenEventBusUtils {
 public:
  static void Initialize(GardenEventBus* bus) { _bus = bus; }
  static GardenEventBus* Bus() { return _bus; }
  // Without a bus (outside the garden) the event is dropped with a warning.
  template <typename T>
  static void Publish(const T& event) {
    if (!_bus) {
      NoBus();
      return;
    }
    _bus->Publish(event);
  }

 private:
  static void NoBus();
  static inline GardenEventBus* _bus = nullptr;
};

}  // namespace Torvel::MiniGame::Garden
