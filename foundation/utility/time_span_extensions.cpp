#include "foundation/utility/time_span_extensions.h"

#include <cstdint>

namespace Kordel::Script::Core::Extensions {

namespace {
std::string TwoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }
}  // namespace

std::string TimeSpanExtensions::ToClockFormat(platform::TimeSpan span) {
  using platform::TimeSpan;
  // Magnitude in whole seconds; a tick count of INT64_MIN has no positive counterpart.
  std::int64_t ticks = span.Ticks();
  std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  const auto seconds = static_cast<std::int64_t>(magnitude / TimeSpan::TicksPerSecond);
  const std::int64_t totalHours = seconds / 3600;
  const std::string minutesAndSeconds = TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
  if (span.TotalHours() >= 1) return TwoDigits(totalHours) + ":" + minutesAndSeconds;
  return minutesAndSeconds;
}

}  // namespace Kordel::Script::Core::Extensions
