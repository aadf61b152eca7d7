#pragma once

// A component running a routine that waits a frame at a time, and the plain counterpart's
// routine: a bare coroutine with nothing around it.

#include <coroutine>

#include "platform/engine/engine.h"

namespace bench {

struct Pulser : platform::Behaviour {
  int pulses = 0;
  void Start() override { StartRoutine(Pulse()); }
  void OnDestroy() override { pulses = -1; }
  platform::Routine Pulse() {
    while (true) {
      ++pulses;
      co_await platform::NextFrame{};
    }
  }
};

// Runs at once to its first suspension; its owner resumes and destroys it.
struct PlainRoutine {
  struct promise_type {
    PlainRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {}
  };
  std::coroutine_handle<promise_type> handle;
};

}  // namespace bench
