#pragma once

namespace platform {

class DateTime;

// The only source of wall-clock time; game code never reads the system clock.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime UtcNow() const = 0;
  virtual DateTime LocalNow() const = 0;
  // Seconds on a clock that never goes back (step durations, frame measuring).
  virtual double MonotonicSeconds() const = 0;
};

}  // namespace platform
