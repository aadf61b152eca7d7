/*
 * Moves one tween through time. Advance spends a pass's delta on the delay first, then either
 * renders a usual frame directly or hands the new time to GoTo, which handles startup, loop ends,
 * backward moves and completion. Values reach Apply through RenderLoop. GoTo, CompleteNow, Kill
 * and Rewind begin with EndUsualRun, because the pass may hold the newest time in its record and
 * `elapsed` is stale until it is copied back.
 */
#include "platform/tween/tween_core.h"

#include <cmath>

namespace platform::tween::detail {

bool TweenCore::IsActive() const {
  return active && !LinkGone();
}

void TweenCore::Advance(double dt, std::uint64_t frame) {
  if (!active || parent) return;
  if (LinkGone() || (targetLife && !targetLife->target)) {
    Kill(false);
    return;
  }
  // A frozen clock holds everything still, even a tween that has yet to start.
  if (!playing || complete || frame == createdFrame || dt <= 0) return;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed + kTimeEpsilon < delay) return;
    // Time past the delay plays in this same pass: delay 0.5 with 0.45 waited and dt 0.1 leaves
    // 0.05.
    dt = delayElapsed > delay ? delayElapsed - delay : 0;
    delayElapsed = delay;
  }
  const double time = elapsed + dt;
  if (UsualFrame(time)) {
    // As GoTo would play it, with none of its other cases.
    elapsed = time;
    RenderLoop(completedLoops, time - completedLoops * duration);
    Fire(&Extras::onUpdate);
    return;
  }
  GoTo(time);
}

void TweenCore::GoTo(double time, bool skipToLastLoop) {
  EndUsualRun();
  if (!active) return;
  if (targetLife && !targetLife->target) {
    // Its target is gone: nothing left to drive.
    active = false;
    return;
  }
  if (!started) {
    started = true;
    Startup();
    if (!Fire(&Extras::onStart)) return;
  }
  if (time < 0) time = 0;
  // A completed tween ignores forward moves; only an earlier time reopens it.
  if (complete && time >= elapsed) return;

  if (duration <= kTimeEpsilon) {
    // Nothing to wait for: every loop ends at once (an endless one ends one loop per pass).
    int last = Endless() ? completedLoops : loops - 1;
    RenderLoop(last, duration);
    completedLoops = last + 1;
    if (!Fire(&Extras::onUpdate) || !Fire(&Extras::onStepComplete)) return;
    if (!Endless()) Finish();
    return;
  }

  if (!Endless() && time + kTimeEpsilon >= FullDuration()) time = FullDuration();

  if (time < elapsed) {
    // Backwards (rewind, or a sequence playing back): no loop callbacks.
    int loop = static_cast<int>(std::floor(time / duration));
    if (!Endless() && loop > loops - 1) loop = loops - 1;
    completedLoops = loop;
    complete = false;
    elapsed = time;
    RenderLoop(loop, time - loop * duration);
    Fire(&Extras::onUpdate);
    return;
  }

  if (!WellInsideLoop(time)) {
    // With duration 0.5, three loops and a step from 0.4 to 1.2, two loops are reached: each shows
    // its end and fires its callbacks, then the third shows 0.2.
    double loopsReached = std::floor((time + kTimeEpsilon) / duration);
    int target = loopsReached > 2147483647.0 ? 2147483647 : static_cast<int>(loopsReached);
    if (!Endless() && target > loops) target = loops;
    if (skipToLastLoop && target - completedLoops > 1) {
      completedLoops = target - 1;
      OnLoopRestart();
    }
    while (completedLoops < target) {
      RenderLoop(completedLoops, duration);
      ++completedLoops;
      elapsed = completedLoops * duration;
      if (!Fire(&Extras::onUpdate) || !Fire(&Extras::onStepComplete)) return;
      if (!Endless() && completedLoops >= loops) {
        Finish();
        return;
      }
      OnLoopRestart();
      if (!active) return;
    }
  }
  elapsed = time;
  RenderLoop(completedLoops, time - completedLoops * duration);
  Fire(&Extras::onUpdate);
}

void TweenCore::RenderLoop(int loopIndex, double localTime) { Apply(EasedAt(loopIndex, localTime), loopIndex); }

void TweenCore::Finish() {
  complete = true;
  if (!Fire(&Extras::onComplete)) return;
  // A sequence's child stays active, so the sequence can still play it backwards.
  if (autoKill && !parent) Kill(false);
}

void TweenCore::CompleteNow() {
  EndUsualRun();
  if (!active || complete) return;
  delayElapsed = delay;
  if (!Endless()) {
    GoTo(FullDuration(), /*skipToLastLoop=*/true);
    return;
  }
  if (!started) {
    started = true;
    Startup();
    if (!Fire(&Extras::onStart)) return;
  }
  RenderLoop(completedLoops, duration);
  elapsed = (completedLoops + 1) * duration;
  if (!Fire(&Extras::onUpdate)) return;
  Finish();
}

void TweenCore::Kill(bool completeFirst) {
  EndUsualRun();
  if (!active) return;
  if (completeFirst) CompleteNow();
  // Completing may already have killed the tween through autoKill; without this second check the
  // kill callback would run twice.
  if (!active) return;
  active = false;
  OnKilled();
  if (extras_ && extras_->onKill) extras_->onKill();
}

void TweenCore::Restart() {
  Rewind();
  playing = true;
}

void TweenCore::Rewind() {
  EndUsualRun();
  if (!active) return;
  // Must precede the resets: with `elapsed` already zero, GoTo would return early on a completed
  // tween and leave its end value showing. `started` stays set, so start values are not read
  // again.
  if (started) GoTo(0);
  elapsed = 0;
  completedLoops = 0;
  complete = false;
  delayElapsed = 0;
  playing = false;
  OnRewound();
}

}  // namespace platform::tween::detail
