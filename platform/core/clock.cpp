#include "platform/core/clock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace platform {

namespace {

std::int64_t SystemUtcTicks() {
  using namespace std::chrono;
  auto since = system_clock::now().time_since_epoch();
  // Ticks are 100 ns; system_clock on Linux counts nanoseconds.
  std::int64_t ticks = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(since).count();
  return DateTime::UnixEpochTicks + ticks;
}

TimeSpan SystemZoneOffset(std::int64_t utcTicks) {
  std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return TimeSpan::Zero();
  return TimeSpan::FromTicks(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

const std::chrono::steady_clock::time_point& ProcessStart() {
  static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}

struct CurrentClock {
  std::mutex mutex;
  std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
};

CurrentClock& Slot() {
  static CurrentClock slot;
  return slot;
}

}  // namespace

DateTime SystemClock::UtcNow() const { return DateTime(SystemUtcTicks(), DateTimeKind::Utc); }

DateTime SystemClock::LocalNow() const {
  std::int64_t utc = SystemUtcTicks();
  TimeSpan offset = SystemZoneOffset(utc);
  return DateTime::MakeLocal(utc + offset.Ticks(), offset);
}

double SystemClock::MonotonicSeconds() const {
  const auto& start = ProcessStart();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

FakeClock::FakeClock() : FakeClock(DateTime(2024, 1, 1, DateTimeKind::Utc)) {}

FakeClock::FakeClock(DateTime utcNow, TimeSpan zoneOffset)
    : utc_(utcNow.ToUniversalTime()), offset_(zoneOffset) {
  (void)DateTime::MakeLocal(utc_.Ticks(), offset_);  // rejects offsets beyond 14 h up front
}

DateTime FakeClock::UtcNow() const {
  std::lock_guard lock(mutex_);
  return utc_;
}

DateTime FakeClock::LocalNow() const {
  std::lock_guard lock(mutex_);
  return utc_.ToLocalTime(offset_);
}

double FakeClock::MonotonicSeconds() const {
  std::lock_guard lock(mutex_);
  return static_cast<double>(monotonicTicks_) / TimeSpan::TicksPerSecond;
}

void FakeClock::SetUtcNow(DateTime utcNow) {
  std::lock_guard lock(mutex_);
  utc_ = utcNow.ToUniversalTime();
}

void FakeClock::SetZoneOffset(TimeSpan offset) {
  (void)DateTime::MakeLocal(0, offset);  // range check
  std::lock_guard lock(mutex_);
  offset_ = offset;
}

TimeSpan FakeClock::ZoneOffset() const {
  std::lock_guard lock(mutex_);
  return offset_;
}

void FakeClock::Advance(TimeSpan span) {
  if (span < TimeSpan::Zero()) throw std::invalid_argument("FakeClock cannot advance backwards");
  std::lock_guard lock(mutex_);
  utc_ = utc_ + span;
  monotonicTicks_ += span.Ticks();
}

IClock& Clock::Current() { return *CurrentShared(); }

std::shared_ptr<IClock> Clock::CurrentShared() {
  CurrentClock& slot = Slot();
  std::lock_guard lock(slot.mutex);
  return slot.clock;
}

void Clock::Set(std::shared_ptr<IClock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  CurrentClock& slot = Slot();
  std::shared_ptr<IClock> old;
  {
    std::lock_guard lock(slot.mutex);
    old = std::move(slot.clock);
    slot.clock = std::move(clock);
  }
}

ScopedFakeClock::ScopedFakeClock() : ScopedFakeClock(DateTime(2024, 1, 1, DateTimeKind::Utc)) {}

ScopedFakeClock::ScopedFakeClock(DateTime utcNow, TimeSpan zoneOffset)
    : fake_(std::make_shared<FakeClock>(utcNow, zoneOffset)), previous_(Clock::CurrentShared()) {
  Clock::Set(fake_);
}

ScopedFakeClock::~ScopedFakeClock() { Clock::Set(previous_); }

}  // namespace platform
