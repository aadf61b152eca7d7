#include "platform/engine/routine.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/engine/routine_scheduler.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

class RoutineTest : public ::testing::Test {
 protected:
  Component& Host(const char* name = "host") { return GameObject::Create(name).AddComponent<Behaviour>(); }
  Journal journal;
  Engine engine;
};

Routine Waits(Journal& j, double game, double real) {
  j.push_back("begin");
  co_await WaitForSeconds{game};
  j.push_back("game");
  co_await WaitForSecondsRealtime{real};
  j.push_back("real");
}

TEST_F(RoutineTest, FirstSegmentRunsAtOnceAndTimedWaitsFollowTheirClocks) {
  Component& host = Host();
  auto handle = host.StartRoutine(Waits(journal, 0.5, 0.5));
  EXPECT_EQ(journal, (Journal{"begin"}));
  Time::SetTimeScale(0);
  engine.AdvanceFrames(120, 0.01);  // game time stands still
  EXPECT_EQ(journal, (Journal{"begin"}));
  Time::SetTimeScale(1);
  engine.AdvanceFrames(49, 0.01);
  EXPECT_EQ(journal.size(), 1u);
  engine.Tick(0.01);  // game time reaches 0.5 in this frame's routine pass
  EXPECT_EQ(journal, (Journal{"begin", "game"}));
  Time::SetTimeScale(0);  // real-time waits go on
  engine.AdvanceFrames(50, 0.01);
  EXPECT_EQ(journal, (Journal{"begin", "game", "real"}));
  EXPECT_FALSE(handle.IsRunning());
}

Routine FrameSteps(Journal& j) {
  j.push_back("0");
  co_await NextFrame{};
  j.push_back("1");
  co_await WaitUntil{[] { return true; }};  // still waits one frame
  j.push_back("2");
  co_await EndOfFrame{};
  j.push_back("3");
}

TEST_F(RoutineTest, FrameWaitsResumeInLaterFrames) {
  Host().StartRoutine(FrameSteps(journal));
  EXPECT_EQ(journal, (Journal{"0"}));
  engine.Tick(0.01);
  EXPECT_EQ(journal, (Journal{"0", "1"}));
  engine.Tick(0.01);
  EXPECT_EQ(journal, (Journal{"0", "1", "2", "3"}));
}

WaitUntil Ready(std::shared_ptr<int> count) {
  return WaitUntil{[count] { return *count > 0; }};
}

// The two forms routine.h allows for awaiters holding owners; each owner is released once.
Routine OwningWaits(std::shared_ptr<int> count, Journal& j) {
  for (int i = 0; i < 3; ++i) {
    WaitUntil named{[count] { return *count > 0; }};
    co_await named;
    co_await Ready(count);
  }
  j.push_back("done");
}

TEST_F(RoutineTest, NamedAndReturnedAwaitersReleaseTheirCapturesOnce) {
  auto count = std::make_shared<int>(1);
  Host().StartRoutine(OwningWaits(count, journal));
  engine.AdvanceFrames(8, 0.01);
  EXPECT_EQ(journal, (Journal{"done"}));
  EXPECT_EQ(count.use_count(), 1);
}

Routine Child(Journal& j, bool fail) {
  j.push_back("child begin");
  co_await NextFrame{};
  if (fail) throw std::runtime_error("child failed");
  j.push_back("child end");
}

Routine Parent(Journal& j, bool fail) {
  try {
    co_await Child(j, fail);
    j.push_back("parent after child");
  } catch (const std::exception& e) {
    j.push_back(std::string("caught ") + e.what());
  }
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentAndRethrowsThere) {
  Host().StartRoutine(Parent(journal, false));
  Host("b").StartRoutine(Parent(journal, true));
  engine.Tick(0.01);
  EXPECT_EQ(journal, (Journal{"child begin", "child begin", "child end", "parent after child", "caught child failed"}));
}

