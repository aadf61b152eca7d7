#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform::reactive {

template <class T>
class IObserver {
 public:
  using NextCall = void (*)(IObserver& observer, const T& value);

  virtual ~IObserver() = default;
  virtual void OnNext(const T& value) = 0;
  virtual void OnError(std::exception_ptr error) = 0;
  virtual void OnCompleted() = 0;

  // OnNext as a plain function, asked once by emitters that call it for every value; an
  // observer that knows its own type answers with a call that skips the virtual one.
  virtual NextCall DirectOnNext() const {
    return [](IObserver& observer, const T& value) { observer.OnNext(value); };
  }
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

namespace detail {

// An emitter's entry for one observer: the observer and its direct OnNext.
template <class T>
struct ObserverSlot {
  explicit ObserverSlot(ObserverPtr<T> target) : observer(std::move(target)), next(observer->DirectOnNext()) {}
  void OnNext(const T& value) const { next(*observer, value); }
  IObserver<T>* operator->() const { return observer.get(); }

  ObserverPtr<T> observer;
  typename IObserver<T>::NextCall next;
};

}  // namespace detail

namespace detail {

// Without an error handler an error is a fault: it is rethrown to whoever raised it.
struct RethrowError {
  void operator()(std::exception_ptr error) const {
    if (error) std::rethrow_exception(error);
  }
};

struct IgnoreCompleted {
  void operator()() const {}
};

// Value handlers may take the value or nothing (commands, timers).
template <class T, class F>
auto AdaptOnNext(F&& onNext) {
  using Fn = std::decay_t<F>;
  if constexpr (std::is_invocable_v<Fn&, const T&>) {
    return Fn(std::forward<F>(onNext));
  } else {
    static_assert(std::is_invocable_v<Fn&>, "onNext must take the stream's value, or nothing");
    return [fn = Fn(std::forward<F>(onNext))](const T&) mutable { fn(); };
  }
}

template <class T, class NextFn, class ErrorFn, class CompletedFn>
class LambdaObserver final : public IObserver<T> {
 public:
  LambdaObserver(NextFn onNext, ErrorFn onError, CompletedFn onCompleted)
      : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

  void OnNext(const T& value) override {
    if (!stopped_) onNext_(value);
  }
  typename IObserver<T>::NextCall DirectOnNext() const override {
    return [](IObserver<T>& observer, const T& value) { static_cast<LambdaObserver&>(observer).OnNext(value); };
  }
  void OnError(std::exception_ptr error) override {
    if (stopped_) return;
    stopped_ = true;
    onError_(error);
  }
  void OnCompleted() override {
    if (stopped_) return;
    stopped_ = true;
    onCompleted_();
  }

 private:
  NextFn onNext_;
  ErrorFn onError_;
  CompletedFn onCompleted_;
  bool stopped_ = false;
};

}  // namespace detail

template <class T, class N, class E = detail::RethrowError, class C = detail::IgnoreCompleted>
ObserverPtr<T> MakeObserver(N&& onNext, E&& onError = {}, C&& onCompleted = {}) {
  auto next = detail::AdaptOnNext<T>(std::forward<N>(onNext));
  using Observer = detail::LambdaObserver<T, decltype(next), std::decay_t<E>, std::decay_t<C>>;
  return std::make_shared<Observer>(std::move(next), std::forward<E>(onError), std::forward<C>(onCompleted));
}

}  // namespace platform::reactive
