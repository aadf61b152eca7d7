#include "platform/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

namespace chrono = std::chrono;

// Ticks count from 0001-01-01; the chrono calendar counts days from 1970-01-01.
constexpr std::int64_t kDaysBeforeUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;
constexpr std::int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("TimeSpan overflowed");
  return r;
}

TimeSpan FromDouble(double value, double ticksPerUnit) {
  if (std::isnan(value)) throw std::invalid_argument("TimeSpan from NaN");
  double ticks = std::round(value * ticksPerUnit);
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!(ticks < 9223372036854775808.0) || ticks < -9223372036854775808.0) {
    throw std::overflow_error("TimeSpan overflowed");
  }
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

chrono::year_month_day CalendarDate(std::int64_t ticks) {
  return chrono::year_month_day(chrono::sys_days(chrono::days(ticks / TimeSpan::TicksPerDay - kDaysBeforeUnixEpoch)));
}

std::int64_t DayTicks(chrono::sys_days day) {
  return (day.time_since_epoch().count() + kDaysBeforeUnixEpoch) * TimeSpan::TicksPerDay;
}

std::int64_t DateToTicks(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::out_of_range("date out of range");
  // chrono's day holds values up to 255 only, so the range is checked before it is built.
  const chrono::year_month_day date(chrono::year(year), chrono::month(static_cast<unsigned>(month)),
                                    chrono::day(static_cast<unsigned>(day < 1 || day > 31 ? 0 : day)));
  if (!date.ok()) throw std::out_of_range("day out of range");
  return DayTicks(date);
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw std::out_of_range("time of day out of range");
  }
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
         millisecond * TimeSpan::TicksPerMillisecond;
}

void CheckTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime out of range");
}

void AppendDigits(std::string& out, std::int64_t value, int width) {
  char buf[24];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int i = n; i < width; ++i) out += '0';
  while (n > 0) out += buf[--n];
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A small cursor for the fixed-layout texts below.
struct Reader {
  std::string_view s;
  std::size_t i = 0;

