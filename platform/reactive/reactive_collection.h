#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/reactive/observable.h"
#include "platform/reactive/subject_core.h"

namespace platform::reactive {

template <class T>
struct CollectionAddEvent {
  int Index;
  T Value;
};

template <class T>
struct CollectionRemoveEvent {
  int Index;
  T Value;
};

// A list that reports its changes. Each change is made before its events go out, in the order
// add or remove, then count. Clear reports a reset and the count, not one removal per item.
template <class T>
  requires std::equality_comparable<T>
class ReactiveCollection {
 public:
  ReactiveCollection() : core_(std::make_shared<Core>()) {}
  ~ReactiveCollection() { core_->Drop(); }
  ReactiveCollection(const ReactiveCollection&) = delete;
  ReactiveCollection& operator=(const ReactiveCollection&) = delete;

  void Add(T value) { Insert(Count(), std::move(value)); }

  void Insert(int index, T value) {
    if (index < 0 || index > Count()) throw std::out_of_range("ReactiveCollection::Insert: index out of range");
    const auto core = core_;  // a handler may destroy this collection
    core->items.insert(core->items.begin() + index, value);
    core->added->OnNext(CollectionAddEvent<T>{index, std::move(value)});
    core->count->OnNext(core->Count());
  }

  // Removes the first equal item; false when there is none.
  bool Remove(const T& value) {
    const int index = IndexOf(value);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }

  void RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("ReactiveCollection::RemoveAt: index out of range");
    const auto core = core_;  // a handler may destroy this collection
    auto& items = core->items;
    T removed = std::move(items[static_cast<std::size_t>(index)]);
    items.erase(items.begin() + index);
    core->removed->OnNext(CollectionRemoveEvent<T>{index, std::move(removed)});
    core->count->OnNext(core->Count());
  }

  void Clear() {
    const int before = Count();
    const auto core = core_;  // a handler may destroy this collection
    core->items.clear();
    core->reset->OnNext(Unit{});
    if (before != 0) core->count->OnNext(0);
  }

  const T& operator[](int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("ReactiveCollection: index out of range");
    return core_->items[static_cast<std::size_t>(index)];
  }
  int Count() const { return static_cast<int>(core_->items.size()); }
  bool Contains(const T& value) const { return IndexOf(value) >= 0; }
  int IndexOf(const T& value) const {
    const auto& items = core_->items;
    auto found = std::find(items.begin(), items.end(), value);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
  }
  auto begin() const { return core_->items.begin(); }
  auto end() const { return core_->items.end(); }

  Observable<CollectionAddEvent<T>> ObserveAdd() const { return core_->added->AsObservable(); }
  Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return core_->removed->AsObservable(); }
  Observable<Unit> ObserveReset() const { return core_->reset->AsObservable(); }
  // With notifyCurrentCount a subscriber first gets the count as it is.
  Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
    if (!notifyCurrentCount) return core_->count->AsObservable();
    return Create<int>([core = core_](ObserverPtr<int> observer) {
      const bool open = core->count->GetState() == detail::SubjectCore<int>::State::Open;
      auto subscription = core->count->Subscribe(observer);
      if (open) observer->OnNext(core->Count());
      return subscription;
    });
  }

  // Completes every stream; the items stay.
  void Dispose() {
    const auto core = core_;
    core->added->OnCompleted();
    core->removed->OnCompleted();
    core->reset->OnCompleted();
    core->count->OnCompleted();
  }

 private:
  struct Core {
    std::vector<T> items;
    std::shared_ptr<detail::SubjectCore<CollectionAddEvent<T>>> added =
        detail::SubjectCore<CollectionAddEvent<T>>::Make();
    std::shared_ptr<detail::SubjectCore<CollectionRemoveEvent<T>>> removed =
        detail::SubjectCore<CollectionRemoveEvent<T>>::Make();
    std::shared_ptr<detail::SubjectCore<Unit>> reset = detail::SubjectCore<Unit>::Make();
    std::shared_ptr<detail::SubjectCore<int>> count = detail::SubjectCore<int>::Make();

    int Count() const { return static_cast<int>(items.size()); }
    void Drop() {
      added->Dispose();
      removed->Dispose();
      reset->Dispose();
      count->Dispose();
    }
  };

  std::shared_ptr<Core> core_;
};

}  // namespace platform::reactive
