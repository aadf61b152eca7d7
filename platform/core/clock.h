#pragma once

#include <memory>
#include <mutex>

#include "platform/core/date_time.h"

namespace platform {

// The only source of wall-clock time; game code never reads the system clock.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime UtcNow() const = 0;
  virtual DateTime LocalNow() const = 0;
  // Seconds on a clock that never goes back (step durations, frame measuring).
  virtual double MonotonicSeconds() const = 0;
};

// The machine's clocks. The local offset is the system zone's at the moment of reading; the
// monotonic seconds count from the first reading in the process.
class SystemClock final : public IClock {
 public:
  DateTime UtcNow() const override;
  DateTime LocalNow() const override;
  double MonotonicSeconds() const override;
};

// A clock that moves only when told to. Starts at 2024-01-01T00:00:00Z, zone offset zero,
// monotonic seconds zero.
class FakeClock final : public IClock {
 public:
  FakeClock();
  explicit FakeClock(DateTime utcNow, TimeSpan zoneOffset = TimeSpan::Zero());

  DateTime UtcNow() const override;
  DateTime LocalNow() const override;
  double MonotonicSeconds() const override;

  // Moves the wall clock (forwards or back); the monotonic clock stays where it is.
  void SetUtcNow(DateTime utcNow);
  // Moves local time only.
  void SetZoneOffset(TimeSpan offset);
  TimeSpan ZoneOffset() const;
  // Time passing: wall and monotonic clocks move together. Throws std::invalid_argument when negative.
  void Advance(TimeSpan span);
  void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

 private:
  mutable std::mutex mutex_;
  DateTime utc_;
  TimeSpan offset_;
  std::int64_t monotonicTicks_ = 0;
};

// The process-wide clock that engine and game code read. A SystemClock unless replaced.
class Clock {
 public:
  // The reference stays valid until the next Set; keep CurrentShared() to hold on longer.
  static IClock& Current();
  static std::shared_ptr<IClock> CurrentShared();
  // Null puts the system clock back.
  static void Set(std::shared_ptr<IClock> clock);
};

// Installs a fake clock as the current one for its lifetime, then puts the previous one back.
class ScopedFakeClock {
 public:
  ScopedFakeClock();
  explicit ScopedFakeClock(DateTime utcNow, TimeSpan zoneOffset = TimeSpan::Zero());
  ~ScopedFakeClock();
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

  FakeClock& Fake() { return *fake_; }
  FakeClock* operator->() { return fake_.get(); }

 private:
  std::shared_ptr<FakeClock> fake_;
  std::shared_ptr<IClock> previous_;
};

}  // namespace platform
