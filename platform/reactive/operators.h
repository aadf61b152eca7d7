#pragma once

// Operator bodies for observable.h; include that header, not this one.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/reactive/observable.h"

namespace platform::reactive {
namespace detail {

// Runs a cleanup when the scope ends. While an exception is already leaving the scope, a
// failing cleanup is dropped so the first fault reaches the emitter.
template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F cleanup) : cleanup_(std::move(cleanup)), exceptions_(std::uncaught_exceptions()) {}
  ~ScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() == exceptions_) {
      cleanup_();
      return;
    }
    try {
      cleanup_();
    } catch (...) {
    }
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F cleanup_;
  int exceptions_;
};

// A caller's handle onto one subscription's state. Weak, because the state is owned by the
// source that feeds it; a strong handle would close a loop between neighbouring links.
template <class State>
class WeakHandle final : public IDisposable {
 public:
  explicit WeakHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}
  void Dispose() override {
    if (auto state = state_.lock()) state->Dispose();
  }

 private:
  std::weak_ptr<State> state_;
};

template <class State>
Disposable HandleTo(const std::shared_ptr<State>& state) {
  return Disposable(std::make_shared<WeakHandle<State>>(state));
}

// One subscription's step in an operator chain: it observes the stream above and feeds the
// observer below. It forwards terminals once, and a terminal or disposal ends the subscription
// above it.
template <class In, class Out>
class Link : public IObserver<In>, public std::enable_shared_from_this<Link<In, Out>> {
 public:
  explicit Link(ObserverPtr<Out> down) : down_(std::move(down)) {}

  void OnError(std::exception_ptr error) override {
    if (Finish()) down_->OnError(error);
  }
  void OnCompleted() override {
    if (Finish()) down_->OnCompleted();
  }

  virtual void Dispose() {
    disposed_ = true;
    upstream_.Dispose();
  }

  // The subscription above may arrive after the link has already ended (synchronous sources).
  void SetUpstream(Disposable upstream) {
    if (disposed_ || stopped_) {
      upstream.Dispose();
    } else {
      upstream_ = std::move(upstream);
    }
  }

 protected:
  // False when the link had already ended.
  bool Finish() {
    if (stopped_) return false;
    stopped_ = true;
    upstream_.Dispose();
    return true;
  }

  ObserverPtr<Out> down_;
  Disposable upstream_;
  bool stopped_ = false;
  bool disposed_ = false;
};

template <class In, class LinkT>
Disposable Connect(const IObservable<In>& source, const std::shared_ptr<LinkT>& link) {
  link->SetUpstream(source.Subscribe(ObserverPtr<In>(link)));
  return HandleTo(link);
}

template <class Out, class In, class Make>
Observable<Out> Lift(Observable<In> source, Make make) {
  return Create<Out>([source = std::move(source), make = std::move(make)](ObserverPtr<Out> down) {
    return Connect(source, make(std::move(down)));
  });
}

template <class T, class P>
class WhereLink final : public Link<T, T> {
 public:
  WhereLink(ObserverPtr<T> down, P predicate) : Link<T, T>(std::move(down)), predicate_(std::move(predicate)) {}
  void OnNext(const T& value) override {
    if (!this->stopped_ && predicate_(value)) this->down_->OnNext(value);
  }

 private:
  P predicate_;
};

template <class T, class R, class F>
class SelectLink final : public Link<T, R> {
 public:
  SelectLink(ObserverPtr<R> down, F selector) : Link<T, R>(std::move(down)), selector_(std::move(selector)) {}
  void OnNext(const T& value) override {
    if (!this->stopped_) this->down_->OnNext(selector_(value));
  }

 private:
  F selector_;
};

template <class T, class U>
struct TypeCast {
  static_assert(sizeof(T) == 0, "OfType needs a stream of raw or shared pointers");
};
template <class B, class U>
struct TypeCast<B*, U> {
  using Result = U*;
  static Result Cast(B* value) { return dynamic_cast<U*>(value); }
};
template <class B, class U>
struct TypeCast<std::shared_ptr<B>, U> {
  using Result = std::shared_ptr<U>;
  static Result Cast(const std::shared_ptr<B>& value) { return std::dynamic_pointer_cast<U>(value); }
};

