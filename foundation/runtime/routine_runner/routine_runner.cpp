#include "foundation/runtime/routine_runner/routine_runner.h"

namespace Kordel::Script::Services::RoutineRunner {
namespace {

platform::Routine Wrapper(platform::Routine inner, std::weak_ptr<RoutineToken> token, std::function<void()> completed) {
  co_await std::move(inner);
  if (auto t = token.lock()) {
    t->completed = true;
    t->Routine = {};
  }
  if (completed) completed();
}

}  // namespace

std::shared_ptr<RoutineToken> RoutineRunner::Run(platform::Routine routine, std::function<void()> completed,
                                                 std::function<void()> canceled) {
  auto token = std::make_shared<RoutineToken>();
  token->Canceled = std::move(canceled);
  // A routine that ends within its first segment completes before the handle is stored.
  auto handle = StartRoutine(Wrapper(std::move(routine), token, std::move(completed)));
  if (!token->completed) token->Routine = handle;
  return token;
}

void RoutineRunner::Cancel(const std::shared_ptr<RoutineToken>& token) {
  if (!token || token->completed || !token->Routine.IsRunning()) return;
  token->Routine.Stop();
  token->Routine = {};
  if (token->Canceled) token->Canceled();
}

}  // namespace Kordel::Script::Services::RoutineRunner
