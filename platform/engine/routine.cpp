#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  // A routine made but never started or awaited owns its frame.
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  RoutineState* parentState = parent.promise().state;
  auto owner = parentState->self.lock();
  RoutineScheduler& routines = Engine::Current().Routines();
  child_ = routines.Start(parentState->host, Release(), owner);
  if (child_->finished) return false;  // ended synchronously: go on at once
  routines.SetWait(*parentState, WaitKind::Child);
  parentState->child = child_;
  return true;
}

void Routine::await_resume() {
  if (child_ && child_->error) {
    auto error = child_->error;
    child_->error = nullptr;
    std::rethrow_exception(error);
  }
}

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished;
}

void RoutineHandle::Stop() {
  if (auto state = state_.lock()) {
    if (auto* engine = Engine::CurrentOrNull()) engine->Routines().Stop(state);
  }
  state_.reset();
}

RoutineHandle StartRoutine(Component* host, Routine routine) {
  if (!routine.Valid()) return {};
  if (host) {
    if (host->IsDestroyed()) return {};
    if (!host->GetGameObject().ActiveInHierarchy()) {
      Log::Warning("Routine couldn't be started because the game object '" + host->Name() + "' is inactive!");
      return {};
    }
  }
  auto state = Engine::Current().Routines().Start(host, routine.Release(), nullptr);
  return RoutineHandle(state);
}

void StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void StopAllRoutines(Component& host) {
  if (auto* engine = Engine::CurrentOrNull()) engine->Routines().StopAll(host);
}

namespace detail {
void Suspend(Routine::Handle handle, WaitKind kind, double seconds, std::function<bool()> predicate) {
  RoutineState* state = handle.promise().state;
  Engine& engine = Engine::Current();
  const TimeState& time = engine.GetTime();
  engine.Routines().SetWait(*state, kind);
  state->suspendFrame = time.frameCount;
  state->predicate = std::move(predicate);
  if (kind == WaitKind::GameSeconds) {
    state->due = (time.inFixedTimeStep ? time.fixedTime : time.time) + seconds;
  } else if (kind == WaitKind::RealSeconds) {
    state->due = time.realtimeSinceStartup + seconds;
  }
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* host, Routine::Handle handle,
                                                      std::shared_ptr<RoutineState> parent) {
  auto state = std::make_shared<RoutineState>();
  state->id = ++lastId_;
  state->handle = handle;
  state->host = host;
  if (host) {
    state->hostLife = host->GetLifeline();
    host->routines_.push_back(state.get());
  }
  state->parent = parent;
  state->self = state;
  handle.promise().state = state.get();
  live_.push_back(state);
  Resume(*state);
  return state;
}

void RoutineScheduler::SetWait(RoutineState& state, WaitKind wait) {
  auto counter = [this](WaitKind kind) -> int* {
    if (kind == WaitKind::FixedUpdate) return &waitingFixed_;
    if (kind == WaitKind::EndOfFrame) return &waitingEndOfFrame_;
    return nullptr;
  };
  if (int* from = counter(state.wait)) --*from;
  if (int* to = counter(wait)) ++*to;
  state.wait = wait;
}

// live_ holds the state while it runs: nothing leaves the list before the pass ends.
void RoutineScheduler::Resume(RoutineState& state) {
  if (state.finished) return;
  SetWait(state, WaitKind::None);
  state.predicate = nullptr;
  state.running = true;
  state.handle.resume();
  state.running = false;
  if (state.handle.done()) {
    Finish(state);
  } else if (state.stopRequested) {
    Stop(state);
  }
}

void RoutineScheduler::Finish(RoutineState& state) {
  state.error = state.handle.promise().error;
  Release(state);
  auto parent = state.parent.lock();
  if (parent && !parent->finished && parent->wait == WaitKind::Child && parent->child.get() == &state) {
    parent->child.reset();
    // The error, if any, is rethrown at the parent's co_await through the awaiter's link.
    Resume(*parent);
    return;
  }
  // A child that ends within its parent's co_await (before its first wait) leaves its error to
  // that co_await, which rethrows it.
  if (parent && !parent->finished && parent->running) return;
  if (state.error) {
    try {
      std::rethrow_exception(state.error);
    } catch (const std::exception& e) {
      Log::Exception(e, Describe(state));
    } catch (...) {
      Log::Exception(Describe(state) + ": unknown exception");
    }
    state.error = nullptr;
  }
}

void RoutineScheduler::Release(RoutineState& state) {
  if (state.finished) return;
  state.finished = true;
  ++finishedInList_;
  SetWait(state, WaitKind::None);
  if (state.handle) {
    auto handle = std::exchange(state.handle, {});
    handle.destroy();
  }
  if (state.host && state.hostLife && state.hostLife->target) {
    auto& hosted = state.host->routines_;
    if (auto it = std::find(hosted.begin(), hosted.end(), &state); it != hosted.end()) hosted.erase(it);
  }
  state.predicate = nullptr;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state) Stop(*state);
}