template <class T, class U>
class OfTypeLink final : public Link<T, typename TypeCast<T, U>::Result> {
  using Result = typename TypeCast<T, U>::Result;

 public:
  explicit OfTypeLink(ObserverPtr<Result> down) : Link<T, Result>(std::move(down)) {}
  void OnNext(const T& value) override {
    if (this->stopped_) return;
    if (auto cast = TypeCast<T, U>::Cast(value)) this->down_->OnNext(cast);
  }
};

template <class T, class K>
class DistinctLink final : public Link<T, T> {
 public:
  DistinctLink(ObserverPtr<T> down, K key) : Link<T, T>(std::move(down)), key_(std::move(key)) {}
  void OnNext(const T& value) override {
    if (this->stopped_) return;
    auto key = key_(value);
    if (last_ && *last_ == key) return;
    last_.emplace(std::move(key));
    this->down_->OnNext(value);
  }

 private:
  K key_;
  std::optional<SelectResult<K, T>> last_;
};

template <class T>
class SkipLink final : public Link<T, T> {
 public:
  SkipLink(ObserverPtr<T> down, int count) : Link<T, T>(std::move(down)), remaining_(count) {}
  void OnNext(const T& value) override {
    if (this->stopped_) return;
    if (remaining_ > 0) {
      --remaining_;
      return;
    }
    this->down_->OnNext(value);
  }

 private:
  int remaining_;
};

template <class T>
class TakeLink final : public Link<T, T> {
 public:
  TakeLink(ObserverPtr<T> down, int count) : Link<T, T>(std::move(down)), remaining_(count) {}
  void OnNext(const T& value) override {
    if (this->stopped_) return;
    if (--remaining_ > 0) {
      this->down_->OnNext(value);
      return;
    }
    // Ended before forwarding, so a value re-emitted from inside the handler is not taken.
    this->stopped_ = true;
    ScopeExit release([this] { this->upstream_.Dispose(); });
    this->down_->OnNext(value);
    this->down_->OnCompleted();
  }

 private:
  int remaining_;
};

template <class T>
class FirstLink final : public Link<T, T> {
 public:
  explicit FirstLink(ObserverPtr<T> down) : Link<T, T>(std::move(down)) {}
  void OnNext(const T& value) override {
    if (this->stopped_) return;
    this->stopped_ = true;
    ScopeExit release([this] { this->upstream_.Dispose(); });
    this->down_->OnNext(value);
    this->down_->OnCompleted();
  }
  void OnCompleted() override {
    if (this->Finish()) {
      this->down_->OnError(std::make_exception_ptr(std::runtime_error("First: the sequence ended without a value")));
    }
  }
};

template <class T>
class FinallyLink final : public Link<T, T> {
 public:
  FinallyLink(ObserverPtr<T> down, std::function<void()> action)
      : Link<T, T>(std::move(down)), action_(std::move(action)) {}

  void OnNext(const T& value) override {
    if (!this->stopped_) this->down_->OnNext(value);
  }
  void OnError(std::exception_ptr error) override {
    if (!this->Finish()) return;
    ScopeExit run([this] { RunOnce(); });
    this->down_->OnError(error);
  }
  void OnCompleted() override {
    if (!this->Finish()) return;
    ScopeExit run([this] { RunOnce(); });
    this->down_->OnCompleted();
  }
  void Dispose() override {
    ScopeExit run([this] { RunOnce(); });
    Link<T, T>::Dispose();
  }

 private:
  void RunOnce() {
    auto action = std::move(action_);
    action_ = nullptr;
    if (action) action();
  }

  std::function<void()> action_;
};

template <class T>
class DelayFramesLink final : public Link<T, T> {
 public:
  DelayFramesLink(ObserverPtr<T> down, int frames, SchedulerRef scheduler)
      : Link<T, T>(std::move(down)), frames_(frames), scheduler_(std::move(scheduler)) {}

