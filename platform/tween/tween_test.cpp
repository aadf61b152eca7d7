#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_manager.h"

namespace platform::tween {
namespace {

using Journal = std::vector<std::string>;
constexpr double kFrame = 0.25;  // exact in binary, so sums hit round times

class TweenTest : public ::testing::Test {
 protected:
  Tween FloatTo(float& value, float end, float duration) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  void Frames(int n) { engine.AdvanceFrames(n, kFrame); }

  Journal journal;
  float x = 0, y = 0;
  Engine engine;
};

TEST_F(TweenTest, FirstAdvanceIsNextFrameAndReadsStartThenEndsExactlyOnTime) {
  Tween t = FloatTo(x, 10, 1).OnStart([&] { journal.push_back("start@" + std::to_string(x)); })
                .OnComplete([&] { journal.push_back("complete"); });
  x = 2;  // changed after creation in the same frame: the tween starts from here
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(journal, Journal{});
  Frames(1);
  EXPECT_EQ(journal, (Journal{"start@2.000000"}));
  EXPECT_FLOAT_EQ(x, 4);  // 2 + 8 * 0.25
  Frames(2);
  EXPECT_FLOAT_EQ(x, 8);
  EXPECT_TRUE(t.IsPlaying());
  Frames(1);
  EXPECT_EQ(x, 10);  // exact, not merely close
  EXPECT_EQ(journal, (Journal{"start@2.000000", "complete"}));
  EXPECT_FALSE(t.IsActive());
  Frames(2);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndIntTweensRound) {
  Tween::To([&] { return x; }, [&](float v) { x = v; }, 1, 1.0f);  // the getter's type rules, not the literal's
  int whole = 0;
  Tween::To([&] { return whole; }, [&](int v) { whole = v; }, 3, 1.0f).SetEase(Ease::Linear);
  Vector3 v3;
  Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  int shown = 0;
  std::vector<int> seen;
  Tween::To(10, 1, 9.0f, [&](int v) {
    if (seen.empty() || seen.back() != v) seen.push_back(v);
    shown = v;
  }).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_FLOAT_EQ(x, 0.75f);
  EXPECT_EQ(whole, 2);  // 1.5 rounds to even
  EXPECT_FLOAT_EQ(v3.x, 2.0f);
  Frames(1);
  EXPECT_EQ(whole, 2);  // 2.25
  engine.AdvanceSeconds(10, kFrame);
  EXPECT_EQ(seen, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(shown, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToEndAndRunsCallbacksNow) {
  for (bool beforeFirstUpdate : {false, true}) {
    SCOPED_TRACE(beforeFirstUpdate ? "before first update" : "midway");
    x = 3;
    journal.clear();
    Tween t = FloatTo(x, 10, 2).OnUpdate([&] { journal.push_back("update"); })
                  .OnComplete([&] { journal.push_back("complete"); })
                  .OnKill([&] { journal.push_back("kill"); });
    if (!beforeFirstUpdate) Frames(2);
    journal.clear();
    t.Kill(true);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(journal, (Journal{"update", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a second kill is harmless
    Frames(8);
    EXPECT_EQ(journal.size(), 3u);
  }
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItStandsAndRunsOnlyKill) {
  Tween t = FloatTo(x, 10, 2).OnComplete([&] { journal.push_back("complete"); })
                .OnKill([&] { journal.push_back("kill"); });
  Frames(2);
  t.Kill();
  EXPECT_FLOAT_EQ(x, 2.5f);
  Frames(10);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_EQ(journal, (Journal{"kill"}));

  Tween empty;
  empty.Kill(true);
  empty.Pause();
  empty.Complete();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(TweenTest, CompleteOnAnEndlessLoopSnapsToTheLoopEnd) {
  int steps = 0;
  Tween t = FloatTo(x, 10, 1).SetLoops(-1).OnStepComplete([&] { ++steps; })
                .OnComplete([&] { journal.push_back("complete"); });
  Frames(6);  // 1.5 s: one loop done, halfway through the second
  EXPECT_EQ(steps, 1);
  EXPECT_FLOAT_EQ(x, 5);
  t.Complete();
  EXPECT_EQ(x, 10);
  EXPECT_EQ(journal, (Journal{"complete"}));
  EXPECT_FALSE(t.IsActive());
}

struct LoopCase {
  const char* name;
  LoopType type;
  std::vector<float> expected;  // at 0.5, 1.0, 1.5 and 2.0 s
  std::vector<float> atSteps;   // value seen by each step callback
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementalWithStepCallbacks) {
  const std::vector<LoopCase> cases = {
      {"restart", LoopType::Restart, {5, 0, 5, 10}, {10, 10}},
      {"yoyo", LoopType::Yoyo, {5, 10, 5, 0}, {10, 0}},
      {"incremental", LoopType::Incremental, {5, 10, 15, 20}, {10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    x = 0;
    std::vector<float> atSteps, samples;
    bool completed = false;
    Tween t = FloatTo(x, 10, 1).SetLoops(2, c.type).OnStepComplete([&] { atSteps.push_back(x); })
                  .OnComplete([&] { completed = true; });
    for (int i = 0; i < 4; ++i) {
      Frames(2);
      samples.push_back(x);
    }
    EXPECT_EQ(samples, c.expected);
    // Each step callback sees its loop's end value, before the next loop begins.
    EXPECT_EQ(atSteps, c.atSteps);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, EndlessOneSecondStepCountsEverySecondOnGameTime) {
  int seconds = 59;
  std::vector<int> reports;
  Tween t = Tween::To(0.0f, 1.0f, 1.0f, [](float) {}).SetEase(Ease::Linear).SetLoops(-1)
                .OnStepComplete([&] { reports.push_back(++seconds); });
  engine.AdvanceFrames(59, 1.0 / 60.0);
  EXPECT_EQ(reports, std::vector<int>{});
  engine.AdvanceFrames(1, 1.0 / 60.0);
  EXPECT_EQ(reports, std::vector<int>{60});  // on the frame that reaches 1 s, not a frame late
  engine.AdvanceFrames(120, 1.0 / 60.0);
  EXPECT_EQ(reports, (std::vector<int>{60, 61, 62}));
  Time::SetTimeScale(0);
  engine.AdvanceSeconds(5.0, 1.0 / 60.0);
  EXPECT_EQ(reports.size(), 3u);
  t.Pause();
  Time::SetTimeScale(1);
  engine.AdvanceSeconds(5.0, 1.0 / 60.0);
  EXPECT_EQ(reports.size(), 3u);
  t.Play();
  engine.AdvanceSeconds(1.0, 1.0 / 60.0);
  EXPECT_EQ(reports.size(), 4u);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
  Tween t = FloatTo(x, 10, 1).SetDelay(0.5f);
  Frames(1);
  x = 6;  // still in the delay: the tween will start from 6
  Frames(1);
  EXPECT_FLOAT_EQ(x, 6);
  Frames(1);
  EXPECT_FLOAT_EQ(x, 7);
  Frames(3);
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPostponesTheEndAndCreatedPausedWaitsForPlay) {
  Tween running = FloatTo(x, 10, 1);
  Tween paused = FloatTo(y, 10, 1);
  paused.Pause();
  Frames(2);
  running.Pause();
  Frames(4);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(paused.IsActive());
  EXPECT_FALSE(paused.IsPlaying());
  running.Play();
  paused.Play();
  Frames(2);
  EXPECT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 5);
}

TEST_F(TweenTest, RestartAndRewindGoBackToTheStartValues) {
  Tween t = FloatTo(x, 10, 1).SetAutoKill(false);
  Frames(4);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // kept: auto-kill is off
  t.Rewind();
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(t.IsPlaying());
  Frames(2);
  EXPECT_EQ(x, 0);
  t.Restart();
  Frames(2);
  EXPECT_FLOAT_EQ(x, 5);
}

// A float tween that has played a few frames of a loop takes most of its next frames on a short
// path; a change made between two of them must still count from the next frame on.
struct MidRunCase {
  const char* name;
  LoopType loopType;
  int loops;
  void (*change)(Tween&);
  int framesAfter;
  float value;  // x after those frames; the tween runs 0 -> 4 in 1 s, linear
  bool active;
};

TEST_F(TweenTest, AChangeMadeInTheMiddleOfALoopCountsFromTheNextFrame) {
  const MidRunCase cases[] = {
      {"pause", LoopType::Restart, -1, [](Tween& t) { t.Pause(); }, 3, 1, true},
      {"kill", LoopType::Restart, -1, [](Tween& t) { t.Kill(); }, 3, 1, false},
      {"complete ends on the loop's end value", LoopType::Restart, 3, [](Tween& t) { t.Complete(); }, 2, 4, false},
      {"fewer loops than already played", LoopType::Restart, -1, [](Tween& t) { t.SetLoops(1); }, 2, 4, false},
      {"a yoyo cut to its loop", LoopType::Yoyo, -1, [](Tween& t) { t.SetLoops(2, LoopType::Yoyo); }, 3, 0, false},
      {"a delay holds it, then it goes on", LoopType::Restart, -1, [](Tween& t) { t.SetDelay(0.5f); }, 3, 2, true},
      {"rewind", LoopType::Restart, -1, [](Tween& t) { t.Rewind(); }, 2, 0, true},
      {"restart", LoopType::Restart, -1, [](Tween& t) { t.Restart(); }, 2, 2, true},
      {"a new ease", LoopType::Restart, -1, [](Tween& t) { t.SetEase(Ease::InQuad); }, 1, 1, true},
  };
  for (const MidRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    x = 0;
    Tween t = FloatTo(x, 4, 1).SetLoops(c.loops, c.loopType);
    Frames(5);  // 1.25 s: a quarter into the second loop
    ASSERT_FLOAT_EQ(x, c.loopType == LoopType::Yoyo ? 3 : 1);
    c.change(t);
    Frames(c.framesAfter);
    EXPECT_FLOAT_EQ(x, c.value);
    EXPECT_EQ(t.IsActive(), c.active);
    t.Kill();
  }
}

// The pass keeps a running float tween's time in a record of its own; the handle, the value
// and a move to another update mode must all see the same time.
TEST_F(TweenTest, ElapsedAndValueAgreeThroughChangesMadeMidRun) {
  struct Case {
    const char* name;
    void (*change)(Tween&);
    void (*undo)(Tween&);
    int lostFrames;  // frames the change keeps the tween from moving
  };
  const Case cases[] = {
      {"no change", [](Tween&) {}, [](Tween&) {}, 0},
      {"unscaled and back", [](Tween& t) { t.SetUpdate(UpdateMode::Unscaled); },
       [](Tween& t) { t.SetUpdate(UpdateMode::Normal); }, 0},
      // The frame pass hands it to the physics lane one frame late, and back likewise.
      {"physics steps and back", [](Tween& t) { t.SetUpdate(UpdateMode::Physics); },
       [](Tween& t) { t.SetUpdate(UpdateMode::Normal); }, 1},
      {"paused for two frames", [](Tween& t) { t.Pause(); }, [](Tween& t) { t.Play(); }, 2},
      {"a callback and the same ease", [](Tween& t) { t.OnComplete([] {}); }, [](Tween& t) { t.SetEase(Ease::Linear); },
       0},
  };
  engine.GetTime().fixedDeltaTime = static_cast<float>(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x = 0;
    Tween t = FloatTo(x, 10, 10);
    Frames(3);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.75f);
    c.change(t);
    for (int frame = 0; frame < 4; ++frame) {
      if (frame == 2) c.undo(t);
      const float before = t.Elapsed();
      Frames(1);
      EXPECT_TRUE(t.Elapsed() == before || t.Elapsed() == before + static_cast<float>(kFrame)) << frame;
      EXPECT_NEAR(x, t.Elapsed(), 1e-5) << frame;
    }
    Frames(2);
    EXPECT_FLOAT_EQ(t.Elapsed(), static_cast<float>(kFrame * (9 - c.lostFrames)));
    EXPECT_NEAR(x, t.Elapsed(), 1e-5);
    t.Kill();
  }
}

// Tweens started by a setter in the middle of the pass grow the manager's lists under it.
TEST_F(TweenTest, TweensStartedFromASetterLeaveTheOthersOnTime) {
  constexpr int kPerCall = 16;
  std::vector<float> values(40, 0.0f);
  std::vector<float> spawned;
  spawned.reserve(8 * kPerCall);
  Tween spawner = Tween::To([] { return 0.0f; },
                            [&](float) {
                              for (int i = 0; i < kPerCall; ++i) {
                                spawned.push_back(0);
                                float* v = &spawned.back();
                                Tween::To([v] { return *v; }, [v](float f) { *v = f; }, 1.0f, 0.5f);
                              }
                            },
                            1.0f, 1.0f);
  for (float& v : values) FloatTo(v, 10, 1);
  Frames(3);
  for (float v : values) EXPECT_FLOAT_EQ(v, 7.5f);
  Frames(1);
  for (float v : values) EXPECT_EQ(v, 10);
  ASSERT_EQ(spawned.size(), 4u * kPerCall);
  // Made in frames 1 to 4; each first moves in the frame after it was made.
  const float expected[] = {1, 1, 0.75f, 0};
  for (std::size_t i = 0; i < spawned.size(); ++i) EXPECT_FLOAT_EQ(spawned[i], expected[i / kPerCall]) << i;
}

// The manager plays most frames of a plain float tween from its own records; a twin with an
// update callback has every frame played by the tween itself. Both must agree bit for bit in
// every frame: loop ends, yoyo turns, delays and clocks at durations no frame lands on.
TEST_F(TweenTest, APlainFloatTweenMatchesItsTwinPlayedByTheTweenItselfBitForBit) {
  struct Case {
    const char* name;
    Ease ease;
    float duration;
    int loops;
    LoopType loop;
    float delay;
    UpdateMode mode;
  };
  const Case cases[] = {
      {"endless yoyo", Ease::InOutSine, 0.37f, -1, LoopType::Yoyo, 0, UpdateMode::Normal},
      {"endless restart", Ease::OutQuad, 0.29f, -1, LoopType::Restart, 0, UpdateMode::Normal},
      {"three yoyo loops, delayed", Ease::OutBack, 0.53f, 3, LoopType::Yoyo, 0.11f, UpdateMode::Normal},
      {"incremental", Ease::Linear, 0.41f, 4, LoopType::Incremental, 0, UpdateMode::Normal},
      {"unscaled", Ease::InOutQuad, 0.31f, -1, LoopType::Yoyo, 0, UpdateMode::Unscaled},
      {"physics step", Ease::OutBounce, 0.23f, -1, LoopType::Yoyo, 0, UpdateMode::Physics},
      {"one shot", Ease::InSine, 1.7f, 1, LoopType::Restart, 0, UpdateMode::Normal},
  };
  Time::SetTimeScale(0.7f);
  engine.GetTime().fixedDeltaTime = 0.013f;
  constexpr int kTwins = 3;  // a few of each, so that both kinds run in stretches
  std::vector<float> plain(std::size(cases) * kTwins, 0.0f), twin(plain.size(), 0.0f);
  std::size_t k = 0;
  for (const Case& c : cases) {
    for (int n = 0; n < kTwins; ++n, ++k) {
      const float end = 3.0f + static_cast<float>(n) * 0.77f;
      auto make = [&](float& v) {
        return FloatTo(v, end, c.duration * (1.0f + 0.1f * static_cast<float>(n)))
            .SetEase(c.ease)
            .SetLoops(c.loops, c.loop)
            .SetDelay(c.delay)
            .SetUpdate(c.mode);
      };
      plain[k] = twin[k] = -1.3f;
      make(plain[k]);
      make(twin[k]).OnUpdate([] {});
    }
  }
  for (int frame = 0; frame < 240; ++frame) {
    engine.AdvanceFrames(1, 1.0 / 60.0);
    for (std::size_t i = 0; i < plain.size(); ++i)
      ASSERT_EQ(plain[i], twin[i]) << cases[i / kTwins].name << " #" << i % kTwins << ", frame " << frame;
  }
  Time::SetTimeScale(1);
}

// A small setter is kept in the manager's records and called from there; one that makes
// tweens grows the records under itself, and must still read its own captures afterwards.
TEST_F(TweenTest, ASetterThatMakesTweensMayMoveTheRecordsItIsCalledFrom) {
  std::vector<float> made;
  made.reserve(1024);
  int calls = 0;
  Tween maker = Tween::To([] { return 0.0f; },
                          [&made, &calls](float) {
                            for (int i = 0; i < 32; ++i) {
                              made.push_back(0);
                              float* v = &made.back();
                              Tween::To([v] { return *v; }, [v](float f) { *v = f; }, 1.0f, 100.0f);
                            }
                            ++calls;  // read through the capture after the records moved
                          },
                          1.0f, 2.0f)
                    .SetEase(Ease::Linear);
  Frames(8);
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(made.size(), 8u * 32);
  EXPECT_FALSE(maker.IsActive());
}

TEST_F(TweenTest, UpdateModesFollowTheirClocks) {
  float unscaled = 0, physics = 0;
  int physicsUpdates = 0;
  FloatTo(x, 10, 1);
  FloatTo(unscaled, 10, 1).SetUpdate(UpdateMode::Unscaled);
  Tween::To([&] { return physics; }, [&](float v) { physics = v; }, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateMode::Physics)
      .OnUpdate([&] { ++physicsUpdates; });
  engine.GetTime().fixedDeltaTime = 0.125f;
  Time::SetTimeScale(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(x, 1.25f);
  EXPECT_FLOAT_EQ(unscaled, 2.5f);
  EXPECT_FLOAT_EQ(physics, 1.25f);  // one fixed step of 0.125
  EXPECT_EQ(physicsUpdates, 1);
  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_FLOAT_EQ(x, 1.25f);
  EXPECT_FLOAT_EQ(unscaled, 7.5f);
  EXPECT_FLOAT_EQ(physics, 1.25f);
}

TEST_F(TweenTest, SequencePlacesItemsAndFollowsScaledOrUnscaledTime) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
    Time::SetTimeScale(1);
    x = y = 0;
    journal.clear();
    Tween s = Tween::Sequence();
    s.Append(FloatTo(x, 1, 1))
        .AppendInterval(0.5f)
        .AppendCallback([&] { journal.push_back("callback@" + std::to_string(Time::UnscaledTime())); })
        .Append(FloatTo(y, 1, 0.5f))
        .Join(FloatTo(x, 0, 0.5f))
        .InsertCallback(0, [&] { journal.push_back("at0"); })
        .SetUpdate(unscaled)
        .OnComplete([&] { journal.push_back("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Time::SetTimeScale(0);
    double t0 = Time::UnscaledTime();
    Frames(8);
    if (!unscaled) {
      EXPECT_EQ(journal, Journal{});
      EXPECT_EQ(x, 0);
      s.Kill();
      continue;
    }
    EXPECT_EQ(x, 0);  // joined tween brought it back
    EXPECT_EQ(y, 1);
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0], "at0");
    EXPECT_EQ(journal[1], "callback@" + std::to_string(t0 + 1.5));
    EXPECT_EQ(journal[2], "complete");
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(TweenTest, SequenceChildrenReadStartValuesWhenReachedAndKillWithCompleteFinishesAll) {
  Tween s = Tween::Sequence();
  std::vector<float> startsOfSecond;
  s.Append(FloatTo(x, 4, 1))
      .Append(FloatTo(x, 0, 1).OnStart([&] { startsOfSecond.push_back(x); }))
      .AppendCallback([&] { journal.push_back("end callback"); })
      .OnComplete([&] { journal.push_back("complete"); });
  Frames(5);  // 1.25 s
  EXPECT_EQ(startsOfSecond, std::vector<float>{4});
  EXPECT_FLOAT_EQ(x, 3);
  s.Kill(true);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(journal, (Journal{"end callback", "complete"}));
}

TEST_F(TweenTest, SequenceInsertPrependAndDelayShiftTheTimeline) {
  Tween s = Tween::Sequence();
  s.Insert(0.5f, FloatTo(x, 1, 0.5f))
      .Insert(0, FloatTo(y, 1, 0.25f).SetDelay(0.25f))  // a child's delay becomes its place
      .PrependInterval(0.5f)
      .SetDelay(0.25f);
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Frames(3);  // 0.5 s into the sequence
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  Frames(2);  // 1.0 s
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Frames(1);
  EXPECT_EQ(x, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CustomAndCurveEasesShapeTheProgress) {
  FloatTo(x, 10, 1).SetEase([](float t) { return t * t * t; });
  FloatTo(y, 10, 1).SetEase(AnimationCurve({{0, 0, 0, 0}, {2, 1, 0, 0}}));  // smooth step over its own span
  Frames(2);
  EXPECT_FLOAT_EQ(x, 1.25f);
  EXPECT_FLOAT_EQ(y, 5.0f);
  Frames(1);
  EXPECT_NEAR(y, 8.4375f, 1e-4f);
}

TEST_F(TweenTest, PausedSequenceWithoutAutoKillIsAwaitedByARoutine) {
  Tween s = Tween::Sequence();
  s.Pause();
  s.SetAutoKill(false);
  s.Append(FloatTo(x, 1, 0.5f)).AppendInterval(0.5f).Append(FloatTo(y, 1, 0.5f));
  auto waiter = [](Tween sequence, Journal& j) -> Routine {
    co_await sequence.AwaitCompletion();
    j.push_back("done@" + std::to_string(Time::GameTime()));
  };
  StartRoutine(nullptr, waiter(s, journal));
  Frames(4);
  EXPECT_EQ(x, 0);
  s.Play();  // at 1.0 s
  Frames(6);  // completes in the tween pass at 2.5 s
  EXPECT_EQ(journal, Journal{});
  Frames(1);  // the routine pass of the next frame sees it
  EXPECT_EQ(journal, (Journal{"done@" + std::to_string(2.75)}));
  EXPECT_TRUE(s.IsActive());
  EXPECT_TRUE(s.IsComplete());
  // A tween inside a sequence cannot be killed on its own.
  s.Rewind();
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(TweenTest, SequenceLoopsRestartOrPlayBackAndNestedSequencesFollowTheirParent) {
  struct Case {
    const char* name;
    LoopType type;
    std::vector<float> x;  // at 0.5, 1.0, 1.5 and 2.0 s
  };
  const std::vector<Case> cases = {
      {"restart", LoopType::Restart, {0.5f, 0, 0.5f, 1}},
      {"yoyo", LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    x = 0;
    journal.clear();
    Tween inner = Tween::Sequence();
    inner.Append(FloatTo(x, 1, 1));
    Tween outer = Tween::Sequence();
    outer.Append(inner)
        .InsertCallback(0.5f, [&] { journal.push_back("mid"); })
        .SetLoops(2, c.type)
        .OnStepComplete([&] { journal.push_back("step"); });
    std::vector<float> samples;
    for (int i = 0; i < 4; ++i) {
      Frames(2);
      samples.push_back(x);
    }
    EXPECT_EQ(samples, c.x);
    // The callback fires in both directions; a step ends each loop.
    EXPECT_EQ(journal, (Journal{"mid", "step", "mid", "step"}));
    EXPECT_FALSE(outer.IsActive());
  }
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
  auto& go = GameObject::Create("panel");
  int kills = 0;
  Tween t = FloatTo(x, 10, 2).SetLink(go).OnKill([&] { ++kills; });
  Tween untouched = FloatTo(y, 10, 2);
  Frames(1);
  Object::Destroy(go);
  Frames(1);  // still updated this frame; killed in the destruction pass
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(kills, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_TRUE(untouched.IsActive());

  auto& other = GameObject::Create("now");
  Tween u = FloatTo(y, 0, 1).SetLink(other);
  Object::DestroyNow(other);
  EXPECT_FALSE(u.IsActive());  // at once, before any tween pass
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensIncludingTheirOwn) {
  Tween a, b, c, self;
  c = FloatTo(y, 10, 4).OnKill([&] { journal.push_back("c killed"); });
  a = FloatTo(x, 1, 0.25f).OnComplete([&] {
    journal.push_back("a complete");
    a.Kill();  // already completing: harmless
    c.Kill();
    b = FloatTo(x, 5, 0.5f).OnComplete([&] { journal.push_back("b complete"); });
  });
  int selfUpdates = 0;
  self = Tween::To(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
    if (++selfUpdates == 2) self.Kill();
  });
  Frames(1);
  EXPECT_EQ(journal, (Journal{"a complete", "c killed"}));
  EXPECT_EQ(x, 1);  // b waits for the next frame
  Frames(2);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(journal.back(), "b complete");
  EXPECT_EQ(selfUpdates, 2);
  EXPECT_FALSE(self.IsActive());

  // Kill-all from inside a callback, without completing anything.
  FloatTo(x, 0, 1).OnComplete([&] { journal.push_back("never"); });
  FloatTo(y, 0, 1).OnUpdate([] { TweenManager::Current().KillAll(); });
  Frames(4);
  EXPECT_NE(journal.back(), "never");
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

// A plain value tween's running frames take a shorter path in the manager; its setter is the
// one callback there, and may still kill the tween, give it callbacks or throw.
TEST_F(TweenTest, ASetterMayKillItsTweenGiveItCallbacksOrThrowMidRun) {
  LogCapture capture(/*muteConsole=*/true);
  float killed = 0, given = 0, thrown = 0, other = 0;
  int killedSets = 0, givenSets = 0, updates = 0;
  Tween killer, giver;
  killer = Tween::To([&] { return killed; },
                     [&](float v) {
                       killed = v;
                       if (++killedSets == 2) killer.Kill();
                     },
                     10.0f, 1.0f)
               .SetEase(Ease::Linear);
  giver = Tween::To([&] { return given; },
                    [&](float v) {
                      given = v;
                      if (++givenSets == 2) giver.OnUpdate([&] { ++updates; });
                    },
                    10.0f, 1.0f)
              .SetEase(Ease::Linear);
  Tween thrower = Tween::To([&] { return thrown; },
                            [&](float v) {
                              if (v > 3) throw std::runtime_error("setter");
                              thrown = v;
                            },
                            10.0f, 1.0f)
                      .SetEase(Ease::Linear);
  Tween plain = FloatTo(other, 10, 1);
  Frames(2);
  EXPECT_FALSE(killer.IsActive());
  EXPECT_EQ(killed, 5);
  EXPECT_EQ(updates, 1);  // given in the setter, called in the same frame
  EXPECT_FALSE(thrower.IsActive());
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "setter"));
  EXPECT_EQ(thrown, 2.5f);
  Frames(2);
  EXPECT_EQ(killed, 5);
  EXPECT_EQ(killedSets, 2);
  EXPECT_EQ(thrown, 2.5f);
  EXPECT_EQ(given, 10);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(other, 10);
  EXPECT_FALSE(plain.IsActive());
}

TEST_F(TweenTest, KillByIdAndTargetAndDelayedCalls) {
  int target = 0;
  FloatTo(x, 1, 1).SetId("fade");
  FloatTo(y, 1, 1).SetTarget(&target);
  Tween keep = Tween::DelayedCall(0.5f, [&] { journal.push_back("late"); }, /*unscaled=*/true);
  Tween scaled = Tween::DelayedCall(0.25f, [&] { journal.push_back("scaled"); });
  auto& manager = TweenManager::Current();
  EXPECT_EQ(manager.KillById("fade"), 1);
  EXPECT_EQ(manager.KillByTarget(&target), 1);
  EXPECT_EQ(manager.KillById("fade"), 0);
  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_EQ(journal, (Journal{"late"}));
  EXPECT_FALSE(keep.IsActive());
  EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenTest, AnExceptionInACallbackIsLoggedAndOnlyThatTweenStops) {
  LogCapture capture(/*muteConsole=*/true);
  Tween bad = FloatTo(x, 1, 1).OnUpdate([] { throw std::runtime_error("boom"); });
  Tween good = FloatTo(y, 1, 1);
  Frames(4);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "boom"));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(y, 1);
}

}  // namespace
}  // namespace platform::tween
