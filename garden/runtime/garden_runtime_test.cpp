/*
 * Checks the garden's runtime pieces: event bus, promises, timer, operation lock, weighted pick
 * and scene loader. Tests that need routines share a fixture with an engine and a host object, and
 * game time moves when they call Seconds, so a check can sit just before or just after a wait
 * ends. Expected failures are read back from the captured log. The plain TEST cases need no
 * engine, since they check pure calculations.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_operation_lock.h"
#include "garden/runtime/garden_promise.h"
#include "garden/runtime/garden_random_utils.h"
#include "garden/runtime/garden_scene_loader.h"
#include "garden/runtime/garden_timer.h"
#include "garden/runtime/testing/test_garden_host.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace Torvel::MiniGame::Garden {
namespace {

using platform::Routine;

class GardenRuntimeTest : public ::testing::Test {
 protected:
  // The engine is declared before host, so it already exists when this initialiser creates the
  // host object.
  GardenRuntimeTest() : host(platform::GameObject::Create("Host").AddComponent<Testing::TestGardenHost>()) {}
  // Frames of 0.1 s, so seconds fall on frame ends.
  void Seconds(double seconds) { engine.AdvanceSeconds(seconds, 0.1); }

  platform::LogCapture capture{true};
  platform::Engine engine;
  Testing::TestGardenHost& host;
};

// --- bus

struct Planted : IGardenEvent {
  explicit Planted(int b = 0) : box(b) {}
  int box;
};
// Derives from Planted so the bus test can tell exact-type delivery from delivery to a base type's
// subscribers.
struct Harvested : Planted {};

TEST_F(GardenRuntimeTest, TheBusDeliversToTheExactTypeInSubscriptionOrder) {
  GardenEventBus bus;
  std::vector<std::string> heard;
  auto first = bus.Subscribe<Planted>([&](const Planted& e) { heard.push_back("first " + std::to_string(e.box)); });
  // The returned Disposable is dropped, yet the handler stays subscribed; just the first one is
  // kept, to be disposed of later.
  bus.Subscribe<Planted>([&](const Planted& e) { heard.push_back("second " + std::to_string(e.box)); });
  bus.Subscribe<IGardenEvent>([&](const IGardenEvent&) { heard.push_back("base"); });

  bus.Publish(Planted(3));
  bus.Publish(Harvested{});  // nobody listens to this type: its subject is made, nothing heard
  EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 3"}));
  // Subscribing made the subjects of Planted and IGardenEvent, and publishing Harvested made the
  // third.
  EXPECT_EQ(bus.SubjectCount(), 3u);

  first.Dispose();
  GardenEventBusUtils::Publish(Planted(4));  // the newest bus is the static one
  EXPECT_EQ(heard.back(), "second 4");

  bus.Subscribe<Harvested>([](const Harvested&) { throw std::runtime_error("handler"); });
  EXPECT_THROW(bus.Publish(Harvested{}), std::runtime_error);

  bus.Dispose();
  // Publishing after Dispose makes a fresh subject with no subscribers, so the last entry heard is
  // still the one for box 4.
  bus.Publish(Planted(5));
  EXPECT_EQ(heard.back(), "second 4");
}

TEST_F(GardenRuntimeTest, ABusGoneIsNoLongerTheStaticOne) {
  { GardenEventBus bus; }
  EXPECT_EQ(GardenEventBusUtils::Bus(), nullptr);
  GardenEventBusUtils::Publish(Planted{});
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "[Garden] No event bus"));
}

// --- promises

TEST_F(GardenRuntimeTest, PromisesSettleOnceAndKeepTheLastCallback) {
  GardenPromise<int, std::string> promise;
  std::vector<std::string> calls;
  promise.Then([&](const int& v) { calls.push_back("first " + std::to_string(v)); });
  // Replaces the first callback before the promise settles, so "first 7" is never recorded.
  promise.Then([&](const int& v) { calls.push_back("second " + std::to_string(v)); });
  promise.Resolve(7);
  promise.Resolve(8);
  promise.Reject("late");
  // The promise has already resolved, so the late Reject changed nothing and this callback is
  // stored without being called.
  promise.Catch([&](const std::string& e) { calls.push_back(e); });
  promise.Then([&](const int& v) { calls.push_back("late " + std::to_string(v)); });  // runs at once
  EXPECT_EQ(calls, (std::vector<std::string>{"second 7", "late 7"}));
  EXPECT_TRUE(promise.IsResolved());
  EXPECT_FALSE(promise.IsRejected());
}

TEST_F(GardenRuntimeTest, PromiseWorkRunsOnTheHost) {
  GardenPromiser promiser(host);

  // Settled before the first wait: settled before Start returns.
  auto now = promiser.Run([](std::function<void()> done) -> Routine {
    done();
    co_return;
  });
  EXPECT_TRUE(now->IsResolved());

  int seen = 0;
  auto later = promiser.Run<int>([](std::function<void(const int&)> give, std::function<void(const GardenError&)>) -> Routine {
    co_await platform::WaitForSeconds{1};
    give(42);
  });
  later->Then([&](const int& v) { seen = v; });
  Seconds(0.5);
  EXPECT_EQ(seen, 0);
  // Together with the 0.5 s before, 1.1 s have passed, which is beyond the 1 s wait.
  Seconds(0.6);
  EXPECT_EQ(seen, 42);

  // Released: the work stops and never settles.
  auto stopped = promiser.Run<GardenVoid, GardenVoid>(
      [](std::function<void(const GardenVoid&)> done, std::function<void(const GardenVoid&)>) -> Routine {
        co_await platform::WaitForSeconds{1};
        done(GardenVoid::Default);
      });
  promiser.Release(stopped);
  // Runs well past the 1 s wait, so work that had survived Release would have resolved the promise
  // by now.
  Seconds(2);
  EXPECT_FALSE(stopped->IsResolved());
  EXPECT_EQ(promiser.RunningCount(), 0u);
}

// A throw would otherwise leave the promise pending for ever (and the garden's loading screen up).
TEST_F(GardenRuntimeTest, AThrowInsideTheWorkRejectsThePromise) {
  GardenPromiser promiser(host);
  std::string caught;
  auto failing = promiser.Run([](std::function<void()>) -> Routine {
    // Waiting a frame puts the throw after Run has returned, so Catch is in place before the
    // rejection. The second case below throws in its first step, and there Catch finds the promise
    // already rejected and calls back at once.
    co_await platform::NextFrame{};
    throw std::runtime_error("bad save");
  });
  failing->Catch([&](const GardenError& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& error) {
      caught = error.what();
    }
  });
  Seconds(0.2);
  EXPECT_EQ(caught, "bad save");
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Exception, "bad save"));

  // A reject type that cannot hold the error is rejected with its empty value.
  bool rejected = false;
  auto flow = promiser.Run<GardenVoid, GardenVoid>(
      [](std::function<void(const GardenVoid&)>, std::function<void(const GardenVoid&)>) -> Routine {
        throw std::runtime_error("at once");
        // Never reached, but it makes the lambda a coroutine, so the throw comes from the routine
        // and not from the call that creates it.
        co_return;
      });
  flow->Catch([&](const GardenVoid&) { rejected = true; });
  EXPECT_TRUE(rejected);
}

// --- timer

struct TimerLog {
  // Both handlers write through this, so a log must stay where it was built while the timer can
  // still publish.
  explicit TimerLog(GardenTimer& timer) {
    timer.OnTick().Subscribe([this](int t) { ticks.push_back(t); });
    timer.OnEnd().Subscribe([this](platform::reactive::Unit) { ++ends; });
  }
  std::vector<int> ticks;
  int ends = 0;
};

TEST_F(GardenRuntimeTest, TheTimerTakesItsFirstIntervalAtTheStart) {
  GardenTimer timer(host);
  TimerLog log(timer);
  timer.Initialize(3, 1);
  timer.Start();
  EXPECT_EQ(log.ticks, (std::vector<int>{3, 2}));
  // The extra 0.05 s puts the check past the whole second instead of right on it.
  Seconds(1.05);
  EXPECT_EQ(log.ticks, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(log.ends, 0);
  Seconds(1);
  EXPECT_EQ(log.ticks, (std::vector<int>{3, 2, 1, 0}));
  // The end comes about 2 s after Start, not 3, because the first interval was taken at once.
  EXPECT_EQ(log.ends, 1);
  EXPECT_EQ(timer.GetState(), GardenTimer::State::None);
  EXPECT_FALSE(timer.IsTicking());
}

TEST_F(GardenRuntimeTest, TheTimerStates) {
  using State = GardenTimer::State;
  GardenTimer timer(host);
  TimerLog log(timer);
  timer.Initialize(10, 1);
  timer.Start();  // 9 left
  timer.Pause();
  Seconds(3.05);
  EXPECT_EQ(timer.GetCurrentTime(), 9);  // paused: the time holds
  timer.Start();                          // only from None
  EXPECT_EQ(timer.GetState(), State::Pause);
  timer.ForceStart();  // goes on from the remaining time, first step at once
  EXPECT_EQ(timer.GetState(), State::Working);
  EXPECT_EQ(timer.GetCurrentTime(), 8);

  // A paused timer that is then stopped and resumed ticks again.
  timer.Pause();
  timer.Stop();
  timer.Pause();
  timer.Resume();
  EXPECT_EQ(timer.GetState(), State::Working);
  EXPECT_TRUE(timer.IsTicking());
  // Resume takes a step at once as well: 8 was left at the pause, so 7 is left now.
  EXPECT_EQ(timer.GetCurrentTime(), 7);
  Seconds(1.05);
  EXPECT_EQ(timer.GetCurrentTime(), 6);

  // SetTime keeps a working timer working and leaves a paused one stopped.
  timer.SetTime(5);
  EXPECT_EQ(timer.GetState(), State::Working);
  // Setting 5 on a working timer restarts it, and the immediate first step leaves 4. The paused
  // timer below takes no step and keeps the full 20.
  EXPECT_EQ(timer.GetCurrentTime(), 4);
  timer.Pause();
  timer.SetTime(20);
  EXPECT_EQ(timer.GetState(), State::None);
  EXPECT_EQ(timer.GetCurrentTime(), 20);
  EXPECT_FALSE(timer.IsTicking());

  // RemoveTime past zero publishes 0; the end comes with the next step.
  timer.ForceStart();
  // ForceStart has taken its own step from 20, so the log is emptied to leave just what RemoveTime
  // publishes.
  log.ticks.clear();
  timer.RemoveTime(50);
  EXPECT_EQ(log.ticks, std::vector<int>{0});
  EXPECT_EQ(log.ends, 0);
  Seconds(1.05);
  EXPECT_EQ(log.ends, 1);
  timer.AddTime(2.5f);
  // The timer had run down to 0; the 2.5 added is published as the whole number 3, and adding time
  // does not start it.
  EXPECT_EQ(log.ticks.back(), 3);
  EXPECT_EQ(timer.GetState(), State::None);
}

TEST_F(GardenRuntimeTest, TheTimerRefusesIntervalsThatNeverEndAndStandsStillAtTimeScaleZero) {
  GardenTimer timer(host);
  EXPECT_THROW(timer.Initialize(3, 0), std::invalid_argument);
  EXPECT_THROW(timer.SetInterval(-1), std::invalid_argument);
  timer.ForceStart();  // no interval yet: refused
  EXPECT_EQ(timer.GetState(), GardenTimer::State::None);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "without an interval"));

  timer.Initialize(3, 1);
  bool finished = false;
  timer.Start();
  // Held in a named variable because a coroutine lambda reads its captures from the closure
  // object, which must outlive the routine.
  std::function<Routine()> wait = [&]() -> Routine {
    Routine waiting = timer.WaitUntilFinished();
    co_await waiting;
    finished = true;
  };
  host.StartRoutine(wait());
  platform::Time::SetTimeScale(0);
  Seconds(5);
  // Start took 3 down to 2, and five seconds at scale zero take nothing more.
  EXPECT_EQ(timer.GetCurrentTime(), 2);
  platform::Time::SetTimeScale(1);
  Seconds(2.1);
  EXPECT_TRUE(finished);
}

TEST(GardenTimerFormatTest, FormatsMinutesOrHours) {
  struct Case {
    float seconds;
    bool hhmmss;
    const char* text;
  };
  // A part second rounds up, so 59.2 shows as a full minute. From 3600 the hours appear even
  // without the flag, and they do not wrap at a day: 90061 is 25 hours, 1 minute and 1 second.
  for (const Case& c : {Case{59.2f, false, "01:00"}, Case{3599, false, "59:59"}, Case{3600, false, "01:00:00"},
                        Case{5, true, "00:00:05"}, Case{0, false, "00:00"}, Case{90061, false, "25:01:01"}})
    EXPECT_EQ(GardenTimer::FormatTime(c.seconds, c.hhmmss), c.text) << c.seconds;
}

// --- operation lock

TEST_F(GardenRuntimeTest, TheLockRunsOneOperationAtATime) {
  GardenOperationLock lock(host);
  int done = 0;
  auto work = [&done]() -> Routine {
    co_await platform::WaitForSeconds{1};
    ++done;
  };
  lock.Run(work());
  EXPECT_TRUE(lock.IsRunning());
  lock.Run(work());  // ignored
  // Long enough for both operations to finish had they run side by side, so a count of 1 shows the
  // second was dropped.
  Seconds(1.5);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(lock.IsRunning());

  lock.Run(work());
  lock.Break();  // stops the nested routine too
  EXPECT_FALSE(lock.IsRunning());
  Seconds(2);
  EXPECT_EQ(done, 1);

  lock.Lock();
  EXPECT_TRUE(lock.IsRunning());
  // Lock set the flag without a routine; unless it is freed here, the Run below would be ignored.
  lock.Break();

  // A failing operation frees the lock.
  lock.Run([]() -> Routine {
    // The wait makes the failure happen in a later frame, inside the lock's wrapper, which logs it
    // and clears the flag.
    co_await platform::NextFrame{};
    throw std::runtime_error("broken building");
  }());
  Seconds(0.3);
  EXPECT_FALSE(lock.IsRunning());
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Exception, "broken building"));
}

// --- weighted pick

struct Outcome final : IGardenWeighted {
  Outcome(std::string n, float c) : name(std::move(n)), chance(c) {}
  float Chance() const override { return chance; }
  std::string name;
  float chance;
};

TEST(GardenRandomUtilsTest, PicksByWeightAndSkipsItemsWithoutAChance) {
  std::vector<Outcome> items{{"first", 1}, {"never", 0}, {"third", 3}};
  // Leaves out the zero-chance item by hand, as GetRandomByChance does before it calls PickBelow.
  std::vector<const Outcome*> kept{&items[0], &items[2]};
  struct Case {
    float draw;
    const char* name;
  };
  // The running sums are 1 and 4, and an item is taken when its sum is strictly above the draw. So
  // 0.99 gives "first" while 1 already gives "third"; a draw of 4 is above no sum and falls back
  // to the last item.
  for (const Case& c : {Case{0, "first"}, Case{0.99f, "first"}, Case{1, "third"}, Case{3.9f, "third"},
                        Case{4, "third"}})
    EXPECT_EQ(GardenRandomUtils::PickBelow(kept, c.draw)->name, c.name) << c.draw;

  // A fixed seed makes the 50 draws below the same on each run.
  platform::Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_NE(GardenRandomUtils::GetRandomByChance(items)->name, "never");

  std::vector<Outcome> none{{"zero", 0}, {"negative", -1}};
  EXPECT_EQ(GardenRandomUtils::GetRandomByChance(none), nullptr);
  EXPECT_EQ(GardenRandomUtils::GetRandomByChance(std::vector<Outcome>{}), nullptr);
  // Shared pointers are dereferenced by the picker, which returns a raw pointer to an item the
  // vector still owns.
  std::vector<std::shared_ptr<Outcome>> shared{std::make_shared<Outcome>("only", 2)};
  EXPECT_EQ(GardenRandomUtils::GetRandomByChance(shared)->name, "only");
}

// --- extra scene

TEST_F(GardenRuntimeTest, TheSceneLoaderLoadsFindsAndUnloadsOneScene) {
  platform::testing::RegisterContentTestTypes();
  platform::testing::TempContent content;
  // The Probe sits on a child of the root object, so finding it takes a search below the top
  // level.
  content.Write("Scenes/ItemRendering", R"({"objects": [{"name": "Root", "children": [
      {"name": "Context", "components": [{"type": "Probe", "fields": {"label": "context"}}]}]}]})");
  GardenSceneLoader loader;
  EXPECT_EQ(loader.FindFirstObjectByType<platform::testing::Probe>(), nullptr);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Scene not loaded"));

  auto load = host.StartRoutine(loader.LoadAsync("ItemRendering", platform::LoadSceneMode::Additive));
  // No frame has run since the load began, so the loader must tell a scene still loading from one
  // never requested, each with its own warning.
  EXPECT_EQ(loader.FindFirstObjectByType<platform::testing::Probe>(), nullptr);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Scene is not loaded yet"));
  Seconds(0.5);
  EXPECT_FALSE(load.IsRunning());
  auto* found = loader.FindFirstObjectByType<platform::testing::Probe>();
  // An ASSERT, since the next check reads through the pointer.
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->label, "context");

  auto unload = host.StartRoutine(loader.UnloadAsync());
  Seconds(0.5);
  EXPECT_FALSE(unload.IsRunning());
  EXPECT_EQ(engine.FindScene("ItemRendering"), nullptr);

  // A scene with no content ends in a logged error, and the test goes on normally.
  host.StartRoutine(loader.LoadAsync("Missing", platform::LoadSceneMode::Additive));
  Seconds(0.5);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Failed to load scene Missing"));
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
