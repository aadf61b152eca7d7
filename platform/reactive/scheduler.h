#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/reactive/disposable.h"

namespace platform::reactive {

namespace detail {
class SchedulerCore;
// Accumulated frame deltas miss round dues by a few ulps (ten frames of 0.1 s sum to
// 0.9999999999999999); a due that close counts as reached.
inline constexpr double kDueTolerance = 1e-7;
}  // namespace detail

// Timed and frame-counted work, run when the engine advances the scheduler in its routine pass.
// Work due at time t runs in the first Advance whose time is at least t; work due at frame f in
// the first Advance whose frame is at least f. Due work runs timed first, then frame-counted,
// each in due order and in scheduling order for equal dues. Work scheduled while an Advance runs
// waits for the next Advance, so a pass never runs the same chain twice. An exception thrown by
// scheduled work has no caller to reach: it is logged at exception level and the pass goes on.
class FrameScheduler {
 public:
  FrameScheduler();
  ~FrameScheduler();
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  // Seconds: the time source's when one is set, else the time of the last Advance.
  double Now() const;
  // The time source's frame when one is set, else the frame of the last Advance.
  std::int64_t FrameCount() const;

  Disposable Schedule(double delaySeconds, std::function<void()> action);
  Disposable ScheduleAt(double dueTime, std::function<void()> action);
  // Runs in the first Advance whose frame is at least FrameCount() + frames.
  Disposable ScheduleFrames(std::int64_t frames, std::function<void()> action);

  void Advance(double now, std::int64_t frame);

  // The engine binds its live clock here so that work scheduled between two passes measures
  // from the current frame, not the previous pass (a 1 s timer started in Update ends 1 s later).
  void SetTimeSource(std::function<double()> now, std::function<std::int64_t()> frame);
  // Drops all pending work and the time source; the clock restarts at the given values.
  void Reset(double now = 0.0, std::int64_t frame = 0);

  std::size_t PendingCount() const;

 private:
  friend class SchedulerRef;
  std::shared_ptr<detail::SchedulerCore> core_;
};

// What operators keep of a scheduler: once the scheduler is gone, time reads 0 and nothing runs.
class SchedulerRef {
 public:
  SchedulerRef(const FrameScheduler& scheduler) : core_(scheduler.core_) {}  // NOLINT: implicit by design

  double Now() const;
  std::int64_t FrameCount() const;
  Disposable ScheduleAt(double dueTime, std::function<void()> action) const;
  Disposable ScheduleFrames(std::int64_t frames, std::function<void()> action) const;

 private:
  std::weak_ptr<detail::SchedulerCore> core_;
};

// Process-wide schedulers the engine advances every frame: game time stands still at time
// scale 0, real time is unscaled. Time operators use game time unless told otherwise.
struct Schedulers {
  static FrameScheduler& GameTime();
  static FrameScheduler& RealTime();
};

}  // namespace platform::reactive
