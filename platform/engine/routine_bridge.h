#pragma once

// Streams and routines meet here: a routine as a cold stream, and a routine that waits for the
// first value of a stream.

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/log.h"
#include "platform/engine/routine.h"
#include "platform/reactive/observable.h"

namespace platform::reactive {

// Cold: every subscription runs a fresh routine from `make`, host-less, then gets one Unit and
// completion. Disposing the subscription stops the routine. An error in the routine is logged
// and reaches the subscriber's error handler.
inline Observable<Unit> FromRoutine(std::function<Routine()> make) {
  return Create<Unit>([make](ObserverPtr<Unit> observer) {
    auto run = [](std::function<Routine()> factory, ObserverPtr<Unit> out) -> Routine {
      std::exception_ptr error;
      try {
        co_await factory();
      } catch (const std::exception& e) {
        Log::Exception(e, "FromRoutine");
        error = std::current_exception();
      }
      if (error) {
        out->OnError(error);
      } else {
        out->OnNext(Unit{});
        out->OnCompleted();
      }
    };
    auto handle = StartRoutine(nullptr, run(make, observer));
    return Disposable::Create([handle]() mutable { handle.Stop(); });
  });
}

// Waits for the stream's first value (or its end) and keeps it in `out`.
template <typename T>
Routine FirstValue(Observable<T> source, std::shared_ptr<std::optional<T>> out) {
  auto done = std::make_shared<bool>(false);
  auto subscription = source.First().Subscribe([out](const T& value) { *out = value; },
                                               [done](std::exception_ptr) { *done = true; }, [done] { *done = true; });
  while (!*done) co_await NextFrame{};
  subscription.Dispose();
}

}  // namespace platform::reactive
