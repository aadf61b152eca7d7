#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/reactive/observable.h"
#include "platform/reactive/subject_core.h"

namespace platform::reactive {

// A published state change: `ReactiveCommand<>` for "it happened", `ReactiveCommand<int>` for
// "it happened, with this". Dispose completes the subscribers, then later calls do nothing;
// destroying the command drops them silently.
template <class T = Unit>
class ReactiveCommand final : public IObservable<T> {
 public:
  ReactiveCommand() : core_(detail::SubjectCore<T>::Make()) {}
  ~ReactiveCommand() override { core_->Dispose(); }
  ReactiveCommand(const ReactiveCommand&) = delete;
  ReactiveCommand& operator=(const ReactiveCommand&) = delete;

  void Execute(const T& parameter) { core_->OnNext(parameter); }
  void Execute()
    requires std::same_as<T, Unit>
  {
    core_->OnNext(Unit{});
  }

  void Dispose() {
    try {
      core_->OnCompleted();
    } catch (...) {
      core_->Dispose();
      throw;
    }
    core_->Dispose();
  }

  bool IsDisposed() const { return core_->GetState() != detail::SubjectCore<T>::State::Open; }
  bool HasObservers() const { return core_->ObserverCount() > 0; }
  std::size_t ObserverCount() const { return core_->ObserverCount(); }

  Observable<T> AsObservable() const override { return core_->AsObservable(); }

 protected:
  Disposable SubscribeCore(ObserverPtr<T> observer) const override { return core_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core_;
};

}  // namespace platform::reactive
