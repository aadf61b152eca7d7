#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

namespace platform {
namespace {

TEST(FakeClock, TimePassingMovesAllClocksWhileWallClockJumpsLeaveMonotonicAlone) {
  FakeClock clock(DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc), TimeSpan(3, 0, 0));
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2024-05-01T12:00:00.0000000Z");
  EXPECT_EQ(clock.LocalNow().ToIsoString(), "2024-05-01T15:00:00.0000000+03:00");
  EXPECT_EQ(clock.MonotonicSeconds(), 0.0);

  clock.Advance(TimeSpan::FromSeconds(1.25));
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2024-05-01T12:00:01.2500000Z");
  EXPECT_EQ(clock.LocalNow().ToIsoString(), "2024-05-01T15:00:01.2500000+03:00");
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 1.25);

  clock.SetZoneOffset(TimeSpan(-2, 0, 0));
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2024-05-01T12:00:01.2500000Z");
  EXPECT_EQ(clock.LocalNow().ToIsoString(), "2024-05-01T10:00:01.2500000-02:00");

  clock.SetUtcNow(DateTime(2020, 1, 1, DateTimeKind::Utc));
  EXPECT_EQ(clock.UtcNow().Year(), 2020);
  EXPECT_EQ(clock.LocalNow().ToIsoString(), "2019-12-31T22:00:00.0000000-02:00");
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 1.25);

  clock.AdvanceSeconds(0.75);
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 2.0);
  EXPECT_THROW(clock.Advance(TimeSpan::FromSeconds(-1)), std::invalid_argument);
  EXPECT_THROW(clock.SetZoneOffset(TimeSpan(15, 0, 0)), std::out_of_range);
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 2.0);
}

TEST(FakeClock, LocalStartIsTakenBackToUniversal) {
  FakeClock clock(DateTime::MakeLocal(DateTime(2024, 5, 1, 9, 0, 0), TimeSpan(3, 0, 0)), TimeSpan(3, 0, 0));
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2024-05-01T06:00:00.0000000Z");
  EXPECT_EQ(clock.LocalNow().Hour(), 9);
}

TEST(Clock, ScopedFakeClocksNestAndPutThePreviousClockBack) {
  IClock* system = &Clock::Current();
  {
    ScopedFakeClock outer(DateTime(2024, 1, 1, DateTimeKind::Utc));
    EXPECT_EQ(&Clock::Current(), &outer.Fake());
    {
      ScopedFakeClock inner(DateTime(2030, 1, 1, DateTimeKind::Utc));
      EXPECT_EQ(Clock::Current().UtcNow().Year(), 2030);
      inner->Advance(TimeSpan::FromDays(1));
      EXPECT_EQ(Clock::Current().UtcNow().Day(), 2);
    }
    EXPECT_EQ(Clock::Current().UtcNow().Year(), 2024);
  }
  EXPECT_EQ(&Clock::Current(), system);
  Clock::Set(nullptr);
  EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
}

TEST(SystemClock, AgreesWithTheMachineClock) {
  SystemClock clock;
  DateTime utc = clock.UtcNow();
  DateTime local = clock.LocalNow();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_NEAR(static_cast<double>(utc.ToUnixTimeSeconds()), static_cast<double>(std::time(nullptr)), 5.0);
  EXPECT_LT((local.ToUniversalTime() - utc).Duration(), TimeSpan::FromSeconds(5));
  double a = clock.MonotonicSeconds();
  double b = clock.MonotonicSeconds();
  EXPECT_GE(a, 0.0);
  EXPECT_GE(b, a);
}

}  // namespace
}  // namespace platform
