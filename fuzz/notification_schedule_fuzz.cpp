// The local-notification schedule file as the stand-in reads it at start: any content reads as
// some schedule (or a damaged one) without a fault, and what it keeps is due later.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "fuzz/fuzz_support.h"
#include "platform/sdk/local_notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::DateTime now(2025, 3, 30, 9, 0, 0, platform::DateTimeKind::Utc);
  const auto read = platform::sdk::LocalNotificationServiceStandIn::ReadSchedule(ascendo::fuzz::AsText(data, size), now);
  for (const auto& n : read.Pending)
    if (n.FireTime.ToUniversalTime() <= now) throw std::logic_error("a delivered notification was kept");
  return 0;
}