  bool AtEnd() const { return i >= s.size(); }
  bool Peek(char c) const { return i < s.size() && s[i] == c; }
  bool Eat(char c) {
    if (!Peek(c)) return false;
    ++i;
    return true;
  }
  bool PeekDigit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
  // Exactly n digits.
  bool Fixed(int n, int* out) {
    int v = 0;
    for (int k = 0; k < n; ++k) {
      if (!PeekDigit()) return false;
      v = v * 10 + (s[i++] - '0');
    }
    *out = v;
    return true;
  }
  // 1 to maxDigits digits.
  bool Number(int maxDigits, std::int64_t* out) {
    std::int64_t v = 0;
    int n = 0;
    while (PeekDigit() && n < maxDigits) {
      v = v * 10 + (s[i++] - '0');
      ++n;
    }
    *out = v;
    return n > 0 && !PeekDigit();
  }
  // 1 to 7 fraction digits as ticks.
  bool Fraction(std::int64_t* ticks) {
    std::int64_t v = 0;
    int n = 0;
    while (PeekDigit()) {
      if (++n > 7) return false;
      v = v * 10 + (s[i++] - '0');
    }
    if (n == 0) return false;
    for (; n < 7; ++n) v *= 10;
    *ticks = v;
    return true;
  }
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  // Fits comfortably: |int| days in ticks stays below 2^63.
  __int128 t = static_cast<__int128>(days) * TicksPerDay + static_cast<__int128>(hours) * TicksPerHour +
               static_cast<__int128>(minutes) * TicksPerMinute + static_cast<__int128>(seconds) * TicksPerSecond +
               static_cast<__int128>(milliseconds) * TicksPerMillisecond;
  if (t > INT64_MAX || t < INT64_MIN) throw std::overflow_error("TimeSpan overflowed");
  ticks_ = static_cast<std::int64_t>(t);
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromDouble(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromDouble(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromDouble(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromDouble(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromDouble(value, TicksPerDay); }

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? Negate() : *this; }

TimeSpan TimeSpan::Negate() const {
  if (ticks_ == INT64_MIN) throw std::overflow_error("TimeSpan overflowed");
  return TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
  std::string out;
  std::uint64_t t = static_cast<std::uint64_t>(ticks_);
  if (ticks_ < 0) {
    out += '-';
    t = 0 - t;  // also right for INT64_MIN
  }
  std::uint64_t days = t / TicksPerDay;
  std::uint64_t rest = t % TicksPerDay;
  if (days > 0) {
    out += std::to_string(days);
    out += '.';
  }
  AppendDigits(out, static_cast<std::int64_t>(rest / TicksPerHour), 2);
  out += ':';
  AppendDigits(out, static_cast<std::int64_t>(rest / TicksPerMinute % 60), 2);
  out += ':';
  AppendDigits(out, static_cast<std::int64_t>(rest / TicksPerSecond % 60), 2);
  if (std::uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
    out += '.';
    AppendDigits(out, static_cast<std::int64_t>(fraction), 7);
  }
  return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
  Reader r{Trim(text)};
  bool negative = r.Eat('-');
  std::int64_t first = 0;
  if (!r.Number(8, &first)) return std::nullopt;
  std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (r.AtEnd()) {
    days = first;
  } else {
    if (r.Eat('.')) {
      days = first;
      if (!r.Number(2, &hours)) return std::nullopt;
    } else {
      hours = first;
      if (hours > 99) return std::nullopt;
    }
    if (!r.Eat(':') || !r.Number(2, &minutes)) return std::nullopt;
    if (r.Eat(':')) {
      if (!r.Number(2, &seconds)) return std::nullopt;
      if (r.Eat('.') && !r.Fraction(&fraction)) return std::nullopt;
    }
    if (!r.AtEnd()) return std::nullopt;
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  }
  if (days > 10675199) return std::nullopt;  // the whole days of MaxValue
  __int128 t = static_cast<__int128>(days) * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
               seconds * TicksPerSecond + fraction;
  if (negative) t = -t;
  if (t > INT64_MAX || t < INT64_MIN) return std::nullopt;
  return TimeSpan(static_cast<std::int64_t>(t));
}

TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(CheckedAdd(a.Ticks(), b.Ticks())); }
TimeSpan operator-(TimeSpan a, TimeSpan b) {
  std::int64_t r;
  if (__builtin_sub_overflow(a.Ticks(), b.Ticks(), &r)) throw std::overflow_error("TimeSpan overflowed");
  return TimeSpan(r);
}
TimeSpan operator-(TimeSpan a) { return a.Negate(); }
TimeSpan operator*(TimeSpan a, double factor) {
  if (std::isnan(factor)) throw std::invalid_argument("TimeSpan times NaN");
  return FromDouble(static_cast<double>(a.Ticks()) * factor, 1.0);
}
TimeSpan operator*(double factor, TimeSpan a) { return a * factor; }
TimeSpan operator/(TimeSpan a, double divisor) {
  if (std::isnan(divisor)) throw std::invalid_argument("TimeSpan divided by NaN");
  return FromDouble(static_cast<double>(a.Ticks()) / divisor, 1.0);
}
double operator/(TimeSpan a, TimeSpan b) { return static_cast<double>(a.Ticks()) / static_cast<double>(b.Ticks()); }

// ---- DateTime ----

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) { CheckTicks(ticks); }

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::MakeLocal(std::int64_t localTicks, TimeSpan zoneOffset) {
  CheckTicks(localTicks);
  if (zoneOffset.Ticks() > kMaxOffsetTicks || zoneOffset.Ticks() < -kMaxOffsetTicks) {
    throw std::out_of_range("zone offset beyond 14 hours");
  }
  return DateTime(localTicks, DateTimeKind::Local, zoneOffset.Ticks());
}

DateTime DateTime::MakeLocal(DateTime wallClock, TimeSpan zoneOffset) { return MakeLocal(wallClock.Ticks(), zoneOffset); }

bool DateTime::IsLeapYear(int year) {
  // chrono's year holds -32767..32767; the Gregorian rule repeats every 400 years.
  return chrono::year(year % 400).is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::out_of_range("month out of range");
  const chrono::year_month_day_last last(chrono::year(year), chrono::month_day_last(chrono::month(static_cast<unsigned>(month))));
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

DateTime DateTime::SpecifyKind(DateTimeKind kind) const {
  return DateTime(ticks_, kind, kind == DateTimeKind::Local ? offsetTicks_ : 0);
}

void DateTime::DateParts(int* year, int* month, int* day) const {
  const chrono::year_month_day date = CalendarDate(ticks_);
  if (year) *year = static_cast<int>(date.year());
  if (month) *month = static_cast<int>(static_cast<unsigned>(date.month()));
  if (day) *day = static_cast<int>(static_cast<unsigned>(date.day()));
}

int DateTime::Year() const {
  int y;
  DateParts(&y, nullptr, nullptr);
  return y;
}
int DateTime::Month() const {
  int m;
  DateParts(nullptr, &m, nullptr);
  return m;
}
int DateTime::Day() const {
  int d;
  DateParts(nullptr, nullptr, &d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
int DateTime::DayOfYear() const {
  const chrono::year_month_day date = CalendarDate(ticks_);
  const chrono::sys_days newYear = date.year() / chrono::January / 1;
  return static_cast<int>((chrono::sys_days(date) - newYear).count()) + 1;
}
DayOfWeek DateTime::DayOfWeek() const {
  const chrono::weekday weekday(chrono::sys_days(CalendarDate(ticks_)));
  return static_cast<platform::DayOfWeek>(weekday.c_encoding());  // 0 is Sunday in both
}
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, offsetTicks_); }

DateTime DateTime::AtTimeOfDay(int hour, int minute, int second) const {
  return DateTime(Date().ticks_ + TimeToTicks(hour, minute, second, 0), kind_, offsetTicks_);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  std::int64_t r;
  if (__builtin_add_overflow(ticks_, ticks, &r)) throw std::out_of_range("DateTime out of range");
  CheckTicks(r);
  return DateTime(r, kind_, offsetTicks_);
}

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

namespace {
std::int64_t ScaledTicks(double value, std::int64_t ticksPerUnit) {
  if (std::isnan(value)) throw std::invalid_argument("DateTime add NaN");
  double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks))) throw std::out_of_range("DateTime out of range");
  return static_cast<std::int64_t>(ticks);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(ScaledTicks(value, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
  // Beyond 10000 years every result leaves the range; the bound keeps chrono's year in its own.
  if (months < -120000 || months > 120000) throw std::out_of_range("DateTime out of range");
  const chrono::year_month_day date = CalendarDate(ticks_);
  const chrono::year_month month = chrono::year_month(date.year(), date.month()) + chrono::months(months);
  if (month.year() < chrono::year(1) || month.year() > chrono::year(9999)) throw std::out_of_range("DateTime out of range");
  const chrono::year_month_day_last last(month.year(), chrono::month_day_last(month.month()));
  const chrono::year_month_day moved(month.year(), month.month(), std::min(date.day(), last.day()));
  return DateTime(DayTicks(moved) + ticks_ % TimeSpan::TicksPerDay, kind_, offsetTicks_);
}

DateTime DateTime::AddYears(int years) const {
  if (years < -10000 || years > 10000) throw std::out_of_range("DateTime out of range");
  return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  std::int64_t t = ticks_ - (kind_ == DateTimeKind::Local ? offsetTicks_ : 0);
  // Clamped like the system conversion does near the ends of the range.
  if (t < 0) t = 0;
  if (t > MaxTicks) t = MaxTicks;
  return DateTime(t, DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime(TimeSpan zoneOffset) const {
  DateTime utc = ToUniversalTime();
  std::int64_t t = utc.ticks_ + zoneOffset.Ticks();
  if (t < 0) t = 0;
  if (t > MaxTicks) t = MaxTicks;
  return MakeLocal(t, zoneOffset);
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
  return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
}
std::int64_t DateTime::ToUnixTimeMilliseconds() const {
  return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
  constexpr std::int64_t lo = -UnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr std::int64_t hi = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
  if (seconds < lo || seconds > hi) throw std::out_of_range("unix time out of range");
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}
DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
  constexpr std::int64_t lo = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
  constexpr std::int64_t hi = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  if (milliseconds < lo || milliseconds > hi) throw std::out_of_range("unix time out of range");
  return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::string DateTime::ToIsoString() const {
  int y, m, d;
  DateParts(&y, &m, &d);
  std::string out;
  out.reserve(33);
  AppendDigits(out, y, 4);
  out += '-';
  AppendDigits(out, m, 2);
  out += '-';
  AppendDigits(out, d, 2);
  out += 'T';
  AppendDigits(out, Hour(), 2);
  out += ':';
  AppendDigits(out, Minute(), 2);
  out += ':';
  AppendDigits(out, Second(), 2);
  out += '.';
  AppendDigits(out, ticks_ % TimeSpan::TicksPerSecond, 7);
  if (kind_ == DateTimeKind::Utc) {
    out += 'Z';
  } else if (kind_ == DateTimeKind::Local) {
    std::int64_t minutes = offsetTicks_ / TimeSpan::TicksPerMinute;
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    AppendDigits(out, minutes / 60, 2);
    out += ':';
    AppendDigits(out, minutes % 60, 2);
  }
  return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  Reader r{Trim(text)};
  int year, month, day, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;
  if (!r.Fixed(4, &year) || !r.Eat('-') || !r.Fixed(2, &month) || !r.Eat('-') || !r.Fixed(2, &day)) {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (!r.AtEnd()) {
    if (!r.Eat('T') && !r.Eat(' ')) return std::nullopt;
    if (!r.Fixed(2, &hour) || !r.Eat(':') || !r.Fixed(2, &minute)) return std::nullopt;
    if (r.Eat(':')) {
      if (!r.Fixed(2, &second)) return std::nullopt;
      if (r.Eat('.') && !r.Fraction(&fraction)) return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  std::int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0) + fraction;
  if (r.AtEnd()) return DateTime(ticks, DateTimeKind::Unspecified);
  if (r.Eat('Z') || r.Eat('z')) {
    if (!r.AtEnd()) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
  }
  bool negative = r.Peek('-');
  if (!r.Eat('+') && !r.Eat('-')) return std::nullopt;
  int oh, om = 0;
  if (!r.Fixed(2, &oh)) return std::nullopt;
  if (r.Eat(':')) {
    if (!r.Fixed(2, &om)) return std::nullopt;
  } else if (r.PeekDigit() && !r.Fixed(2, &om)) {
    return std::nullopt;
  }
  if (!r.AtEnd() || om > 59) return std::nullopt;
  std::int64_t offset = oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute;
  if (offset > kMaxOffsetTicks) return std::nullopt;
  return DateTime(ticks, DateTimeKind::Local, negative ? -offset : offset);
}

std::string DateTime::ToInvariantString() const {
  int y, m, d;
  DateParts(&y, &m, &d);
  std::string out;
  out.reserve(19);
  AppendDigits(out, m, 2);
  out += '/';
  AppendDigits(out, d, 2);
  out += '/';
  AppendDigits(out, y, 4);
  out += ' ';
  AppendDigits(out, Hour(), 2);
  out += ':';
  AppendDigits(out, Minute(), 2);
  out += ':';
  AppendDigits(out, Second(), 2);
  return out;
}

const char* ToString(DateTimeKind kind) {
  switch (kind) {
    case DateTimeKind::Utc:
      return "Utc";
    case DateTimeKind::Local:
      return "Local";
    case DateTimeKind::Unspecified:
      break;
  }
  return "Unspecified";
}

}  // namespace platform
