#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/runtime/timer/timer_service.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "platform/engine/application.h"
#include "platform/core/clock.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace Kordel::Script::Services::Timer {
namespace {

namespace fs = std::filesystem;
using platform::DateTime;
using platform::TimeSpan;

struct Seen {
  bool active;
  long long seconds;
  bool operator==(const Seen&) const = default;
};

class TimerServiceTest : public ::testing::Test {
 protected:
  TimerServiceTest() { platform::Application::SetPersistentDataPath(dir.string()); }
  ~TimerServiceTest() override { fs::remove_all(dir); }

  // Wall clock and frames move together, as on a device.
  void Run(double seconds, double dt = 0.25) {
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      clock->AdvanceSeconds(dt);
      engine.Tick(dt);
    }
  }
  auto Record(ITimerService& service, const std::string& id) {
    return service.ObserveTimer(id).Subscribe([this](const TimerStatePtr& s) {
      seen.push_back({s->IsActive, static_cast<long long>(std::floor(s->TimeLeft.TotalSeconds()))});
    });
  }

  fs::path dir = fs::temp_directory_path() / ("timer_test_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::ScopedFakeClock clock{DateTime(2026, 3, 1, 12, 0, 0, platform::DateTimeKind::Utc)};
  platform::LogCapture capture{true};
  std::vector<Seen> seen;
  platform::Engine engine;
};

TEST_F(TimerServiceTest, ACountdownReportsEachWholeSecondThenOneInactiveStateAndStops) {
  TimerService service;
  service.AddTimer("map", TimeSpan::FromSeconds(5));
  clock->AdvanceSeconds(0.001);
  auto sub = Record(service, "map");
  Run(8);
  EXPECT_EQ(seen, (std::vector<Seen>{{true, 4}, {true, 3}, {true, 2}, {true, 1}, {true, 0}, {false, 0}}));
  EXPECT_FALSE(service.IsTimerActive("map"));
  EXPECT_EQ(service.GetTimeLeft("unknown"), TimeSpan::Zero());
}

TEST_F(TimerServiceTest, AClockSetBackNeverStretchesACountdownBeyondItsLength) {
  TimerService service;
  service.AddTimer("map", TimeSpan::FromSeconds(60));
  clock->SetUtcNow(clock->UtcNow().AddHours(-5));  // the device clock jumps back
  EXPECT_EQ(service.GetTimeLeft("map"), TimeSpan::FromSeconds(60));
  clock->SetZoneOffset(TimeSpan::FromHours(9));  // a zone change moves local time only
  EXPECT_EQ(service.GetTimeLeft("map"), TimeSpan::FromSeconds(60));
  service.RestoreTimer("old", clock->UtcNow().AddDays(-1), TimeSpan::FromSeconds(30));
  auto sub = Record(service, "old");
  Run(3);
  EXPECT_EQ(seen, (std::vector<Seen>{{false, 0}}));
}

// Its elapsed time never goes back: set back, a countdown goes on from where it stood.
TEST_F(TimerServiceTest, AClockSetBackADayNeitherFreezesNorStretchesTheCountdown) {
  TimerService service;
  service.AddTimer("map", TimeSpan::FromMinutes(50));
  auto sub = Record(service, "map");
  Run(10 * 60, 1);
  clock->SetUtcNow(clock->UtcNow().AddDays(-1));
  EXPECT_EQ(service.GetTimeLeft("map"), TimeSpan::FromMinutes(40));
  Run(40 * 60 - 1, 1);
  EXPECT_TRUE(service.IsTimerActive("map"));
  Run(2, 1);
  EXPECT_FALSE(service.IsTimerActive("map"));
  EXPECT_EQ(seen.back(), (Seen{false, 0}));
}

// A clock set forward ends a countdown; set right again, the countdown stays ended, also after a
// restart, so its reward cannot come twice.
TEST_F(TimerServiceTest, AnEndedTimerStaysEndedWhenTheClockIsSetRight) {
  {
    Data::AccountDataController account;
    account.Load();
    TimerServicePersistentDecorator timers(std::make_shared<TimerService>(), account);
    timers.AddTimer("lock", TimeSpan::FromMinutes(50));
    clock->SetUtcNow(clock->UtcNow().AddDays(1));
    EXPECT_FALSE(timers.IsTimerActive("lock"));
    clock->SetUtcNow(clock->UtcNow().AddDays(-1));
    EXPECT_FALSE(timers.IsTimerActive("lock"));
    EXPECT_EQ(timers.GetTimeLeft("lock"), TimeSpan::Zero());
    account.Save();
  }
  Data::AccountDataController account;
  account.Load();
  TimerServicePersistentDecorator timers(std::make_shared<TimerService>(), account);
  EXPECT_FALSE(timers.IsTimerActive("lock"));

  // The same with the clock set right while the game is closed.
  timers.AddTimer("gate", TimeSpan::FromMinutes(50));
  clock->SetUtcNow(clock->UtcNow().AddDays(1));
  EXPECT_FALSE(timers.IsTimerActive("gate"));
  account.Save();
  clock->SetUtcNow(clock->UtcNow().AddDays(-1));
  Data::AccountDataController reopened;
  reopened.Load();
  TimerServicePersistentDecorator again(std::make_shared<TimerService>(), reopened);
  EXPECT_FALSE(again.IsTimerActive("gate"));
  EXPECT_FALSE(again.IsTimerActive("lock"));
}

TEST_F(TimerServiceTest, ASavedTimerWithoutAValidEndIsDroppedWithALog) {
  Data::AccountDataController account;
  account.Load();
  account.PersistentTimers() = {
      {"past 9999", DateTime(9999, 12, 1, 0, 0, 0, platform::DateTimeKind::Utc), TimeSpan::FromDays(400)},
      {"negative", clock->UtcNow(), TimeSpan::FromSeconds(-5)},
      {"fine", clock->UtcNow(), TimeSpan::FromSeconds(90)},
  };
  std::unique_ptr<TimerServicePersistentDecorator> timers;
  ASSERT_NO_THROW(timers = std::make_unique<TimerServicePersistentDecorator>(std::make_shared<TimerService>(), account));
  ASSERT_EQ(account.PersistentTimers().size(), 1u);
  EXPECT_EQ(account.PersistentTimers()[0].Id, "fine");
  EXPECT_TRUE(timers->IsTimerActive("fine"));
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 2u);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Dropped the saved timer 'past 9999'"));
}

