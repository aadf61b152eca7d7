#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

TEST(DateTime, CalendarFieldsMatchKnownTicks) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    std::int64_t ticks;
    DayOfWeek weekday;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday},
      {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, DayOfWeek::Thursday},
      {2000, 2, 29, 23, 59, 59, 0, 630874655990000000, DayOfWeek::Tuesday},
      {2024, 5, 1, 12, 0, 4, 500, 638501616045000000, DayOfWeek::Wednesday},
      {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9999, DayOfWeek::Friday},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, DateTimeKind::Utc);
    EXPECT_EQ(t.Ticks(), c.ticks);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.Millisecond(), c.ms);
    EXPECT_EQ(t.DayOfWeek(), c.weekday);
  }
}

TEST(DateTime, EveryDayDecomposesBackToItsTicks) {
  // Walks the whole range so that the ends of 4-, 100- and 400-year cycles are all crossed.
  std::int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
  int previousDay = 0;
  for (std::int64_t n = 0; n <= lastDay; ++n) {
    DateTime t(n * TimeSpan::TicksPerDay);
    int y = t.Year(), m = t.Month(), d = t.Day();
    ASSERT_EQ(DateTime(y, m, d).Ticks(), t.Ticks()) << y << "-" << m << "-" << d;
    ASSERT_TRUE(d == previousDay + 1 || d == 1) << y << "-" << m << "-" << d;
    previousDay = d;
  }
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
  struct Case {
    int y, mo, d;
    bool valid;
  };
  const std::vector<Case> cases = {{2024, 2, 29, true}, {2023, 2, 29, false}, {1900, 2, 29, false},
                                   {2000, 2, 29, true}, {2024, 4, 31, false}, {2024, 13, 1, false},
                                   {0, 1, 1, false},    {10000, 1, 1, false}, {2024, 1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
    if (c.valid) {
      EXPECT_NO_THROW(DateTime(c.y, c.mo, c.d));
    } else {
      EXPECT_THROW(DateTime(c.y, c.mo, c.d), std::out_of_range);
    }
  }
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
}

TEST(DateTime, ArithmeticKeepsKindAndOffsetAndStopsAtTheRangeEnds) {
  DateTime local = DateTime::MakeLocal(DateTime(2024, 1, 31, 22, 30, 0), TimeSpan(3, 0, 0));
  DateTime later = local.AddHours(2).AddMinutes(15).AddSeconds(30.5);
  EXPECT_EQ(later.Kind(), DateTimeKind::Local);
  EXPECT_EQ(later.ZoneOffset(), TimeSpan(3, 0, 0));
  EXPECT_EQ(later.ToIsoString(), "2024-02-01T00:45:30.5000000+03:00");
  EXPECT_DOUBLE_EQ((later - local).TotalSeconds(), 8130.5);
  EXPECT_EQ(local.AddMonths(1).Day(), 29);  // clipped to February of a leap year
  EXPECT_EQ(local.AddDays(-31).ToIsoString(), "2023-12-31T22:30:00.0000000+03:00");
  EXPECT_EQ(local.AtTimeOfDay(9, 5, 7).ToIsoString(), "2024-01-31T09:05:07.0000000+03:00");
  EXPECT_EQ(local.Date().TimeOfDay(), TimeSpan::Zero());
  EXPECT_LT(local, later);
  EXPECT_EQ(local + (later - local), later);

  EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
  EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddYears(1), std::out_of_range);
  EXPECT_NO_THROW(DateTime::MaxValue() - TimeSpan::FromDays(1));
}

