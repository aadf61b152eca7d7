#pragma once

// Routines: C++20 coroutines the engine resumes in its frame phases.
//
//   Routine Blink(Image& image) {
//     while (true) {
//       co_await WaitForSeconds{0.5f};
//       image.SetEnabled(!image.Enabled());
//     }
//   }
//   handle_ = StartRoutine(Blink(image));
//
// The body runs at once up to its first suspension. A routine stops with its host component
// (destroyed, or its object inactive in hierarchy); disabling the component alone does not
// stop it. An exception that escapes ends the routine: it is rethrown at an awaiting parent's
// co_await, or logged.
//
// g++ 12 may destroy an awaiter built inside the co_await expression twice
// (`co_await WaitUntil{...}`), even when its predicate is a named std::function copied or moved
// in. Name the awaiter instead; an awaiter returned by a call is safe too:
//   WaitUntil done{[op] { return op.IsDone(); }};
//   co_await done;
//   co_await tween.AwaitCompletion();
// Build one inline only when its captures are trivially destructible (plain pointers, numbers).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Component;
class RoutineScheduler;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child: the parent resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
  std::shared_ptr<RoutineState> child_;
};

// A handle to a started routine; can be kept in a field and replaced.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Starts a routine with a host (nullptr for none: it then runs until it ends or is stopped).
RoutineHandle StartRoutine(Component* host, Routine routine);
void StopRoutine(RoutineHandle& handle);
void StopAllRoutines(Component& host);

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  GameSeconds,
  RealSeconds,
  Until,
  EndOfFrame,
  FixedUpdate,
  Child,
  ChildStopped,
};

namespace detail {
void Suspend(Routine::Handle handle, WaitKind kind, double seconds = 0, std::function<bool()> predicate = {});
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::FixedUpdate); }
  void await_resume() const noexcept {}
};

// Game time: holds still at time scale 0.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::GameSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

// Checked once a frame in the routine pass, first in the next frame. The predicate moves into
// the scheduler when the routine suspends, so the awaiter holds nothing while it waits.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::Suspend(h, WaitKind::Until, 0, std::move(predicate)); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    detail::Suspend(h, WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace platform
