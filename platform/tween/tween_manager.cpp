#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/core/log.h"
#include "platform/tween/value_tween.h"

namespace platform::tween {

using detail::TweenCore;
using detail::UsualRun;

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
  for (Lane* lane : {&frame_, &physics_})
    for (auto& t : lane->cores) {
      t->EndUsualRun();
      t->active = false;
      t->JoinLane(nullptr, 0);
    }
}

TweenManager& TweenManager::Current() { return Engine::Current().Subsystem<TweenManager>(); }

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  tween->createdFrame = engine_.GetTime().frameCount;
  tween->JoinLane(&frame_, static_cast<std::uint32_t>(frame_.cores.size()));
  frame_.runs.emplace_back();
  frame_.cores.push_back(std::move(tween));
  frame_.touched = true;
  dirty_ = true;
}

namespace {

// One tween's failure must not stop the others: it is logged and the tween dropped.
void Failed(TweenCore& t, const std::exception& e) {
  Log::Exception(e, "Tween callback");
  t.active = false;
  t.EndUsualRun();
}

// Inline, so that a float tween's usual frame is played within the pass.
[[gnu::always_inline]] inline void AdvanceGuarded(TweenCore& t, UsualRun& run, double dt, std::uint64_t frame) {
  try {
    if (!t.floatValue || !static_cast<detail::ValueTween<float>&>(t).AdvanceUsual(run, dt, frame)) t.Advance(dt, frame);
  } catch (const std::exception& e) {
    Failed(t, e);
  }
}

}  // namespace

void TweenManager::RunLane(Lane& lane, bool physicsLane, double scaled, double unscaled, std::uint64_t frame) {
  // A clock that stands still fails every record's check: those frames go to the core.
  constexpr double kStill = std::numeric_limits<double>::quiet_NaN();
  // Tweens added meanwhile go to the end and wait for the next pass anyway. A callback may add
  // tweens (moving the records) or change them: then the lane reads touched.
  const std::size_t count = lane.runs.size();
  detail::UsualPass pass{lane.runs.data(), count, {scaled > 0 ? scaled : kStill, unscaled > 0 ? unscaled : kStill},
                         &lane.touched, 0};
  lane.touched = false;
  while (pass.at != count) {
    const std::size_t i = pass.at;
    if (pass.runs[i].set.play) {
      // Usual frames of float tweens, as their AdvanceUsual plays them, from the records alone.
      bool touched = false, threw = false;
      try {
        touched = pass.runs[i].set.play(pass);
      } catch (const std::exception& e) {
        Failed(*lane.cores[pass.at], e);
        dirty_ = true;
        threw = touched = true;
      }
      if (touched) [[unlikely]] {
        const std::size_t at = pass.at;
        lane.touched = false;
        pass.runs = lane.runs.data();
        if (!threw && pass.runs[at].gate == 0) {
          AfterChangingSetter(*lane.cores[at]);
          lane.touched = false;
          pass.runs = lane.runs.data();
        }
        pass.at = at + 1;
        continue;
      }
      // Stopped at a record with another kind of setter: that one plays the next stretch.
      if (pass.at != i) continue;
    }
    TweenCore& core = *lane.cores[i];
    pass.at = i + 1;
    if ((core.mode == UpdateMode::Physics) != physicsLane) {
      dirty_ = true;
      continue;
    }
    // The core plays this frame with its own time.
    if (pass.runs[i].ahead) {
      core.elapsed = pass.runs[i].time;
      pass.runs[i].ahead = false;
    }
    AdvanceGuarded(core, pass.runs[i], core.mode == UpdateMode::Unscaled ? unscaled : scaled, frame);
    lane.touched = false;
    pass.runs = lane.runs.data();
    UsualRun& run = pass.runs[i];
    run.time = core.elapsed;
    run.ahead = run.end != 0;
    if (run.end == 0 && core.floatValue) static_cast<detail::ValueTween<float>&>(core).PrepareUsualRun(run);
    if (!core.active) dirty_ = true;
  }
}

void TweenManager::AfterChangingSetter(TweenCore& tween) {
  // The setter may have given the tween an update callback, which runs in this frame.
  try {
    tween.FireUpdate();
  } catch (const std::exception& e) {
    Failed(tween, e);
  }
  if (!tween.active) dirty_ = true;
}

void TweenManager::RunFramePass() {
  const TimeState& time = engine_.GetTime();
  RunLane(frame_, false, time.deltaTime, time.unscaledDeltaTime, time.frameCount);
  if (dirty_) Compact();
}

void TweenManager::RunPhysicsPass() {
  const TimeState& time = engine_.GetTime();
  // Physics tweens made since the last frame pass still sit in the frame lane.
  if (dirty_) Compact();
  RunLane(physics_, true, time.fixedDeltaTime, time.fixedDeltaTime, time.frameCount);
  if (dirty_) Compact();
}

void TweenManager::SweepLinks() {
  if (!anyLinked_) return;
  // Set again by any live link below, or by a link made from a kill callback.
  anyLinked_ = false;
  for (Lane* lane : {&frame_, &physics_}) {
    for (std::size_t i = 0; i < lane->cores.size(); ++i) {
      TweenCore* t = lane->cores[i].get();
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
  Lane toPhysics, toFrame;
  // Let go of dropped tweens only once both lanes are whole again: a tween's last owner may
  // run code that makes or kills tweens.
  std::vector<std::shared_ptr<TweenCore>> dropped;
  auto sweep = [&dropped](Lane& lane, bool physicsLane, Lane& leaving) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < lane.cores.size(); ++i) {
      auto& t = lane.cores[i];
      if (!t->active || t->parent) {
        t->EndUsualRun();
        t->JoinLane(nullptr, 0);
        dropped.push_back(std::move(t));
        continue;
      }
      if ((t->mode == UpdateMode::Physics) != physicsLane) {
        leaving.cores.push_back(std::move(t));
        leaving.runs.push_back(lane.runs[i]);
        continue;
      }
      if (out != i) {
        lane.cores[out] = std::move(t);
        lane.runs[out] = lane.runs[i];
      }
      lane.cores[out]->JoinLane(&lane, static_cast<std::uint32_t>(out));
      ++out;
    }
    lane.cores.resize(out);
    lane.runs.resize(out);
  };
  sweep(frame_, false, toPhysics);
  sweep(physics_, true, toFrame);
  auto join = [](Lane& from, Lane& to) {
    for (std::size_t i = 0; i < from.cores.size(); ++i) {
      from.cores[i]->JoinLane(&to, static_cast<std::uint32_t>(to.cores.size()));
      to.cores.push_back(std::move(from.cores[i]));
      to.runs.push_back(from.runs[i]);
    }
  };
  join(toPhysics, physics_);
  join(toFrame, frame_);
}

template <typename Match>
int TweenManager::KillWhere(Match match, bool complete) {
  // Callbacks may add or kill tweens: work on a snapshot.
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (Lane* lane : {&frame_, &physics_})
    for (auto& t : lane->cores)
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
  for (const Lane* lane : {&frame_, &physics_})
    for (auto& t : lane->cores)
      if (t->IsActive() && !t->parent) ++n;
  return n;
}

}  // namespace platform::tween