void RoutineScheduler::Stop(RoutineState& state) {
  if (state.finished) return;
  if (state.running) {
    // Takes effect at the routine's next suspension.
    state.stopRequested = true;
    return;
  }
  if (auto child = std::exchange(state.child, nullptr)) {
    child->parent.reset();
    Stop(*child);
  }
  auto parent = state.parent.lock();
  Release(state);
  if (parent && !parent->finished && parent->wait == WaitKind::Child && parent->child.get() == &state) {
    parent->child.reset();
    SetWait(*parent, WaitKind::ChildStopped);
  }
}

void RoutineScheduler::StopAll(Component& host) {
  if (host.routines_.empty()) return;
  if (host.routines_.size() == 1) {
    auto only = host.routines_.front()->self.lock();
    if (only) Stop(*only);
    return;
  }
  // Stopping one may end others of the host (its children): hold them all first.
  std::vector<std::shared_ptr<RoutineState>> hosted;
  hosted.reserve(host.routines_.size());
  for (RoutineState* state : host.routines_) hosted.push_back(state->self.lock());
  for (auto& state : hosted)
    if (state) Stop(*state);
}

void RoutineScheduler::StopEverything() {
  auto all = std::move(live_);
  live_.clear();
  for (auto& state : all) {
    state->running = false;
    state->parent.reset();
    state->child.reset();
    Release(*state);
  }
  finishedInList_ = 0;
  waitingFixed_ = waitingEndOfFrame_ = 0;
}

namespace {
bool Ready(const RoutineState& s, const TimeState& time) {
  switch (s.wait) {
    case WaitKind::NextFrame:
      return time.frameCount > s.suspendFrame;
    case WaitKind::GameSeconds:
      return time.frameCount > s.suspendFrame && time.time + 1e-9 >= s.due;
    case WaitKind::RealSeconds:
      return time.frameCount > s.suspendFrame && time.realtimeSinceStartup + 1e-9 >= s.due;
    case WaitKind::Until:
      return time.frameCount > s.suspendFrame && s.predicate && s.predicate();
    case WaitKind::ChildStopped:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Walks the routines present when the pass begins, by index: those started meanwhile go to the
// end of the list and wait for the next pass.
template <typename Test>
void RoutineScheduler::ResumeWhere(Test&& ready) {
  ++passDepth_;
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *live_[i];
    if (state.finished || state.running) continue;
    bool go = false;
    try {
      go = ready(state);
    } catch (const std::exception& e) {
      Log::Exception(e, Describe(state));
      Stop(state);
      continue;
    }
    if (go) Resume(state);
  }
  --passDepth_;
  Compact();
}

void RoutineScheduler::RunPass() {
  if (live_.size() == finishedInList_) return Compact();
  const TimeState& time = Engine::Current().GetTime();
  ResumeWhere([&time](const RoutineState& s) { return Ready(s, time); });
}

void RoutineScheduler::RunFixedStep() {
  if (waitingFixed_ == 0) return;
  ResumeWhere([](const RoutineState& s) { return s.wait == WaitKind::FixedUpdate; });
}

void RoutineScheduler::RunEndOfFrame() {
  if (waitingEndOfFrame_ == 0) return;
  ResumeWhere([](const RoutineState& s) { return s.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  if (passDepth_ > 0 || finishedInList_ == 0) return;
  live_.erase(std::remove_if(live_.begin(), live_.end(), [](const auto& s) { return s->finished; }), live_.end());
  finishedInList_ = 0;
}

std::size_t RoutineScheduler::RunningCount() const { return live_.size() - finishedInList_; }

std::string RoutineScheduler::Describe(const RoutineState& state) {
  if (state.host && state.hostLife && state.hostLife->target) return "Routine of " + state.host->ToString();
  return "Routine";
}

}  // namespace platform