TEST(DateTime, ZoneAndUnixConversions) {
  DateTime utc(2024, 5, 1, 1, 0, 0, DateTimeKind::Utc);
  DateTime moscow = utc.ToLocalTime(TimeSpan(3, 0, 0));
  EXPECT_EQ(moscow.Kind(), DateTimeKind::Local);
  EXPECT_EQ(moscow.Hour(), 4);
  DateTime newYork = moscow.ToLocalTime(TimeSpan(-4, 0, 0));
  EXPECT_EQ(newYork.ToIsoString(), "2024-04-30T21:00:00.0000000-04:00");
  EXPECT_EQ(newYork.ToUniversalTime().ToIsoString(), "2024-05-01T01:00:00.0000000Z");
  EXPECT_EQ(moscow.ToUnixTimeSeconds(), utc.ToUnixTimeSeconds());
  EXPECT_EQ(utc.ToUnixTimeSeconds(), 1714525200);
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(1714525200), utc);
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1714525200123).Millisecond(), 123);
  // Before the epoch the whole units floor.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
  EXPECT_EQ(DateTime::UnixEpoch().AddTicks(-1).ToUnixTimeMilliseconds(), -1);
}

TEST(DateTime, IsoTextRoundTripsWithKind) {
  struct Case {
    DateTime value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {DateTime(2024, 5, 1, 12, 0, 4, 500, DateTimeKind::Utc), "2024-05-01T12:00:04.5000000Z"},
      {DateTime::MakeLocal(DateTime(2024, 5, 1, 12, 0, 4, 500), TimeSpan(3, 0, 0)),
       "2024-05-01T12:00:04.5000000+03:00"},
      {DateTime::MakeLocal(DateTime(2024, 5, 1), TimeSpan(0, -5, -30, 0)), "2024-05-01T00:00:00.0000000-05:30"},
      {DateTime::MakeLocal(DateTime(2024, 5, 1), TimeSpan::Zero()), "2024-05-01T00:00:00.0000000+00:00"},
      {DateTime(638501616045000001), "2024-05-01T12:00:04.5000001"},
      {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    std::optional<DateTime> back = DateTime::ParseIso(c.text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), c.value.Ticks());
    EXPECT_EQ(back->Kind(), c.value.Kind());
    EXPECT_EQ(back->ZoneOffset(), c.value.ZoneOffset());
  }
}

TEST(DateTime, IsoParsingAcceptsShortFormsAndRejectsBrokenOnes) {
  struct Good {
    const char* text;
    const char* normalised;
  };
  const std::vector<Good> good = {
      {"2024-05-01T12:00:04Z", "2024-05-01T12:00:04.0000000Z"},
      {"2024-05-01T12:00:04.5Z", "2024-05-01T12:00:04.5000000Z"},
      {"2024-05-01T12:00:04.123+0130", "2024-05-01T12:00:04.1230000+01:30"},
      {"2024-05-01T12:00", "2024-05-01T12:00:00.0000000"},
      {"2024-05-01", "2024-05-01T00:00:00.0000000"},
      {" 2024-05-01 12:00:04z ", "2024-05-01T12:00:04.0000000Z"},
  };
  for (const Good& g : good) {
    SCOPED_TRACE(g.text);
    std::optional<DateTime> v = DateTime::ParseIso(g.text);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ToIsoString(), g.normalised);
  }
  for (const char* bad : {"", "2024-5-01", "2024-02-30T00:00:00Z", "2024-05-01T24:00:00Z", "2024-05-01T12:60:00",
                          "2024-05-01T12:00:04.12345678Z", "2024-05-01T12:00:04.Z", "2024-05-01T12:00:04+15:00",
                          "2024-05-01T12:00:04Zjunk", "2024-05-01T12:00:04+03:7", "0000-01-01"}) {
    EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
  }
}

TEST(DateTime, InvariantTextForLogs) {
  EXPECT_EQ(DateTime(2024, 5, 1, 7, 3, 4, 999).ToInvariantString(), "05/01/2024 07:03:04");
  EXPECT_EQ(DateTime::MinValue().ToInvariantString(), "01/01/0001 00:00:00");
}

