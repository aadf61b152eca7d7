#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/tween/value_tween.h"

namespace platform::tween {

using detail::TweenCore;

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  frameHandler_ = engine_.AddPhaseHandler(Phase::Tweens, [this] { RunFramePass(); });
  physicsHandler_ = engine_.AddPhaseHandler(Phase::PhysicsTweens, [this] { RunPhysicsPass(); });
  // After the destruction pass, so that tweens linked to objects destroyed this frame go now.
  sweepHandler_ = engine_.AddPhaseHandler(Phase::AfterFrame, [this] { SweepLinks(); });
}

TweenManager::~TweenManager() {
  engine_.RemovePhaseHandler(frameHandler_);
  engine_.RemovePhaseHandler(physicsHandler_);
  engine_.RemovePhaseHandler(sweepHandler_);
  // Handles may outlive the engine; they read not active.
  for (List* list : {&frame_, &physics_})
    for (auto& t : *list) t->active = false;
}

TweenManager& TweenManager::Current() { return Engine::Current().Subsystem<TweenManager>(); }

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  tween->createdFrame = engine_.GetTime().frameCount;
  frame_.push_back(std::move(tween));
  dirty_ = true;
}

namespace {

// One tween's failure must not stop the others: it is logged and the tween dropped. Inline, so
// that a float tween's usual frame is played within the pass.
[[gnu::always_inline]] inline void AdvanceGuarded(TweenCore& t, double dt, std::uint64_t frame) {
  try {
    if (!t.floatValue || !static_cast<detail::ValueTween<float>&>(t).AdvanceUsual(dt, frame)) t.Advance(dt, frame);
  } catch (const std::exception& e) {
    Log::Exception(e, "Tween callback");
    t.active = false;
  }
}

}  // namespace

void TweenManager::RunFramePass() {
  const TimeState& time = engine_.GetTime();
  const double scaled = time.deltaTime;
  const double unscaled = time.unscaledDeltaTime;
  const std::uint64_t frame = time.frameCount;
  // Tweens added meanwhile go to the end and wait for the next frame anyway.
  const std::size_t count = frame_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* t = frame_[i].get();
    if (t->mode == UpdateMode::Physics) {
      dirty_ = true;
      continue;
    }
    AdvanceGuarded(*t, t->mode == UpdateMode::Unscaled ? unscaled : scaled, frame);
    if (!t->active) dirty_ = true;
  }
  if (dirty_) Compact();
}

void TweenManager::RunPhysicsPass() {
  const TimeState& time = engine_.GetTime();
  const double dt = time.fixedDeltaTime;
  const std::uint64_t frame = time.frameCount;
  // Physics tweens made since the last frame pass still sit in the frame list.
  if (dirty_) Compact();
  const std::size_t count = physics_.size();
  bool dirty = false;
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* t = physics_[i].get();
    if (t->mode != UpdateMode::Physics) {
      dirty = true;
      continue;
    }
    AdvanceGuarded(*t, dt, frame);
    if (!t->active) dirty = true;
  }
  if (dirty || dirty_) Compact();
}

void TweenManager::SweepLinks() {
  if (!anyLinked_) return;
  // Set again by any live link below, or by a link made from a kill callback.
  anyLinked_ = false;
  for (List* list : {&frame_, &physics_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      TweenCore* t = (*list)[i].get();
      if (!t->active || t->parent || !t->linked) continue;
      if (!t->LinkGone()) {
        anyLinked_ = true;
        continue;
      }
      t->Kill(false);
      dirty_ = true;
    }
  }
  if (dirty_) Compact();
}

void TweenManager::Compact() {
  dirty_ = false;
  List toPhysics, toFrame;
  auto sweep = [](List& list, bool physicsList, List& leaving) {
    auto out = list.begin();
    for (auto& t : list) {
      if (!t->active || t->parent) continue;
      if ((t->mode == UpdateMode::Physics) != physicsList) {
        leaving.push_back(std::move(t));
        continue;
      }
      *out++ = std::move(t);
    }
    list.erase(out, list.end());
  };
  sweep(frame_, false, toPhysics);
  sweep(physics_, true, toFrame);
  for (auto& t : toPhysics) physics_.push_back(std::move(t));
  for (auto& t : toFrame) frame_.push_back(std::move(t));
}

template <typename Match>
int TweenManager::KillWhere(Match match, bool complete) {
  // Callbacks may add or kill tweens: work on a snapshot.
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (List* list : {&frame_, &physics_})
    for (auto& t : *list)
      if (t->active && !t->parent && match(*t)) hits.push_back(t);
  int killed = 0;
  for (auto& t : hits) {
    if (!t->active) continue;
    t->Kill(complete);
    ++killed;
  }
  if (killed) dirty_ = true;
  return killed;
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const TweenCore&) { return true; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
  return KillWhere([id](const TweenCore& t) { return t.HasId(id); }, complete);
}

int TweenManager::KillByTarget(const void* target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const TweenCore& t) { return t.target == target; }, complete);
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (const List* list : {&frame_, &physics_})
    for (auto& t : *list)
      if (t->IsActive() && !t->parent) ++n;
  return n;
}

}  // namespace platform::tween
