#pragma once

// Calendar and duration values on 100 ns ticks, proleptic Gregorian calendar from 0001-01-01.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // Components may be negative or out of their usual range; they are summed.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // Rounded to the nearest tick. Throws std::overflow_error out of range, std::invalid_argument on NaN.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Whole parts, truncated toward zero; negative for negative spans.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  // Absolute value; throws std::overflow_error for MinValue.
  TimeSpan Duration() const;
  TimeSpan Negate() const;

  // "[-][d.]hh:mm:ss[.fffffff]"; the fraction only when non-zero.
  std::string ToString() const;
  // Reads "[-][d.]hh:mm[:ss[.f..fffffff]]" or "[-]d"; surrounding blanks allowed.
  static std::optional<TimeSpan> Parse(std::string_view text);

  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};

// Arithmetic throws std::overflow_error when the result leaves the tick range.
TimeSpan operator+(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a);
TimeSpan operator*(TimeSpan a, double factor);
TimeSpan operator*(double factor, TimeSpan a);
TimeSpan operator/(TimeSpan a, double divisor);
double operator/(TimeSpan a, TimeSpan b);
inline TimeSpan& operator+=(TimeSpan& a, TimeSpan b) { return a = a + b; }
inline TimeSpan& operator-=(TimeSpan& a, TimeSpan b) { return a = a - b; }

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar value. Comparison and differences read the ticks only, whatever the kind, so a
// local and a universal value are compared as written. A local value keeps the zone offset it
// was read with, so it can be turned back into universal time and written with "+hh:mm".
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Throws std::out_of_range outside [0, MaxTicks].
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws std::out_of_range for a date or time that does not exist.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // Local wall-clock ticks with the zone offset they were read at (|offset| up to 14 h).
  static DateTime MakeLocal(std::int64_t localTicks, TimeSpan zoneOffset);
  static DateTime MakeLocal(DateTime wallClock, TimeSpan zoneOffset);
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

  static bool IsLeapYear(int year);
  // Throws std::out_of_range for a month outside 1..12 or a year outside 1..9999.
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  // Zero unless the value is local.
  constexpr TimeSpan ZoneOffset() const { return TimeSpan(offsetTicks_); }
  // Same ticks, another kind; the offset is dropped unless the kind stays local.
  DateTime SpecifyKind(DateTimeKind kind) const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;
  platform::DayOfWeek DayOfWeek() const;
  TimeSpan TimeOfDay() const;
  // Midnight of the same day, same kind and offset.
  DateTime Date() const;
  // The same day at the given time of day ("today at h:m:s"), same kind and offset.
  DateTime AtTimeOfDay(int hour, int minute, int second) const;

  // Throw std::out_of_range when the result leaves [MinValue, MaxValue].
  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  // Keeps the day, clipped to the month's length.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  // A local value goes back by its offset; unspecified values are taken as universal already.
  DateTime ToUniversalTime() const;
  // Universal (or unspecified) values move by the offset; local ones are re-zoned.
  DateTime ToLocalTime(TimeSpan zoneOffset) const;

  // Seconds since 1970-01-01T00:00:00Z, floored; local values are converted to universal first.
  std::int64_t ToUnixTimeSeconds() const;
  std::int64_t ToUnixTimeMilliseconds() const;
  static DateTime FromUnixTimeSeconds(std::int64_t seconds);
  static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);

  // "yyyy-MM-ddTHH:mm:ss.fffffff" with "Z" for universal, "+hh:mm" for local, nothing otherwise.
  std::string ToIsoString() const;
  // Reads the form above with 0 to 7 fraction digits (or date only); a "Z" gives a universal
  // value, an offset a local one keeping that offset, neither an unspecified one.
  static std::optional<DateTime> ParseIso(std::string_view text);
  // "MM/dd/yyyy HH:mm:ss", the invariant culture's general form, for logs.
  std::string ToInvariantString() const;

  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  DateTime(std::int64_t ticks, DateTimeKind kind, std::int64_t offsetTicks)
      : ticks_(ticks), kind_(kind), offsetTicks_(offsetTicks) {}
  void DateParts(int* year, int* month, int* day) const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
  std::int64_t offsetTicks_ = 0;
};

inline DateTime operator+(DateTime d, TimeSpan s) { return d.Add(s); }
inline DateTime operator-(DateTime d, TimeSpan s) { return d.Add(-s); }
inline TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.Ticks() - b.Ticks()); }
inline DateTime& operator+=(DateTime& d, TimeSpan s) { return d = d + s; }
inline DateTime& operator-=(DateTime& d, TimeSpan s) { return d = d - s; }

const char* ToString(DateTimeKind kind);

}  // namespace platform
