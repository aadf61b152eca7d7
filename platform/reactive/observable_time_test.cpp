#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_property.h"
#include "platform/reactive/subject.h"

namespace platform::reactive {
namespace {

using Lines = std::vector<std::string>;

// Drives a scheduler the way the engine does: one Advance per frame of a fixed length.
class ManualClock : public ::testing::Test {
 protected:
  void Frame(double dt) {
    now_ += dt;
    scheduler.Advance(now_, ++frame_);
  }
  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  // A frame in which time stands still (time scale 0).
  void FrozenFrame() { scheduler.Advance(now_, ++frame_); }
  double Now() const { return now_; }

  FrameScheduler scheduler;

 private:
  double now_ = 0.0;
  std::int64_t frame_ = 0;
};

TEST_F(ManualClock, TimerFiresOnceInTheFirstFrameAtOrPastItsDue) {
  Lines log;
  Timer(1.0, scheduler).Subscribe([&] { log.push_back("tick@" + std::to_string(Now())); },
                                  [&] { log.push_back("done"); });
  Frames(3, 0.3);
  EXPECT_TRUE(log.empty());
  Frame(0.3);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "done");
  Frames(5, 0.3);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ManualClock, TimerHoldsStillWhileTimeDoesAndCanBeCancelled) {
  int fired = 0;
  Timer(0.5, scheduler).Subscribe([&] { ++fired; });
  Disposable cancelled = Timer(0.5, scheduler).Subscribe([&] { fired += 100; });
  Frame(0.4);
  for (int i = 0; i < 10; ++i) FrozenFrame();
  EXPECT_EQ(fired, 0);
  cancelled.Dispose();
  Frame(0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(ManualClock, IntervalDuesDoNotDriftWithFrameLength) {
  std::vector<std::pair<std::int64_t, int>> ticks;  // (index, frame number)
  int frame = 0;
  Interval(1.0, scheduler).Subscribe([&](std::int64_t i) { ticks.emplace_back(i, frame); });
  // 0.3 s frames: dues 1, 2, 3 are reached at 1.2 (frame 4), 2.1 (frame 7) and 3.0 (frame 10).
  // Measuring from each firing instead would give frames 4, 8 and 12.
  for (frame = 1; frame <= 12; ++frame) Frame(0.3);
  EXPECT_EQ(ticks, (std::vector<std::pair<std::int64_t, int>>{{0, 4}, {1, 7}, {2, 10}}));
}

TEST_F(ManualClock, IntervalCatchesUpAtMostOncePerFrameAfterALongFrame) {
  std::vector<int> perFrame;
  int count = 0;
  Interval(1.0, scheduler).Subscribe([&] { ++count; });
  for (double dt : {3.5, 0.1, 0.1, 0.1, 0.2}) {
    count = 0;
    Frame(dt);
    perFrame.push_back(count);
  }
  // Dues 1, 2 and 3 were passed in the long frame, due 4 is reached at 4.0.
  EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 0, 1}));
}

TEST_F(ManualClock, IntervalStopsWhenDisposedAndAFaultDoesNotStopIt) {
  LogCapture capture(/*muteConsole=*/true);
  int ticks = 0;
  Disposable subscription = Interval(1.0, scheduler).Subscribe([&] {
    if (++ticks == 1) throw std::runtime_error("tick fault");
  });
  Frames(2, 1.0);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
  subscription.Dispose();
  Frames(3, 1.0);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  EXPECT_THROW(Interval(0.0, scheduler), std::invalid_argument);
}

TEST_F(ManualClock, ThrottleFirstKeepsTheFirstValueOfEachWindow) {
  Subject<int> taps;
  std::vector<int> passed;
  taps.ThrottleFirst(1.0, scheduler).Subscribe([&](int v) { passed.push_back(v); });
  struct Tap {
    double advanceBefore;
    int value;
  };
  // Times 0.0, 0.5, 1.0, 1.9, 2.1, 2.1: the window opens again exactly at its end.
  const std::vector<Tap> sequence = {{0.0, 1}, {0.5, 2}, {0.5, 3}, {0.9, 4}, {0.2, 5}, {0.0, 6}};
  for (const auto& tap : sequence) {
    if (tap.advanceBefore > 0) Frame(tap.advanceBefore);
    taps.OnNext(tap.value);
  }
  EXPECT_EQ(passed, (std::vector<int>{1, 3, 5}));
}

TEST_F(ManualClock, ThrottleFirstOnGameTimeHoldsWhileTimeStandsStill) {
  Subject<int> taps;
  int passed = 0;
  taps.ThrottleFirst(0.5, scheduler).Subscribe([&](int) { ++passed; });
  taps.OnNext(1);
  for (int i = 0; i < 100; ++i) {
    FrozenFrame();
    taps.OnNext(i);
  }
  EXPECT_EQ(passed, 1);
}