TEST(TimeSpan, WholePartsTruncateTowardZero) {
  struct Case {
    TimeSpan span;
    int days, hours, minutes, seconds, ms;
    double totalSeconds;
  };
  const std::vector<Case> cases = {
      {TimeSpan::FromSeconds(1.5), 0, 0, 0, 1, 500, 1.5},
      {TimeSpan::FromSeconds(-1.5), 0, 0, 0, -1, -500, -1.5},
      {TimeSpan::FromDays(-1.5), -1, -12, 0, 0, 0, -129600},
      {TimeSpan(1, 25, 61, 61, 1001), 2, 2, 2, 2, 1, 180122.001},
      {TimeSpan::FromMilliseconds(0.00004), 0, 0, 0, 0, 0, 0},   // rounds to no tick
      {TimeSpan::FromMilliseconds(0.00005), 0, 0, 0, 0, 0, 1e-7},  // rounds to one tick
      {TimeSpan::FromMinutes(90), 0, 1, 30, 0, 0, 5400},
      {TimeSpan::FromHours(-0.25), 0, 0, -15, 0, 0, -900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span.ToString());
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_EQ(c.span.Milliseconds(), c.ms);
    EXPECT_DOUBLE_EQ(c.span.TotalSeconds(), c.totalSeconds);
    EXPECT_DOUBLE_EQ(c.span.TotalMinutes(), c.totalSeconds / 60);
    EXPECT_DOUBLE_EQ(c.span.TotalHours(), c.totalSeconds / 3600);
    EXPECT_DOUBLE_EQ(c.span.TotalDays(), c.totalSeconds / 86400);
  }
}

TEST(TimeSpan, ArithmeticAndOverflow) {
  TimeSpan a = TimeSpan::FromSeconds(10), b = TimeSpan::FromSeconds(4);
  EXPECT_EQ(a + b, TimeSpan::FromSeconds(14));
  EXPECT_EQ(a - b, TimeSpan::FromSeconds(6));
  EXPECT_EQ(-a, TimeSpan::FromSeconds(-10));
  EXPECT_EQ(a * 0.5, TimeSpan::FromSeconds(5));
  EXPECT_EQ(a / 4.0, TimeSpan::FromSeconds(2.5));
  EXPECT_DOUBLE_EQ(a / b, 2.5);
  EXPECT_TRUE(b < a && a > b && a != b);
  EXPECT_EQ(TimeSpan::FromSeconds(-3).Duration(), TimeSpan::FromSeconds(3));
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
  EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
  EXPECT_THROW(TimeSpan::FromDays(1e9), std::overflow_error);
  EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::invalid_argument);
}

TEST(TimeSpan, TextRoundTrips) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  const std::vector<Case> cases = {
      {TimeSpan::Zero(), "00:00:00"},
      {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
      {TimeSpan(1), "00:00:00.0000001"},
      {-TimeSpan(1, 2, 3, 4), "-1.02:03:04"},
      {TimeSpan(0, 23, 59, 59, 999), "23:59:59.9990000"},
      {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
      {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.span.ToString(), c.text);
    EXPECT_EQ(TimeSpan::Parse(c.text), c.span);
  }
}

TEST(TimeSpan, ParseAcceptsShortFormsAndRejectsBrokenOnes) {
  struct Good {
    const char* text;
    TimeSpan span;
  };
  const std::vector<Good> good = {
      {"5", TimeSpan::FromDays(5)},
      {"-2", TimeSpan::FromDays(-2)},
      {"01:02", TimeSpan(1, 2, 0)},
      {"3.4:05", TimeSpan(3, 4, 5, 0)},
      {" 1:2:3.25 ", TimeSpan(0, 1, 2, 3, 250)},
  };
  for (const Good& g : good) EXPECT_EQ(TimeSpan::Parse(g.text), g.span) << g.text;
  for (const char* bad : {"", "-", "abc", "24:00:00", "00:60:00", "00:00:60", "1.2.3", "00:00:00.12345678",
                          "10675200.00:00:00", "1:2:3:4", "00:00:00."}) {
    EXPECT_FALSE(TimeSpan::Parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace platform
