#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observer.h"
#include "platform/reactive/scheduler.h"
#include "platform/reactive/unit.h"

namespace platform::reactive {

template <class T>
class Observable;

namespace detail {

template <class T>
struct ObservableTraits : std::false_type {};
template <class T>
struct ObservableTraits<Observable<T>> : std::true_type {
  using Inner = T;
};

template <class F, class T>
using SelectResult = std::decay_t<std::invoke_result_t<F&, const T&>>;

}  // namespace detail

// A stream of values. Everything that emits (subjects, commands, properties, operator chains)
// is one, so operators chain from any of them: `command.Where(...).Select(...).Subscribe(...)`.
//
// Rules that hold for every stream here:
// - delivery is synchronous and single-threaded;
// - an exception thrown by a handler propagates to whoever emitted (time operators have no
//   caller, so their scheduler logs it);
// - disposing a subscription stops what it started (timers, inner subscriptions) and, for
//   Finally, runs the final action; an emission already under way still reaches the handlers
//   it snapshotted;
// - a subscription's chain is owned by its source: when the source object is destroyed without
//   ending, the chain is dropped silently.
template <class T>
class IObservable {
 public:
  using ValueType = T;

  virtual ~IObservable() = default;

  Disposable Subscribe(ObserverPtr<T> observer) const { return SubscribeCore(std::move(observer)); }

  // onNext may take the value or nothing. Without onError an error is rethrown to its raiser.
  template <class N>
    requires(!std::convertible_to<N, ObserverPtr<T>>)
  Disposable Subscribe(N&& onNext) const {
    return SubscribeCore(MakeObserver<T>(std::forward<N>(onNext)));
  }

  // The second handler is onError when it takes a std::exception_ptr, else onCompleted.
  template <class N, class S>
  Disposable Subscribe(N&& onNext, S&& second) const {
    if constexpr (std::is_invocable_v<std::decay_t<S>&, std::exception_ptr>) {
      return SubscribeCore(
          MakeObserver<T>(std::forward<N>(onNext), std::forward<S>(second), detail::IgnoreCompleted{}));
    } else {
      return SubscribeCore(MakeObserver<T>(std::forward<N>(onNext), detail::RethrowError{}, std::forward<S>(second)));
    }
  }

  template <class N, class E, class C>
  Disposable Subscribe(N&& onNext, E&& onError, C&& onCompleted) const {
    return SubscribeCore(MakeObserver<T>(std::forward<N>(onNext), std::forward<E>(onError), std::forward<C>(onCompleted)));
  }

  // A copyable handle onto this stream.
  virtual Observable<T> AsObservable() const = 0;

  template <class P>
  Observable<T> Where(P predicate) const;
  template <class F>
  Observable<detail::SelectResult<F, T>> Select(F selector) const;
  // For streams of Base* or std::shared_ptr<Base>: the values that are a U, cast to U.
  template <class U>
  auto OfType() const;
  template <class... V>
    requires(std::convertible_to<V, T> && ...)
  Observable<T> StartWith(V&&... values) const;
  Observable<T> DistinctUntilChanged() const;
  template <class K>
  Observable<T> DistinctUntilChanged(K keySelector) const;
  Observable<T> Skip(int count) const;
  Observable<T> Take(int count) const;
  // The first value, then completion; an error when the source ends without a value.
  Observable<T> First() const;
  // Runs once per subscription when it ends by completion, error or disposal.
  Observable<T> Finally(std::function<void()> action) const;
  // Values and completion arrive the given number of frames later; errors at once.
  Observable<T> DelayFrames(int frames, SchedulerRef scheduler = Schedulers::GameTime()) const;
  // Passes a value, then drops values until the window has passed on the scheduler's clock.
  Observable<T> ThrottleFirst(double windowSeconds, SchedulerRef scheduler = Schedulers::GameTime()) const;
  // For a stream of streams: follows the latest inner stream, dropping the one before.
  auto Switch() const
    requires detail::ObservableTraits<T>::value;

 protected:
  virtual Disposable SubscribeCore(ObserverPtr<T> observer) const = 0;
};

namespace detail {

template <class T>
class Source {
 public:
  virtual ~Source() = default;
  virtual Disposable Subscribe(ObserverPtr<T> observer) const = 0;
};

template <class T, class F>
class FunctionSource final : public Source<T> {
 public:
  explicit FunctionSource(F subscribe) : subscribe_(std::move(subscribe)) {}
  Disposable Subscribe(ObserverPtr<T> observer) const override { return subscribe_(std::move(observer)); }

 private:
  F subscribe_;
};

}  // namespace detail

// The copyable stream value that operators return. A default-constructed one never emits.
template <class T>
class Observable final : public IObservable<T> {
 public:
  Observable() = default;
  explicit Observable(std::shared_ptr<const detail::Source<T>> source) : source_(std::move(source)) {}

  Observable<T> AsObservable() const override { return *this; }

 protected:
  Disposable SubscribeCore(ObserverPtr<T> observer) const override {
    return source_ ? source_->Subscribe(std::move(observer)) : Disposable();
  }

 private:
  std::shared_ptr<const detail::Source<T>> source_;
};

// A stream from a subscribe function: `(ObserverPtr<T>) -> Disposable`, run per subscription.
// The seam for bridges (routines, UI widgets) that produce streams.
template <class T, class F>
Observable<T> Create(F subscribe) {
  return Observable<T>(std::make_shared<const detail::FunctionSource<T, F>>(std::move(subscribe)));
}

template <class T>
Observable<std::decay_t<T>> Return(T&& value) {
  return Create<std::decay_t<T>>([value = std::forward<T>(value)](ObserverPtr<std::decay_t<T>> observer) {
    observer->OnNext(value);
    observer->OnCompleted();
    return Disposable();
  });
}

template <class T>
Observable<T> Empty() {
  return Create<T>([](ObserverPtr<T> observer) {
    observer->OnCompleted();
    return Disposable();
  });
}

template <class T>
Observable<T> Never() {
  return Observable<T>();
}

template <class T>
Observable<T> Throw(std::exception_ptr error) {
  return Create<T>([error](ObserverPtr<T> observer) {
    observer->OnError(error);
    return Disposable();
  });
}

// Emits Unit once after the delay, then completes.
Observable<Unit> Timer(double dueSeconds, SchedulerRef scheduler = Schedulers::GameTime());
// Emits 0, 1, 2, ... every period. Each due is the previous due plus the period, so frame
// lengths never add drift; after a long frame it catches up at most one emission per Advance.
Observable<std::int64_t> Interval(double periodSeconds, SchedulerRef scheduler = Schedulers::GameTime());

template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources);
template <class T, class... Rest>
  requires(std::derived_from<Rest, IObservable<T>> && ...)
Observable<T> Merge(const IObservable<T>& first, const Rest&... rest) {
  return Merge(std::vector<Observable<T>>{first.AsObservable(), rest.AsObservable()...});
}

// Emits every source's latest value once all have one, then again on every change.
template <class T>
Observable<std::vector<T>> CombineLatest(std::vector<Observable<T>> sources);
template <class A, class B, class F>
Observable<std::decay_t<std::invoke_result_t<F&, const A&, const B&>>> CombineLatest(const IObservable<A>& first,
                                                                                     const IObservable<B>& second,
                                                                                     F selector);

}  // namespace platform::reactive

#include "platform/reactive/operators.h"
