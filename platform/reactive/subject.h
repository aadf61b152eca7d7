#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

#include "platform/reactive/observable.h"
#include "platform/reactive/subject_core.h"

namespace platform::reactive {

// A hot stream that code pushes values into. Completion and error are terminal: later values
// are ignored and a late subscriber gets the terminal at once. Dispose drops every subscriber
// silently and makes later calls do nothing; so does destroying the subject.
template <class T>
class Subject final : public IObservable<T> {
 public:
  Subject() : core_(detail::SubjectCore<T>::Make()) {}
  ~Subject() override { core_->Dispose(); }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  [[gnu::always_inline]] void OnNext(const T& value) { core_->OnNext(value); }
  void OnNext()
    requires std::same_as<T, Unit>
  {
    core_->OnNext(Unit{});
  }
  void OnError(std::exception_ptr error) { core_->OnError(error); }
  void OnCompleted() { core_->OnCompleted(); }
  void Dispose() { core_->Dispose(); }

  bool HasObservers() const { return core_->ObserverCount() > 0; }
  std::size_t ObserverCount() const { return core_->ObserverCount(); }
  bool IsDisposed() const { return core_->GetState() == detail::SubjectCore<T>::State::Disposed; }

  // Feeds this subject from another stream: `source.Subscribe(subject.AsObserver())`.
  ObserverPtr<T> AsObserver() const { return std::make_shared<Forwarder>(core_); }

  Observable<T> AsObservable() const override { return core_->AsObservable(); }

 protected:
  Disposable SubscribeCore(ObserverPtr<T> observer) const override { return core_->Subscribe(std::move(observer)); }

 private:
  class Forwarder final : public IObserver<T> {
   public:
    explicit Forwarder(std::shared_ptr<detail::SubjectCore<T>> core) : core_(std::move(core)) {}
    void OnNext(const T& value) override { core_->OnNext(value); }
    void OnError(std::exception_ptr error) override { core_->OnError(error); }
    void OnCompleted() override { core_->OnCompleted(); }

   private:
    std::shared_ptr<detail::SubjectCore<T>> core_;
  };

  std::shared_ptr<detail::SubjectCore<T>> core_;
};

}  // namespace platform::reactive
