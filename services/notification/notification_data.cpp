/*
 * Gives scheduled notifications their texts and delivery times. Texts are drawn at random from the
 * authored lists; times are worked out from the local clock on each call, either at a set hour or
 * after a set delay. Validate collects authoring errors as messages, while the getters still
 * return a value for such data.
 */
#include "services/notification/notification_data.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/random.h"

namespace Kordel::Script::Notification::Config {

namespace {

std::string Pick(const std::vector<std::string>& entries) {
  if (entries.empty()) return {};
  // The upper end of the integer range is exclusive, so the size itself is never drawn as an
  // index.
  return entries[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(entries.size())))];
}

}  // namespace

std::string NotificationData::GetTitle() const { return Pick(_title); }
std::string NotificationData::GetBody() const { return Pick(_body); }

platform::DateTime NotificationData::GetTime() const { return platform::Clock::Current().LocalNow(); }

void NotificationData::Validate(std::vector<std::string>& errors) const {
  if (_title.empty()) errors.push_back("_title holds no entry");
  if (_body.empty()) errors.push_back("_body holds no entry");
}

int NotificationOnTimeData::GetAddedTime() const { return platform::Random::Range(_startTimeInterval, _endTimeInterval); }

platform::DateTime NotificationOnTimeData::GetTime() const {
  // Out-of-range authoring is reported by Validate; the clamp keeps the game from throwing.
  const int hour = std::clamp(_hoursNotification, 0, 23);
  // The minute is drawn anew on each call, so two calls may give different times.
  const int minute = std::clamp(GetAddedTime(), 0, 59);
  // The hour is set on today's date before the days are added: at 15:00 on 1 May, hour 10 with one
  // added day gives 2 May, 10:00 plus the drawn minute.
  return platform::Clock::Current().LocalNow().AtTimeOfDay(hour, minute, 0).AddDays(_addedDays);
}

void NotificationOnTimeData::Validate(std::vector<std::string>& errors) const {
  // The base checks come first and add to the same list, so one pass reports the text and time
  // errors together.
  NotificationData::Validate(errors);
  if (_hoursNotification < 0 || _hoursNotification > 23) errors.push_back("_hoursNotification must lie in 0 to 23");
  // 60 is accepted because the end is exclusive: an interval of 0 to 60 draws minutes 0 to 59.
  if (_startTimeInterval < 0 || _startTimeInterval > 60 || _endTimeInterval < 0 || _endTimeInterval > 60)
    errors.push_back("_startTimeInterval and _endTimeInterval must lie in 0 to 60");
  if (_startTimeInterval > _endTimeInterval) errors.push_back("_startTimeInterval is after _endTimeInterval");
}

platform::DateTime NotificationViaTimeData::GetTime() const {
  // From 15:00 on 1 May, 3 days, 2 hours and 5 minutes give 17:05 on 4 May.
  return platform::Clock::Current()
      .LocalNow()
      .AddDays(_addedDays)
      .AddHours(_addedHours)
      .AddMinutes(_addedMinuts);
}

}  // namespace Kordel::Script::Notification::Config
