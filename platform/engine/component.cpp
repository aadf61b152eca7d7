/*
 * Gives components their routines, delayed calls and enabled switch, mostly by passing the work
 * on. Delayed calls are small coroutines started through StartRoutine, with their handles kept in
 * calls_ so CancelCalls can stop them without touching other routines. Switching a behaviour hands
 * over to the engine, which delivers the hooks.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/reactive/disposable.h"

namespace platform {

Component::Component() = default;
Component::~Component() = default;

reactive::CompositeDisposable& Component::LifetimeDisposables() {
  // Made on first use, so a component without subscriptions carries just a null pointer.
  if (!lifetime_) lifetime_ = std::make_unique<reactive::CompositeDisposable>();
  return *lifetime_;
}

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
const std::string& Component::Name() const { return gameObject_->Name(); }

std::string Component::ToString() const {
  return TypeName() + " (" + (gameObject_ ? gameObject_->Name() : std::string("detached")) + ")";
}

bool Component::IsActiveAndEnabled() const {
  return !IsDestroyed() && gameObject_ && gameObject_->ActiveInHierarchy() && Enabled();
}

RoutineHandle Component::StartRoutine(Routine routine) { return platform::StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }
void Component::StopAllRoutines() { platform::StopAllRoutines(*this); }

namespace {
// The action is taken by value because the coroutine outlives the call that started it.
Routine Later(std::function<void()> action, float delay) {
  co_await WaitForSeconds{delay};
  action();
}
Routine Repeating(std::function<void()> action, float first, float period) {
  // With first 0.5 and period 2, the action runs at about 0.5, 2.5 and 4.5 seconds.
  if (first > 0) co_await WaitForSeconds{first};
  while (true) {
    action();
    co_await WaitForSeconds{period};
  }
}
}  // namespace

RoutineHandle Component::CallLater(std::function<void()> action, float delaySeconds) {
  auto handle = StartRoutine(Later(std::move(action), delaySeconds));
  calls_.push_back(handle);
  return handle;
}

RoutineHandle Component::CallRepeating(std::function<void()> action, float firstDelaySeconds, float periodSeconds) {
  auto handle = StartRoutine(Repeating(std::move(action), firstDelaySeconds, periodSeconds));
  calls_.push_back(handle);
  return handle;
}

void Component::CancelCalls() {
  // The list is moved out first, so the loop does not depend on calls_ while handles are being
  // stopped.
  auto calls = std::move(calls_);
  calls_.clear();
  for (auto& call : calls) call.Stop();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before SyncLifecycle, which reads Enabled() to choose between OnEnable and OnDisable.
  enabled_ = enabled;
  if (auto* engine = Engine::CurrentOrNull(); engine && !IsDestroyed()) engine->SyncLifecycle(*this);
}

}  // namespace platform