  void OnNext(const T& value) override {
    if (this->stopped_ || this->disposed_) return;
    Later([value](DelayFramesLink& self) { self.down_->OnNext(value); });
  }
  void OnCompleted() override {
    if (this->stopped_ || this->disposed_) return;
    this->stopped_ = true;
    Later([](DelayFramesLink& self) { self.down_->OnCompleted(); });
  }
  void OnError(std::exception_ptr error) override {
    if (!this->Finish()) return;
    CancelPending();
    this->down_->OnError(error);
  }
  void Dispose() override {
    Link<T, T>::Dispose();
    CancelPending();
  }

 private:
  template <class Deliver>
  void Later(Deliver deliver) {
    const std::uint64_t id = nextId_++;
    // The pending delivery keeps the link alive: its source may be long gone by then.
    auto self = std::static_pointer_cast<DelayFramesLink>(this->shared_from_this());
    pending_[id] = scheduler_.ScheduleFrames(frames_, [self, id, deliver] {
      self->pending_.erase(id);
      deliver(*self);
    });
  }

  void CancelPending() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [id, work] : pending) work.Dispose();
  }

  int frames_;
  SchedulerRef scheduler_;
  std::map<std::uint64_t, Disposable> pending_;
  std::uint64_t nextId_ = 0;
};

template <class T>
class ThrottleFirstLink final : public Link<T, T> {
 public:
  ThrottleFirstLink(ObserverPtr<T> down, double window, SchedulerRef scheduler)
      : Link<T, T>(std::move(down)), window_(window), scheduler_(std::move(scheduler)) {}

  void OnNext(const T& value) override {
    if (this->stopped_) return;
    const double now = scheduler_.Now();
    if (openAt_ && now + kDueTolerance < *openAt_) return;
    openAt_ = now + window_;
    this->down_->OnNext(value);
  }

 private:
  double window_;
  SchedulerRef scheduler_;
  std::optional<double> openAt_;
};

// Shared by the fan-in operators: the subscriptions to every source, ended together.
class SourceGroup {
 public:
  void Add(Disposable subscription) {
    if (ended_) {
      subscription.Dispose();
    } else {
      subscriptions_.push_back(std::move(subscription));
    }
  }
  void End() {
    ended_ = true;
    auto subscriptions = std::move(subscriptions_);
    subscriptions_.clear();
    for (auto& subscription : subscriptions) subscription.Dispose();
  }
  bool Ended() const { return ended_; }

 private:
  std::vector<Disposable> subscriptions_;
  bool ended_ = false;
};

template <class T>
class MergeState final : public std::enable_shared_from_this<MergeState<T>> {
 public:
  MergeState(ObserverPtr<T> down, std::size_t count) : down_(std::move(down)), active_(count) {}

  void Start(const std::vector<Observable<T>>& sources) {
    if (sources.empty()) return Complete();
    for (const auto& source : sources) {
      if (sources_.Ended()) break;
      sources_.Add(source.Subscribe(std::make_shared<Inner>(this->shared_from_this())));
    }
  }
  void Dispose() { sources_.End(); }

 private:
  class Inner final : public IObserver<T> {
   public:
    explicit Inner(std::shared_ptr<MergeState> state) : state_(std::move(state)) {}
    void OnNext(const T& value) override {
      if (!done_ && !state_->sources_.Ended()) state_->down_->OnNext(value);
    }
    void OnError(std::exception_ptr error) override {
      if (done_ || state_->sources_.Ended()) return;
      done_ = true;
      state_->sources_.End();
      state_->down_->OnError(error);
    }
    void OnCompleted() override {
      if (done_ || state_->sources_.Ended()) return;
      done_ = true;
      if (--state_->active_ == 0) state_->Complete();
    }

   private:
    std::shared_ptr<MergeState> state_;
    bool done_ = false;
  };

  void Complete() {
    sources_.End();
    down_->OnCompleted();
  }

  ObserverPtr<T> down_;
  std::size_t active_;
  SourceGroup sources_;
};

template <class T>
class CombineState final : public std::enable_shared_from_this<CombineState<T>> {
 public:
  CombineState(ObserverPtr<std::vector<T>> down, std::size_t count) : down_(std::move(down)), latest_(count) {}

