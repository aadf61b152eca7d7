#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform::reactive {

template <class T>
class IObserver {
 public:
  virtual ~IObserver() = default;
  virtual void OnNext(const T& value) = 0;
  virtual void OnError(std::exception_ptr error) = 0;
  virtual void OnCompleted() = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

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