TEST_F(TimerServiceTest, TwoObserversShareOneTickAndRemovalEndsTheStreams) {
  TimerService service;
  service.AddTimer("t", TimeSpan::FromSeconds(100));
  int completed = 0;
  auto a = service.ObserveTimer("t").Subscribe([](auto) {}, [&] { ++completed; });
  auto b = service.ObserveTimer("t").Subscribe([](auto) {}, [&] { ++completed; });
  a.Dispose();
  Run(2);
  service.RemoveTimer("t");
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(service.IsTimerActive("t"));
}

TEST_F(TimerServiceTest, SavedCountdownSurvivesARestartAndEndsOnTime) {
  {
    Data::AccountDataController account;
    account.Load();
    TimerServicePersistentDecorator timers(std::make_shared<TimerService>(), account);
    timers.AddTimer("lock_3", TimeSpan::FromSeconds(120));
    clock->AdvanceSeconds(30);
    timers.AddTimer("lock_3", TimeSpan::FromSeconds(999));  // known: neither restarted nor rewritten
  }
  clock->AdvanceSeconds(60);  // the game was closed for a minute
  Data::AccountDataController account;
  account.Load();
  ASSERT_EQ(account.PersistentTimers().size(), 1u);
  EXPECT_EQ(account.PersistentTimers()[0].Duration, TimeSpan::FromSeconds(120));
  TimerServicePersistentDecorator timers(std::make_shared<TimerService>(), account);
  EXPECT_EQ(timers.GetTimeLeft("lock_3"), TimeSpan::FromSeconds(30));
  auto sub = Record(timers, "lock_3");
  Run(29.5);
  EXPECT_TRUE(timers.IsTimerActive("lock_3"));
  Run(1);
  EXPECT_FALSE(timers.IsTimerActive("lock_3"));
  EXPECT_EQ(seen.back(), (Seen{false, 0}));
  timers.RemoveTimer("lock_3");
  EXPECT_TRUE(account.PersistentTimers().empty());
}