  void Start(const std::vector<Observable<T>>& sources) {
    if (sources.empty()) return Complete();
    for (std::size_t i = 0; i < sources.size(); ++i) {
      if (sources_.Ended()) break;
      sources_.Add(sources[i].Subscribe(std::make_shared<Inner>(this->shared_from_this(), i)));
    }
  }
  void Dispose() { sources_.End(); }

 private:
  class Inner final : public IObserver<T> {
   public:
    Inner(std::shared_ptr<CombineState> state, std::size_t index) : state_(std::move(state)), index_(index) {}
    void OnNext(const T& value) override {
      if (!done_) state_->Next(index_, value);
    }
    void OnError(std::exception_ptr error) override {
      if (done_ || state_->sources_.Ended()) return;
      done_ = true;
      state_->sources_.End();
      state_->down_->OnError(error);
    }
    void OnCompleted() override {
      if (done_) return;
      done_ = true;
      state_->CompleteOne(index_);
    }

   private:
    std::shared_ptr<CombineState> state_;
    std::size_t index_;
    bool done_ = false;
  };

  void Next(std::size_t index, const T& value) {
    if (sources_.Ended()) return;
    if (!latest_[index]) ++withValue_;
    latest_[index] = value;
    if (withValue_ < latest_.size()) return;
    std::vector<T> values;
    values.reserve(latest_.size());
    for (const auto& latest : latest_) values.push_back(*latest);
    down_->OnNext(values);
  }

  void CompleteOne(std::size_t index) {
    if (sources_.Ended()) return;
    // A source that ends without a value means nothing can ever be combined.
    if (!latest_[index] || ++completed_ == latest_.size()) Complete();
  }

  void Complete() {
    sources_.End();
    down_->OnCompleted();
  }

  ObserverPtr<std::vector<T>> down_;
  std::vector<std::optional<T>> latest_;
  std::size_t withValue_ = 0;
  std::size_t completed_ = 0;
  SourceGroup sources_;
};

template <class A, class B, class R, class F>
class CombinePairState final : public std::enable_shared_from_this<CombinePairState<A, B, R, F>> {
 public:
  CombinePairState(ObserverPtr<R> down, F selector) : down_(std::move(down)), selector_(std::move(selector)) {}

  void Start(const IObservable<A>& first, const IObservable<B>& second) {
    sources_.Add(first.Subscribe(std::make_shared<Inner<0, A>>(this->shared_from_this())));
    if (!sources_.Ended()) sources_.Add(second.Subscribe(std::make_shared<Inner<1, B>>(this->shared_from_this())));
  }
  void Dispose() { sources_.End(); }

 private:
  template <std::size_t I, class V>
  class Inner final : public IObserver<V> {
   public:
    explicit Inner(std::shared_ptr<CombinePairState> state) : state_(std::move(state)) {}
    void OnNext(const V& value) override {
      if (done_ || state_->sources_.Ended()) return;
      std::get<I>(state_->latest_) = value;
      state_->Emit();
    }
    void OnError(std::exception_ptr error) override {
      if (done_ || state_->sources_.Ended()) return;
      done_ = true;
      state_->sources_.End();
      state_->down_->OnError(error);
    }
    void OnCompleted() override {
      if (done_ || state_->sources_.Ended()) return;
      done_ = true;
      if (!std::get<I>(state_->latest_) || ++state_->completed_ == 2) {
        state_->sources_.End();
        state_->down_->OnCompleted();
      }
    }

   private:
    std::shared_ptr<CombinePairState> state_;
    bool done_ = false;
  };

  void Emit() {
    auto& [a, b] = latest_;
    if (a && b) down_->OnNext(selector_(*a, *b));
  }

  ObserverPtr<R> down_;
  F selector_;
  std::tuple<std::optional<A>, std::optional<B>> latest_;
  int completed_ = 0;
  SourceGroup sources_;
};

template <class U>
class SwitchState final : public std::enable_shared_from_this<SwitchState<U>> {
 public:
  explicit SwitchState(ObserverPtr<U> down) : down_(std::move(down)) {}