Routine Forever(int& ticks) {
  while (true) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, RoutinesStopWithHostDeactivationOrDestructionButNotDisabling) {
  int a = 0, b = 0, c = 0;
  auto& hostA = Host("a");
  auto& hostB = Host("b");
  auto& hostC = static_cast<Behaviour&>(Host("c"));
  hostA.StartRoutine(Forever(a));
  hostB.StartRoutine(Forever(b));
  hostC.StartRoutine(Forever(c));
  engine.Tick(0.01);
  hostA.GetGameObject().SetActive(false);
  Object::Destroy(hostB.GetGameObject());
  hostC.SetEnabled(false);
  engine.AdvanceFrames(3, 0.01);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);  // the destroy pass ends it at the end of the frame it was marked in
  EXPECT_EQ(c, 5);
  hostA.GetGameObject().SetActive(true);  // reactivation does not restart it
  engine.Tick(0.01);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(engine.Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextSuspension) {
  RoutineHandle handle;
  int steps = 0;
  auto body = [&]() -> Routine {
    ++steps;
    handle.Stop();
    ++steps;  // the current step finishes
    co_await NextFrame{};
    ++steps;
  };
  handle = Host().StartRoutine(body());
  // The handle was assigned after the first segment; stop it from a second one.
  RoutineHandle second;
  auto selfStopping = [&]() -> Routine {
    co_await NextFrame{};
    second.Stop();
    ++steps;
    co_await NextFrame{};
    steps += 100;
  };
  second = Host("b").StartRoutine(selfStopping());
  engine.AdvanceFrames(3, 0.01);
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(second.IsRunning());
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildAndAStoppedChildLetsTheParentGoOn) {
  int childTicks = 0;
  bool parentDone = false;
  auto parent = [&]() -> Routine {
    co_await Forever(childTicks);
    parentDone = true;
  };
  auto handle = Host().StartRoutine(parent());
  engine.Tick(0.01);
  handle.Stop();
  engine.AdvanceFrames(2, 0.01);
  EXPECT_EQ(childTicks, 2);
  EXPECT_FALSE(parentDone);
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, UnawaitedExceptionIsLoggedWithTheHost) {
  LogCapture capture(true);
  auto failing = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken");
  };
  GameObject::Create("Runner").AddComponent<Behaviour>().StartRoutine(failing());
  engine.AdvanceFrames(2, 0.01);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Routine of Behaviour (Runner): broken"));
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsRunOnGameTimeAndCancel) {
  auto& host = Host();
  int later = 0, repeated = 0;
  host.CallLater([&] { ++later; }, 0.1f);
  host.CallRepeating([&] { ++repeated; }, 0.0f, 0.1f);
  EXPECT_EQ(repeated, 1);  // a first delay of 0 calls at once
  engine.AdvanceFrames(30, 0.01);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(repeated, 3);
  host.CancelCalls();
  engine.AdvanceFrames(30, 0.01);
  EXPECT_EQ(repeated, 3);
}

// The fixed-step and end-of-frame passes skip their walk while nobody waits there; a routine
// that starts waiting during the pass itself is still resumed by the next one, not this one.
class FixedStarter : public Behaviour {
 public:
  Journal* journal = nullptr;
  bool started = false;
  void FixedUpdate() override {
    if (started) return;
    started = true;
    StartRoutine(Steps());
  }
  Routine Steps() {
    journal->push_back("fixed " + std::to_string(Time::FrameCount()));
    co_await WaitForFixedUpdate{};
    journal->push_back("after fixed " + std::to_string(Time::FrameCount()));
    co_await EndOfFrame{};
    journal->push_back("end " + std::to_string(Time::FrameCount()));
    co_await EndOfFrame{};
    journal->push_back("end " + std::to_string(Time::FrameCount()));
    co_await WaitForFixedUpdate{};
    journal->push_back("after fixed " + std::to_string(Time::FrameCount()));
  }
};

TEST_F(RoutineTest, WaitsBegunInsideTheFixedAndEndOfFramePassesResumeInTheNextOne) {
  GameObject::Create("host").AddComponent<FixedStarter>().journal = &journal;
  engine.Tick(0.02);  // one fixed step: FixedUpdate starts it, the step's own resumption goes on
  engine.Tick(0.01);  // no fixed step in this frame
  engine.Tick(0.01);
  EXPECT_EQ(journal, (Journal{"fixed 1", "after fixed 1", "end 1", "end 2", "after fixed 3"}));
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// Hooks that stop routines while their objects are torn down: of themselves, of a neighbour
// torn down later in the same pass, and a parent whose child runs on another object.
class Stopper : public Behaviour {
 public:
  RoutineHandle* other = nullptr;
  bool stopSelf = false;
  void OnDisable() override {
    if (stopSelf) StopAllRoutines();
  }
  void OnDestroy() override {
    if (other) other->Stop();
  }
};

TEST_F(RoutineTest, RoutinesStoppedByTeardownHooksEndOnceAndLeaveTheRestRunning) {
  int a = 0, b = 0, kept = 0;
  auto& first = GameObject::Create("first").AddComponent<Stopper>();
  auto& second = GameObject::Create("second").AddComponent<Stopper>();
  auto& survivor = GameObject::Create("survivor").AddComponent<Stopper>();
  first.stopSelf = true;
  first.StartRoutine(Forever(a));
  RoutineHandle secondRoutine = second.StartRoutine(Forever(b));
  RoutineHandle survivorRoutine = survivor.StartRoutine(Forever(kept));
  first.other = &secondRoutine;  // stopped before its own host's teardown reaches it
  engine.Tick(0.01);
  Object::Destroy(first.GetGameObject());
  Object::Destroy(second.GetGameObject());
  engine.AdvanceFrames(3, 0.01);
  EXPECT_EQ(a, 3);  // both ran in the frame they were marked in
  EXPECT_EQ(b, 3);
  EXPECT_EQ(kept, 5);
  EXPECT_FALSE(secondRoutine.IsRunning());
  EXPECT_TRUE(survivorRoutine.IsRunning());
  EXPECT_EQ(engine.Routines().RunningCount(), 1u);
  // A host destroyed while its routine waits on a child: both go, once.
  int childTicks = 0;
  auto parent = [&]() -> Routine { co_await Forever(childTicks); };
  survivor.StartRoutine(parent());
  engine.Tick(0.01);
  Object::Destroy(survivor.GetGameObject());
  engine.AdvanceFrames(2, 0.01);
  EXPECT_EQ(childTicks, 3);
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace platform
