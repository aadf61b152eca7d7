#pragma once

#include <string>

#include "platform/core/date_time.h"

namespace Kordel::Script::Core::Extensions {

class TimeSpanExtensions {
 public:
  // "hh:mm:ss" from one hour up, else "mm:ss". The hours are the span's total whole hours, so a
  // timer with days left reads "25:00:00", not "01:00:00". The sign is not shown.
  static std::string ToClockFormat(platform::TimeSpan span);
};

}  // namespace Kordel::Script::Core::Extensions