  void Start(const IObservable<Observable<U>>& outer) {
    auto subscription = outer.Subscribe(std::make_shared<Outer>(this->shared_from_this()));
    if (ended_) {
      subscription.Dispose();
    } else {
      outer_ = std::move(subscription);
    }
  }

  void Dispose() { End(); }

 private:
  class Outer final : public IObserver<Observable<U>> {
   public:
    explicit Outer(std::shared_ptr<SwitchState> state) : state_(std::move(state)) {}
    void OnNext(const Observable<U>& inner) override { state_->SwitchTo(inner); }
    void OnError(std::exception_ptr error) override { state_->Fail(error); }
    void OnCompleted() override {
      if (state_->ended_) return;
      state_->outerDone_ = true;
      if (!state_->innerActive_) state_->Complete();
    }

   private:
    std::shared_ptr<SwitchState> state_;
  };

  class Inner final : public IObserver<U> {
   public:
    Inner(std::shared_ptr<SwitchState> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    void OnNext(const U& value) override {
      if (Current()) state_->down_->OnNext(value);
    }
    void OnError(std::exception_ptr error) override {
      if (Current()) state_->Fail(error);
    }
    void OnCompleted() override {
      if (!Current()) return;
      state_->innerActive_ = false;
      if (state_->outerDone_) state_->Complete();
    }

   private:
    bool Current() const { return !state_->ended_ && state_->innerId_ == id_ && state_->innerActive_; }
    std::shared_ptr<SwitchState> state_;
    std::uint64_t id_;
  };

  void SwitchTo(const Observable<U>& inner) {
    if (ended_) return;
    auto previous = std::move(inner_);
    inner_ = Disposable();
    const std::uint64_t id = ++innerId_;
    innerActive_ = true;
    previous.Dispose();
    auto subscription = inner.Subscribe(std::make_shared<Inner>(this->shared_from_this(), id));
    if (ended_ || innerId_ != id) {
      subscription.Dispose();
    } else {
      inner_ = std::move(subscription);
    }
  }

  void Fail(std::exception_ptr error) {
    if (ended_) return;
    End();
    down_->OnError(error);
  }

  void Complete() {
    if (ended_) return;
    End();
    down_->OnCompleted();
  }

  void End() {
    ended_ = true;
    auto outer = std::move(outer_);
    auto inner = std::move(inner_);
    outer_ = Disposable();
    inner_ = Disposable();
    inner.Dispose();
    outer.Dispose();
  }

  ObserverPtr<U> down_;
  Disposable outer_;
  Disposable inner_;
  std::uint64_t innerId_ = 0;
  bool innerActive_ = false;
  bool outerDone_ = false;
  bool ended_ = false;
};

}  // namespace detail

template <class T>
template <class P>
Observable<T> IObservable<T>::Where(P predicate) const {
  return detail::Lift<T>(AsObservable(), [predicate = std::move(predicate)](ObserverPtr<T> down) {
    return std::make_shared<detail::WhereLink<T, P>>(std::move(down), predicate);
  });
}

template <class T>
template <class F>
Observable<detail::SelectResult<F, T>> IObservable<T>::Select(F selector) const {
  using R = detail::SelectResult<F, T>;
  return detail::Lift<R>(AsObservable(), [selector = std::move(selector)](ObserverPtr<R> down) {
    return std::make_shared<detail::SelectLink<T, R, F>>(std::move(down), selector);
  });
}

template <class T>
template <class U>
auto IObservable<T>::OfType() const {
  using R = typename detail::TypeCast<T, U>::Result;
  return detail::Lift<R>(AsObservable(), [](ObserverPtr<R> down) {
    return std::make_shared<detail::OfTypeLink<T, U>>(std::move(down));
  });
}

template <class T>
template <class... V>
  requires(std::convertible_to<V, T> && ...)
Observable<T> IObservable<T>::StartWith(V&&... values) const {
  std::vector<T> first{T(std::forward<V>(values))...};
  return Create<T>([source = AsObservable(), first = std::move(first)](ObserverPtr<T> down) {
    for (const auto& value : first) down->OnNext(value);
    return source.Subscribe(std::move(down));
  });
}

