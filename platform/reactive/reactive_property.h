#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "platform/reactive/observable.h"
#include "platform/reactive/snapshot_list.h"
#include "platform/reactive/subject_core.h"

namespace platform::reactive {

// A value with a stream of its changes: a subscriber gets the current value at once.
template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
 public:
  virtual const T& Value() const = 0;
};

namespace detail {

template <class T>
class PropertyCore final : public std::enable_shared_from_this<PropertyCore<T>>, public EmitterLife<PropertyCore<T>> {
  using Observers = SnapshotList<ObserverSlot<T>>;
  using Emission = typename EmitterLife<PropertyCore>::template Emission<Observers>;

 public:
  const T& Value() const { return value_; }

  void Set(T value, bool force) {
    if (!force && value_ == value) return;
    value_ = std::move(value);
    if (ended_ || observers_.Empty()) return;
    // Each emission carries its own copy: a handler that sets a new value starts a nested one.
    const T current = value_;
    this->EmitEach(
        observers_, [&](const auto& entry) { entry.handler.OnNext(current); }, [] { return false; });
  }

  Disposable Subscribe(ObserverPtr<T> observer) {
    if (ended_) return {};
    // Added before the current value goes out, so a change made by that very handler reaches it.
    const std::uint64_t id = observers_.Add(ObserverSlot<T>(observer));
    Disposable subscription(std::make_shared<ListSubscription<PropertyCore>>(this->weak_from_this(), id));
    const T current = value_;
    try {
      observer->OnNext(current);
    } catch (...) {
      subscription.Dispose();
      throw;
    }
    return subscription;
  }

  void Unsubscribe(std::uint64_t id) { observers_.Remove(id); }

  void Complete() {
    if (ended_) return;
    ended_ = true;
    const Emission snapshot(*this, observers_);
    observers_.Clear();
    for (const auto& entry : snapshot) entry.handler->OnCompleted();
  }

  void Fail(std::exception_ptr error) {
    if (ended_) return;
    ended_ = true;
    const Emission snapshot(*this, observers_);
    observers_.Clear();
    for (const auto& entry : snapshot) entry.handler->OnError(error);
  }

  void Drop() {
    ended_ = true;
    observers_.Clear();
  }

  Observable<T> AsObservable() {
    return Create<T>([core = this->shared_from_this()](ObserverPtr<T> observer) {
      return core->Subscribe(std::move(observer));
    });
  }

  std::size_t ObserverCount() const { return observers_.Count(); }
  bool Ended() const { return ended_; }

 private:
  friend class EmitterLife<PropertyCore>;
  explicit PropertyCore(T value) : value_(std::move(value)) {}
  bool Emitting() const { return observers_.Held(); }

  T value_;
  Observers observers_;
  bool ended_ = false;
};

}  // namespace detail

// Notifies only real changes (by ==) unless forced. Dispose completes the subscribers; the
// value can still be read and set afterwards, without notifications. Hand out
// `const IReadOnlyReactiveProperty<T>&` where others may only watch.
template <class T>
  requires std::equality_comparable<T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty()
    requires std::default_initializable<T>
      : core_(detail::PropertyCore<T>::Make(T{})) {}
  explicit ReactiveProperty(T initial) : core_(detail::PropertyCore<T>::Make(std::move(initial))) {}
  ~ReactiveProperty() override { core_->Drop(); }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const override { return core_->Value(); }
  void SetValue(T value) { core_->Set(std::move(value), false); }
  void SetValueAndForceNotify(T value) { core_->Set(std::move(value), true); }
  void Dispose() { core_->Complete(); }

  bool HasObservers() const { return core_->ObserverCount() > 0; }
  std::size_t ObserverCount() const { return core_->ObserverCount(); }

  Observable<T> AsObservable() const override { return core_->AsObservable(); }

 protected:
  Disposable SubscribeCore(ObserverPtr<T> observer) const override { return core_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::PropertyCore<T>> core_;
};

// A property that follows a stream: it holds the latest distinct value, starting from the
// initial one, and ends when the stream ends. It stops following when destroyed.
template <class T>
  requires std::equality_comparable<T>
class ReadOnlyReactiveProperty final : public IReadOnlyReactiveProperty<T> {
 public:
  explicit ReadOnlyReactiveProperty(const IObservable<T>& source, T initial = T{})
      : core_(detail::PropertyCore<T>::Make(std::move(initial))) {
    std::weak_ptr<detail::PropertyCore<T>> weak = core_;
    source_ = source.Subscribe(
        [weak](const T& value) {
          if (auto core = weak.lock()) core->Set(value, false);
        },
        [weak](std::exception_ptr error) {
          if (auto core = weak.lock()) core->Fail(error);
        },
        [weak] {
          if (auto core = weak.lock()) core->Complete();
        });
  }
  ~ReadOnlyReactiveProperty() override {
    source_.Dispose();
    core_->Drop();
  }
  ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
  ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

  const T& Value() const override { return core_->Value(); }

  Observable<T> AsObservable() const override { return core_->AsObservable(); }

 protected:
  Disposable SubscribeCore(ObserverPtr<T> observer) const override { return core_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::PropertyCore<T>> core_;
  Disposable source_;
};

}  // namespace platform::reactive