TEST_F(ManualClock, CombineLatestOfTimedStreamsEmitsOnceBothHaveTicked) {
  Lines log;
  CombineLatest(Interval(1.0, scheduler), Interval(1.5, scheduler),
                [](std::int64_t a, std::int64_t b) { return std::to_string(a) + "/" + std::to_string(b); })
      .Subscribe([&](const std::string& pair) { log.push_back(pair + "@" + std::to_string(int(Now() * 10))); });
  Frames(6, 0.5);
  // Both dues at 3.0: the 1.5 s stream armed its due first, so it goes first.
  EXPECT_EQ(log, (Lines{"0/0@15", "1/0@20", "1/1@30", "2/1@30"}));
}

TEST_F(ManualClock, DelayFramesShiftsValuesAndCompletionByWholeFrames) {
  Subject<int> source;
  Lines log;
  source.DelayFrames(2, scheduler).Subscribe([&](int v) { log.push_back(std::to_string(v)); },
                                             [&] { log.push_back("done"); });
  source.OnNext(1);
  FrozenFrame();
  source.OnNext(2);
  source.OnCompleted();
  EXPECT_TRUE(log.empty());
  FrozenFrame();
  EXPECT_EQ(log, (Lines{"1"})) << "frames count even when time stands still";
  FrozenFrame();
  EXPECT_EQ(log, (Lines{"1", "2", "done"}));
}

TEST_F(ManualClock, DelayFramesDropsPendingValuesOnDisposeAndPassesErrorsAtOnce) {
  Subject<int> source;
  Lines log;
  Disposable subscription = source.DelayFrames(1, scheduler).Subscribe([&](int v) { log.push_back(std::to_string(v)); });
  source.OnNext(1);
  subscription.Dispose();
  FrozenFrame();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scheduler.PendingCount(), 0u);

  source.DelayFrames(1, scheduler)
      .Subscribe([&](int v) { log.push_back(std::to_string(v)); }, [&](std::exception_ptr) { log.push_back("error"); });
  source.OnNext(2);
  source.OnError(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_EQ(log, (Lines{"error"}));
  FrozenFrame();
  EXPECT_EQ(log, (Lines{"error"}));
}

TEST(Schedulers, TimeOperatorsDefaultToGameTime) {
  FrameScheduler& game = Schedulers::GameTime();
  FrameScheduler& real = Schedulers::RealTime();
  ASSERT_NE(&game, &real);
  game.Reset();
  real.Reset();
  Lines log;
  Timer(1.0).Subscribe([&] { log.push_back("game"); });
  Timer(1.0, Schedulers::RealTime()).Subscribe([&] { log.push_back("real"); });
  real.Advance(1.0, 1);
  game.Advance(0.0, 1);  // time scale 0
  EXPECT_EQ(log, (Lines{"real"}));
  game.Advance(1.0, 2);
  EXPECT_EQ(log, (Lines{"real", "game"}));
  game.Reset();
  real.Reset();
}

// The shape of a countdown observer: the state now, then a state each time its whole seconds
// change, on a one-second tick that runs only while someone watches.
struct Countdown {
  struct State {
    bool active;
    double left;
  };
  State Read(double now) const { return now < end ? State{true, end - now} : State{false, 0.0}; }
  double end;
};

TEST_F(ManualClock, ACountdownStreamBuiltFromTheOperators) {
  Countdown countdown{3.5};
  Subject<Countdown::State> states;
  Disposable tick;
  int watchers = 0;
  auto observe = [&] {
    ++watchers;
    if (!tick) {
      tick = Interval(1.0, scheduler).Subscribe([&] {
        auto state = countdown.Read(Now());
        states.OnNext(state);
        if (!state.active) {
          tick.Dispose();
          tick = Disposable();
        }
      });
    }
    return states.StartWith(countdown.Read(Now()))
        .DistinctUntilChanged([](const Countdown::State& s) { return std::pair(s.active, int(s.left)); })
        .Finally([&] {
          if (--watchers == 0 && tick) {
            tick.Dispose();
            tick = Disposable();
          }
        });
  };

  Lines seen;
  CompositeDisposable group;
  observe()
      .Subscribe([&](const Countdown::State& s) { seen.push_back((s.active ? "on " : "off ") + std::to_string(int(s.left))); })
      .AddTo(group);
  Frames(6, 1.0);
  EXPECT_EQ(seen, (Lines{"on 3", "on 2", "on 1", "on 0", "off 0"}));
  EXPECT_EQ(scheduler.PendingCount(), 0u) << "the tick stopped itself at the end";

  countdown.end = 20.0;
  observe().Subscribe([](const Countdown::State&) {}).AddTo(group);
  EXPECT_EQ(scheduler.PendingCount(), 1u);
  group.Clear();
  EXPECT_EQ(watchers, 0);
  EXPECT_EQ(scheduler.PendingCount(), 0u) << "the last watcher leaving stops the tick";
}

}  // namespace
}  // namespace platform::reactive
