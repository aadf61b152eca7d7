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

// The shared state behind subjects and commands. Observables made from it keep it reachable;
// the owning object ends it when destroyed.
template <class T>
class SubjectCore final : public std::enable_shared_from_this<SubjectCore<T>> {
 public:
  enum class State { Open, Completed, Failed, Disposed };

  void OnNext(const T& value) {
    if (state_ != State::Open) return;
    const auto snapshot = observers_.Take();
    if (!snapshot) return;
    // A handler may destroy the subject's owner; the core outlives the emission.
    const auto keepAlive = this->shared_from_this();
    for (const auto& entry : *snapshot) {
      entry.handler->OnNext(value);
      // A handler ended the stream: nothing may follow its terminal.
      if (state_ == State::Completed || state_ == State::Failed) return;
    }
  }

  void OnError(std::exception_ptr error) {
    if (state_ != State::Open) return;
    state_ = State::Failed;
    error_ = error;
    const auto keepAlive = this->shared_from_this();
    const auto snapshot = observers_.Take();
    observers_.Clear();
    if (snapshot) {
      for (const auto& entry : *snapshot) entry.handler->OnError(error);
    }
  }

  void OnCompleted() {
    if (state_ != State::Open) return;
    state_ = State::Completed;
    const auto keepAlive = this->shared_from_this();
    const auto snapshot = observers_.Take();
    observers_.Clear();
    if (snapshot) {
      for (const auto& entry : *snapshot) entry.handler->OnCompleted();
    }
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
        const std::uint64_t id = observers_.Add(std::move(observer));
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
  SnapshotList<ObserverPtr<T>> observers_;
  State state_ = State::Open;
  std::exception_ptr error_;
};

}  // namespace platform::reactive::detail
