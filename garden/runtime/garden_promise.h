#pragma once

// Promises whose work runs as a routine on the garden's host.
//
//   promiser.Run([](std::function<void()> done) -> Routine {
//     co_await WaitForSeconds{1};
//     done();
//   }).Then([](const GardenVoid&) { ... });
//
// A promise settles once and keeps one callback per outcome (the last one given); a callback
// given after the settlement runs at once. The work's first step runs inside Start, so work that
// settles before its first wait has settled before Start returns. An error thrown by the work
// rejects the promise (with the error itself when the reject type can hold it).

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_host.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"

namespace Torvel::MiniGame::Garden {

using GardenError = std::exception_ptr;

template <typename TResolve, typename TReject>
class IGardenPromise {
 public:
  virtual ~IGardenPromise() = default;
  virtual IGardenPromise& Then(std::function<void(const TResolve&)> callback) = 0;
  virtual IGardenPromise& Catch(std::function<void(const TReject&)> callback) = 0;
};

template <typename TResolve, typename TReject>
class GardenPromise final : public IGardenPromise<TResolve, TReject>, public platform::reactive::IDisposable {
 public:
  GardenPromise& Then(std::function<void(const TResolve&)> callback) override {
    _onResolve = std::move(callback);
    if (_resolved && _onResolve) Call(_onResolve, *_resolvedValue);
    return *this;
  }
  GardenPromise& Catch(std::function<void(const TReject&)> callback) override {
    _onReject = std::move(callback);
    if (_rejected && _onReject) Call(_onReject, *_rejectedValue);
    return *this;
  }
  void Resolve(const TResolve& value) {
    if (_resolved || _rejected) return;
    _resolved = true;
    _resolvedValue = value;
    if (_onResolve) Call(_onResolve, *_resolvedValue);
  }
  void Reject(const TReject& value) {
    if (_resolved || _rejected) return;
    _rejected = true;
    _rejectedValue = value;
    if (_onReject) Call(_onReject, *_rejectedValue);
  }
  void Dispose() override {}

  bool IsResolved() const { return _resolved; }
  bool IsRejected() const { return _rejected; }

 private:
  // A callback may replace itself while it runs.
  template <typename V>
  static void Call(const std::function<void(const V&)>& callback, const V& value) {
    auto held = callback;
    held(value);
  }

  bool _resolved = false;
  bool _rejected = false;
  std::function<void(const TResolve&)> _onResolve;
  std::function<void(const TReject&)> _onReject;
  std::optional<TResolve> _resolvedValue;
  std::optional<TReject> _rejectedValue;
};

namespace detail {
// Logged always; the promise is rejected with the error, or with an empty value of its reject type.
void LogPromiseError(const std::exception_ptr& error);
}  // namespace detail

class GardenPromiser {
 public:
  template <typename TResolve, typename TReject>
  using Executor = std::function<platform::Routine(std::function<void(const TResolve&)>,
                                                   std::function<void(const TReject&)>)>;

  using InjectConstructor = platform::di::Constructor<IGardenHost&>;
  explicit GardenPromiser(IGardenHost& host) : _host(&host) {}

  template <typename TResolve, typename TReject>
  std::shared_ptr<GardenPromise<TResolve, TReject>> Start(Executor<TResolve, TReject> executor) {
    auto promise = std::make_shared<GardenPromise<TResolve, TReject>>();
    Forget();
    auto handle = _host->StartRoutine(Work<TResolve, TReject>(promise, std::move(executor)));
    if (handle.IsRunning()) _routines[promise.get()] = handle;
    return promise;
  }

  // Work that ends with a plain completion.
  std::shared_ptr<GardenPromise<GardenVoid, GardenError>> Run(
      std::function<platform::Routine(std::function<void()>)> executor) {
    return Start<GardenVoid, GardenError>(
        [executor = std::move(executor)](std::function<void(const GardenVoid&)> resolve,
                                         std::function<void(const GardenError&)>) {
          return executor([resolve] { resolve(GardenVoid::Default); });
        });
  }
  // Work that completes or fails.
  std::shared_ptr<GardenPromise<GardenVoid, GardenError>> Run(
      std::function<platform::Routine(std::function<void()>, std::function<void(const GardenError&)>)> executor) {
    return Start<GardenVoid, GardenError>(
        [executor = std::move(executor)](std::function<void(const GardenVoid&)> resolve,
                                         std::function<void(const GardenError&)> reject) {
          return executor([resolve] { resolve(GardenVoid::Default); }, std::move(reject));
        });
  }
  // Work that gives a value or fails.
  template <typename T>
  std::shared_ptr<GardenPromise<T, GardenError>> Run(Executor<T, GardenError> executor) {
    return Start<T, GardenError>(std::move(executor));
  }
  // Work with two outcomes of its own.
  template <typename T1, typename T2>
  std::shared_ptr<GardenPromise<T1, T2>> Run(Executor<T1, T2> executor) {
    return Start<T1, T2>(std::move(executor));
  }

  // Stops the routine running the promise's work, if there is one, and forgets it.
  template <typename TResolve, typename TReject>
  void Release(const std::shared_ptr<GardenPromise<TResolve, TReject>>& promise) {
    auto it = _routines.find(promise.get());
    if (it == _routines.end()) return;
    auto handle = it->second;
    _routines.erase(it);
    _host->StopRoutine(handle);
  }

  static const GardenVoid& Unit() { return GardenVoid::Default; }
  std::size_t RunningCount() const;

 private:
  template <typename TResolve, typename TReject>
  static platform::Routine Work(std::shared_ptr<GardenPromise<TResolve, TReject>> promise,
                                Executor<TResolve, TReject> executor) {
    std::exception_ptr error;
    platform::Routine work;
    try {
      work = executor([promise](const TResolve& value) { promise->Resolve(value); },
                      [promise](const TReject& value) { promise->Reject(value); });
    } catch (...) {
      error = std::current_exception();
    }
    if (!error) {
      try {
        co_await work;
      } catch (...) {
        error = std::current_exception();
      }
    }
    if (error) {
      detail::LogPromiseError(error);
      if constexpr (std::is_constructible_v<TReject, std::exception_ptr>) {
        promise->Reject(TReject(error));
      } else if constexpr (std::is_default_constructible_v<TReject>) {
        promise->Reject(TReject{});
      }
    }
  }
  // Drops the records of work that has ended.
  void Forget();

  IGardenHost* _host;
  std::unordered_map<const void*, platform::RoutineHandle> _routines;
};

}  // namespace Torvel::MiniGame::Garden
