#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/snapshot_list.h"

namespace platform::reactive::detail {

// Ends one entry of a core's observer list; harmless when repeated or after the core is gone.
template <class Core>
class ListSubscription final : public IDisposable {
 public:
  ListSubscription(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  void Dispose() override {
    if (id_ == 0) return;
    const std::uint64_t id = id_;
    id_ = 0;
    if (auto core = core_.lock()) core->Unsubscribe(id);
  }

 private:
  std::weak_ptr<Core> core_;
  std::uint64_t id_;
};

// A shared core whose last owner may let go inside one of the core's own handlers (a handler
// destroys the subject, or the subscription that held it): the delete waits until the
// outermost emission has ended. Cheaper than taking a reference for every value.
template <class Core>
class EmitterLife {
 public:
  template <class... Args>
  static std::shared_ptr<Core> Make(Args&&... args) {
    return std::shared_ptr<Core>(new Core(std::forward<Args>(args)...), [](Core* core) { core->Release(); });
  }

 protected:
  EmitterLife() = default;
  ~EmitterLife() = default;
  EmitterLife(const EmitterLife&) = delete;
  EmitterLife& operator=(const EmitterLife&) = delete;

  // One emission over one of the core's lists, walking the list as it stood. When the last
  // owner let go meanwhile, the core goes once the outermost emission is over.
  template <class List>
  class Emission {
   public:
    Emission(EmitterLife& life, const List& list)
        : life_(life), list_(list), outermost_(list.BeginHold(begin_, end_)) {}
    ~Emission() {
      if (outermost_) life_.EndEmission(list_);
    }
    Emission(const Emission&) = delete;
    Emission& operator=(const Emission&) = delete;

    auto begin() const { return begin_; }
    auto end() const { return end_; }

   private:
    EmitterLife& life_;
    const List& list_;
    const typename List::Entry* begin_;
    const typename List::Entry* end_;
    bool outermost_;
  };

  // The same for the value path: `each` runs for every entry, and `stop`, asked between two
  // entries, ends the emission early. Written without an object to destroy, so that its state
  // stays in registers when inlined.
  template <class List, class Each, class Stop>
  [[gnu::always_inline]] void EmitEach(const List& list, Each each, Stop stop) {
    const typename List::Entry* begin;
    const typename List::Entry* end;
    const bool outermost = list.BeginHold(begin, end);
    auto walk = [&] {
      if (begin == end) return;
      each(*begin);
      for (auto* entry = begin + 1; entry != end; ++entry) {
        if (stop()) return;
        each(*entry);
      }
    };
    // Only the outermost emission has work at its end.
    if (!outermost) return walk();
    try {
      walk();
    } catch (...) {
      EndEmission(list);
      throw;
    }
    EndEmission(list);
  }

 private:
  // The outermost emission's end: the hold lets go of the list first.
  template <class List>
  void EndEmission(const List& list) {
    list.EndHold();
    if (released_) Destroy();
  }
  void Release() {
    if (static_cast<Core*>(this)->Emitting())
      released_ = true;
    else
      Destroy();
  }
  // Out of line: rare, and it keeps the emission path small enough to inline.
  [[gnu::noinline]] void Destroy() { delete static_cast<Core*>(this); }

  bool released_ = false;
};

// The shared state behind subjects and commands. Observables made from it keep it reachable;
// the owning object ends it when destroyed. Made only through Make().
template <class T>
class SubjectCore final : public std::enable_shared_from_this<SubjectCore<T>>,
                          public EmitterLife<SubjectCore<T>> {
  using Observers = SnapshotList<ObserverSlot<T>>;
  using Emission = typename EmitterLife<SubjectCore>::template Emission<Observers>;

 public:
  enum class State { Open, Completed, Failed, Disposed };

  [[gnu::always_inline]] void OnNext(const T& value) {
    if (state_ != State::Open || observers_.Empty()) return;
    this->EmitEach(
        observers_, [&](const auto& entry) { entry.handler.OnNext(value); },
        // A handler ended the stream: nothing may follow its terminal.
        [this] { return state_ == State::Completed || state_ == State::Failed; });
  }

  void OnError(std::exception_ptr error) {
    if (state_ != State::Open) return;
    state_ = State::Failed;
    error_ = error;
    const Emission snapshot(*this, observers_);
    observers_.Clear();
    for (const auto& entry : snapshot) entry.handler->OnError(error);
  }

  void OnCompleted() {
    if (state_ != State::Open) return;
    state_ = State::Completed;
    const Emission snapshot(*this, observers_);
    observers_.Clear();
    for (const auto& entry : snapshot) entry.handler->OnCompleted();
  }

  // Drops every observer without a word; later calls do nothing.
  void Dispose() {
    state_ = State::Disposed;
    error_ = nullptr;
    observers_.Clear();
  }

  Disposable Subscribe(ObserverPtr<T> observer) {
    switch (state_) {
      case State::Open: {
        const std::uint64_t id = observers_.Add(ObserverSlot<T>(std::move(observer)));
        return Disposable(std::make_shared<ListSubscription<SubjectCore>>(this->weak_from_this(), id));
      }
      case State::Completed:
        observer->OnCompleted();
        return {};
      case State::Failed:
        observer->OnError(error_);
        return {};
      case State::Disposed:
        return {};
    }
    return {};
  }

  void Unsubscribe(std::uint64_t id) { observers_.Remove(id); }

  Observable<T> AsObservable() {
    return Create<T>([core = this->shared_from_this()](ObserverPtr<T> observer) {
      return core->Subscribe(std::move(observer));
    });
  }

  State GetState() const { return state_; }
  std::size_t ObserverCount() const { return observers_.Count(); }

 private:
  friend class EmitterLife<SubjectCore>;
  SubjectCore() = default;
  bool Emitting() const { return observers_.Held(); }

  Observers observers_;
  State state_ = State::Open;
  std::exception_ptr error_;
};

}  // namespace platform::reactive::detail
