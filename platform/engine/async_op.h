#pragma once

// Asynchronous operations: Pending, then Completed with a value, Cancelled or Faulted with a
// message. Producers never settle an operation inside the call that started it; the earliest
// is the next routine pass (CallNextPass does that). Routines await with `co_await op` or
// a WaitUntil on `op.IsDone()` (a named awaiter: see routine.h).

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/routine.h"

namespace platform {

enum class AsyncStatus { Pending, Completed, Cancelled, Faulted };
const char* AsyncStatusName(AsyncStatus status);

// Runs `action` in the next frame's routine pass, outside any host.
void CallNextPass(std::function<void()> action);

template <typename T = void>
class AsyncOp {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  struct State {
    AsyncStatus status = AsyncStatus::Pending;
    Stored value{};
    std::string error;
    std::string stack;
    float progress = 0.0f;
    std::vector<std::function<void(const AsyncOp&)>> completed;
  };

 public:
  AsyncOp() : state_(std::make_shared<State>()) {}

  AsyncStatus Status() const { return state_->status; }
  bool IsDone() const { return state_->status != AsyncStatus::Pending; }
  bool Succeeded() const { return state_->status == AsyncStatus::Completed; }
  bool IsFaulted() const { return state_->status == AsyncStatus::Faulted; }
  // 0..1; 1 once done.
  float Progress() const { return IsDone() ? 1.0f : state_->progress; }
  const std::string& Error() const { return state_->error; }
  const std::string& StackText() const { return state_->stack; }
  // The value of a completed operation; throws otherwise.
  template <typename U = T>
    requires(!std::is_void_v<U>)
  const U& Result() const {
    if (state_->status != AsyncStatus::Completed)
      throw std::logic_error(std::string("Async operation has no result: ") + AsyncStatusName(state_->status) +
                             (state_->error.empty() ? "" : " (" + state_->error + ")"));
    return state_->value;
  }

  // Called once when the operation settles; at once when it already has.
  void OnCompleted(std::function<void(const AsyncOp&)> callback) const {
    if (IsDone()) {
      callback(*this);
      return;
    }
    state_->completed.push_back(std::move(callback));
  }

  // Producer side.
  void SetProgress(float progress) const {
    if (!IsDone()) state_->progress = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
  }
  template <typename U = T>
    requires(std::is_void_v<U>)
  void Complete() const {
    Settle(AsyncStatus::Completed, {}, {});
  }
  template <typename U = T>
    requires(!std::is_void_v<U>)
  void Complete(U value) const {
    if (IsDone()) return;
    state_->value = std::move(value);
    Settle(AsyncStatus::Completed, {}, {});
  }
  void Fail(std::string message, std::string stack = {}) const {
    Settle(AsyncStatus::Faulted, std::move(message), std::move(stack));
  }
  void Cancel() const { Settle(AsyncStatus::Cancelled, "cancelled", {}); }

  // co_await op: resumes in the routine pass after it settles (at once when it already has).
  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Routine::Handle handle) const {
    auto state = state_;
    detail::Suspend(handle, WaitKind::Until, 0, [state] { return state->status != AsyncStatus::Pending; });
  }
  AsyncOp await_resume() const { return *this; }

  bool operator==(const AsyncOp& other) const { return state_ == other.state_; }

 private:
  void Settle(AsyncStatus status, std::string error, std::string stack) const {
    if (IsDone()) return;
    state_->status = status;
    state_->error = std::move(error);
    state_->stack = std::move(stack);
    state_->progress = 1.0f;
    auto callbacks = std::move(state_->completed);
    for (auto& callback : callbacks) callback(*this);
  }
  std::shared_ptr<State> state_;
};

}  // namespace platform
