#include "platform/reactive/scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform::reactive {
namespace {

using Lines = std::vector<std::string>;

TEST(FrameScheduler, RunsWorkInTheFirstAdvanceThatReachesItsDue) {
  FrameScheduler scheduler;
  Lines ran;
  scheduler.Schedule(0.5, [&] { ran.push_back("b@0.5"); });
  scheduler.Schedule(0.25, [&] { ran.push_back("a@0.25"); });
  scheduler.Schedule(0.5, [&] { ran.push_back("c@0.5"); });
  scheduler.Schedule(1.0, [&] { ran.push_back("d@1"); });

  struct Step {
    double now;
    Lines expected;
  };
  const std::vector<Step> steps = {
      {0.2, {}},
      {0.3, {"a@0.25"}},
      {0.5, {"a@0.25", "b@0.5", "c@0.5"}},
      {0.9, {"a@0.25", "b@0.5", "c@0.5"}},
      {1.4, {"a@0.25", "b@0.5", "c@0.5", "d@1"}},
  };
  std::int64_t frame = 0;
  for (const auto& step : steps) {
    scheduler.Advance(step.now, ++frame);
    EXPECT_EQ(ran, step.expected) << "at " << step.now;
  }
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST(FrameScheduler, AccumulatedFrameDeltasStillReachARoundDue) {
  FrameScheduler scheduler;
  bool ran = false;
  scheduler.Schedule(1.0, [&] { ran = true; });
  double now = 0.0;
  for (int frame = 1; frame <= 10; ++frame) {
    now += 0.1;
    scheduler.Advance(now, frame);
  }
  EXPECT_LT(now, 1.0) << "the sum really is short of 1";
  EXPECT_TRUE(ran);
}

TEST(FrameScheduler, WorkScheduledDuringAPassWaitsForTheNextOne) {
  FrameScheduler scheduler;
  Lines ran;
  scheduler.Schedule(0.1, [&] {
    ran.push_back("first");
    scheduler.Schedule(0.0, [&] { ran.push_back("again"); });
    scheduler.ScheduleFrames(0, [&] { ran.push_back("frame"); });
  });
  scheduler.Advance(1.0, 1);
  EXPECT_EQ(ran, (Lines{"first"}));
  scheduler.Advance(1.0, 2);
  EXPECT_EQ(ran, (Lines{"first", "again", "frame"}));
}

TEST(FrameScheduler, FrameWorkCountsFromTheCurrentFrame) {
  FrameScheduler scheduler;
  scheduler.Advance(0.0, 10);
  Lines ran;
  scheduler.ScheduleFrames(2, [&] { ran.push_back("two"); });
  scheduler.ScheduleFrames(1, [&] { ran.push_back("one"); });
  scheduler.Advance(0.0, 11);
  EXPECT_EQ(ran, (Lines{"one"}));
  scheduler.Advance(0.0, 12);
  EXPECT_EQ(ran, (Lines{"one", "two"}));
  EXPECT_THROW(scheduler.ScheduleFrames(-1, [] {}), std::invalid_argument);
}

TEST(FrameScheduler, CancelledWorkNeverRuns) {
  FrameScheduler scheduler;
  int runs = 0;
  Disposable timed = scheduler.Schedule(1.0, [&] { ++runs; });
  Disposable framed = scheduler.ScheduleFrames(1, [&] { ++runs; });
  Disposable kept = scheduler.Schedule(1.0, [&] { runs += 10; });
  timed.Dispose();
  framed.Dispose();
  scheduler.Advance(2.0, 1);
  kept.Dispose();
  EXPECT_EQ(runs, 10);
}

TEST(FrameScheduler, AThrowingItemIsLoggedAndThePassGoesOn) {
  LogCapture capture(/*muteConsole=*/true);
  FrameScheduler scheduler;
  bool after = false;
  scheduler.Schedule(0.0, [] { throw std::runtime_error("timer fault"); });
  scheduler.Schedule(0.0, [&] { after = true; });
  scheduler.Advance(0.0, 1);
  EXPECT_TRUE(after);
  EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "timer fault"));
}

TEST(FrameScheduler, ATimeSourceMeasuresWorkFromTheLiveClock) {
  FrameScheduler scheduler;
  double clock = 0.0;
  std::int64_t frames = 0;
  scheduler.SetTimeSource([&] { return clock; }, [&] { return frames; });
  scheduler.Advance(clock, frames);
  // The engine moved its clock for a new frame; the pass has not run yet.
  clock = 5.0;
  frames = 50;
  bool ran = false;
  scheduler.Schedule(1.0, [&] { ran = true; });
  EXPECT_DOUBLE_EQ(scheduler.Now(), 5.0);
  scheduler.Advance(5.0, 50);
  EXPECT_FALSE(ran) << "due at 6, not at 1";
  clock = 6.0;
  scheduler.Advance(6.0, 51);
  EXPECT_TRUE(ran);
}

TEST(FrameScheduler, ResetDropsPendingWorkAndRestartsTheClock) {
  FrameScheduler scheduler;
  bool ran = false;
  scheduler.Advance(3.0, 3);
  scheduler.Schedule(1.0, [&] { ran = true; });
  scheduler.Reset();
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  EXPECT_DOUBLE_EQ(scheduler.Now(), 0.0);
  scheduler.Advance(10.0, 1);
  EXPECT_FALSE(ran);
}

TEST(FrameScheduler, HandlesOutliveTheirScheduler) {
  Disposable pending;
  {
    FrameScheduler scheduler;
    pending = scheduler.Schedule(1.0, [] {});
  }
  pending.Dispose();
}

}  // namespace
}  // namespace platform::reactive