template <class T>
Observable<T> IObservable<T>::DistinctUntilChanged() const {
  return DistinctUntilChanged([](const T& value) -> const T& { return value; });
}

template <class T>
template <class K>
Observable<T> IObservable<T>::DistinctUntilChanged(K keySelector) const {
  return detail::Lift<T>(AsObservable(), [keySelector = std::move(keySelector)](ObserverPtr<T> down) {
    return std::make_shared<detail::DistinctLink<T, K>>(std::move(down), keySelector);
  });
}

template <class T>
Observable<T> IObservable<T>::Skip(int count) const {
  return detail::Lift<T>(AsObservable(), [count](ObserverPtr<T> down) {
    return std::make_shared<detail::SkipLink<T>>(std::move(down), count);
  });
}

template <class T>
Observable<T> IObservable<T>::Take(int count) const {
  if (count <= 0) return Empty<T>();
  return detail::Lift<T>(AsObservable(), [count](ObserverPtr<T> down) {
    return std::make_shared<detail::TakeLink<T>>(std::move(down), count);
  });
}

template <class T>
Observable<T> IObservable<T>::First() const {
  return detail::Lift<T>(AsObservable(),
                         [](ObserverPtr<T> down) { return std::make_shared<detail::FirstLink<T>>(std::move(down)); });
}

template <class T>
Observable<T> IObservable<T>::Finally(std::function<void()> action) const {
  return detail::Lift<T>(AsObservable(), [action = std::move(action)](ObserverPtr<T> down) {
    return std::make_shared<detail::FinallyLink<T>>(std::move(down), action);
  });
}

template <class T>
Observable<T> IObservable<T>::DelayFrames(int frames, SchedulerRef scheduler) const {
  if (frames < 0) throw std::invalid_argument("DelayFrames: negative frame count");
  return detail::Lift<T>(AsObservable(), [frames, scheduler](ObserverPtr<T> down) {
    return std::make_shared<detail::DelayFramesLink<T>>(std::move(down), frames, scheduler);
  });
}

template <class T>
Observable<T> IObservable<T>::ThrottleFirst(double windowSeconds, SchedulerRef scheduler) const {
  return detail::Lift<T>(AsObservable(), [windowSeconds, scheduler](ObserverPtr<T> down) {
    return std::make_shared<detail::ThrottleFirstLink<T>>(std::move(down), windowSeconds, scheduler);
  });
}

template <class T>
auto IObservable<T>::Switch() const
  requires detail::ObservableTraits<T>::value
{
  using U = typename detail::ObservableTraits<T>::Inner;
  return Create<U>([outer = AsObservable()](ObserverPtr<U> down) {
    auto state = std::make_shared<detail::SwitchState<U>>(std::move(down));
    state->Start(outer);
    return detail::HandleTo(state);
  });
}

template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return Create<T>([sources = std::move(sources)](ObserverPtr<T> down) {
    auto state = std::make_shared<detail::MergeState<T>>(std::move(down), sources.size());
    state->Start(sources);
    return detail::HandleTo(state);
  });
}

template <class T>
Observable<std::vector<T>> CombineLatest(std::vector<Observable<T>> sources) {
  return Create<std::vector<T>>([sources = std::move(sources)](ObserverPtr<std::vector<T>> down) {
    auto state = std::make_shared<detail::CombineState<T>>(std::move(down), sources.size());
    state->Start(sources);
    return detail::HandleTo(state);
  });
}

template <class A, class B, class F>
Observable<std::decay_t<std::invoke_result_t<F&, const A&, const B&>>> CombineLatest(const IObservable<A>& first,
                                                                                     const IObservable<B>& second,
                                                                                     F selector) {
  using R = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
  return Create<R>([a = first.AsObservable(), b = second.AsObservable(), selector = std::move(selector)](
                       ObserverPtr<R> down) {
    auto state = std::make_shared<detail::CombinePairState<A, B, R, F>>(std::move(down), selector);
    state->Start(a, b);
    return detail::HandleTo(state);
  });
}

}  // namespace platform::reactive