TEST_F(TimerServiceTest, AddingATimerKnownOnlyFromObservingStartsIt) {
  TimerService service;
  auto sub = Record(service, "late");
  service.AddTimer("late", TimeSpan::FromSeconds(10));
  EXPECT_TRUE(service.IsTimerActive("late"));
}

class TweenTimerTest : public ::testing::Test {
 protected:
  std::vector<int> values;
  int ended = 0;
  platform::Engine engine;
  TweenTimer timer;

  void Subscribe() {
    timer.TimeChanged.Subscribe([this](int v) { values.push_back(v); }).AddTo(timer.TimerCompositeDisposable);
    timer.OnTimerEnded.Subscribe([this] { ++ended; }).AddTo(timer.TimerCompositeDisposable);
  }
};

TEST_F(TweenTimerTest, CountdownReportsEveryWholeSecondOnceAndEndsOnGameTime) {
  timer.StartTimer(3);
  Subscribe();
  engine.AdvanceSeconds(0.5, 0.05);
  EXPECT_EQ(values, (std::vector<int>{3}));
  platform::Time::SetTimeScale(0);
  engine.AdvanceSeconds(10, 0.05);
  EXPECT_EQ(values, (std::vector<int>{3}));
  platform::Time::SetTimeScale(1);
  engine.AdvanceSeconds(2.6, 0.05);
  EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(ended, 1);
}

TEST_F(TweenTimerTest, RestartStopsTheOldRunSoItNeverEndsTwice) {
  timer.StartTimer(2);
  Subscribe();
  engine.AdvanceSeconds(1, 0.05);
  int reloaded = 0;
  timer.OnTimerReloaded.Subscribe([&] { ++reloaded; }).AddTo(timer.TimerCompositeDisposable);
  timer.RestartTimer(2);  // tells the old subscribers, then drops them
  EXPECT_EQ(reloaded, 1);
  values.clear();
  Subscribe();
  timer.StartTimer(2);  // a second start while running: the first run goes too
  Subscribe();
  engine.AdvanceSeconds(5, 0.05);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(values, (std::vector<int>{2, 1}));
}

TEST_F(TweenTimerTest, FractionalRunCutsToWholeAndStopSendsNoEnd) {
  timer.StartTimer(4.0f);  // 4 down to 1 over 4 s: 3 at once, 2 after 1.33 s
  Subscribe();
  engine.AdvanceSeconds(1.5, 0.05);
  EXPECT_EQ(values, (std::vector<int>{3, 2}));
  timer.PauseTimer();
  engine.AdvanceSeconds(5, 0.05);
  EXPECT_EQ(values.size(), 2u);
  timer.ResumeTimer();
  timer.StopTimer();
  engine.AdvanceSeconds(5, 0.05);
  EXPECT_EQ(ended, 0);
}

TEST_F(TweenTimerTest, CountUpReportsOnceASecondFromTheStartValue) {
  timer.StartInfiniteTimer(59);
  Subscribe();
  engine.AdvanceSeconds(2.05, 0.05);
  EXPECT_EQ(values, (std::vector<int>{60, 61}));
  platform::Time::SetTimeScale(0);
  engine.AdvanceSeconds(3, 0.05);
  EXPECT_EQ(values, (std::vector<int>{60, 61}));
}

}  // namespace
}  // namespace Kordel::Script::Services::Timer
