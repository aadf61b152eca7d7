#include "platform/engine/async_op.h"

#include "platform/core/log.h"

namespace platform {

const char* AsyncStatusName(AsyncStatus status) {
  switch (status) {
    case AsyncStatus::Pending: return "Pending";
    case AsyncStatus::Completed: return "Completed";
    case AsyncStatus::Cancelled: return "Cancelled";
    case AsyncStatus::Faulted: return "Faulted";
  }
  return "Unknown";
}

namespace {
Routine NextPass(std::function<void()> action) {
  co_await NextFrame{};
  try {
    action();
  } catch (const std::exception& e) {
    Log::Exception(e, "Async operation continuation");
  }
}
}  // namespace

void CallNextPass(std::function<void()> action) { StartRoutine(nullptr, NextPass(std::move(action))); }

}  // namespace platform
