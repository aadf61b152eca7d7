#pragma once

namespace Kordel::Script::Notification::Enum {

// A notification's id; its member name is the name analytics reports.
enum class NotificationId {
  None = 0,
  ActiveTime = 1,
  LuckyWheel = 2,
  ReturningNotify = 3,
  DailyNotify = 4,
  RetentionNotifyD3 = 5,
  RetentionNotifyD5 = 6,
  RetentionNotifyD7 = 7,
  TestNotify = 1000,
};

}  // namespace Kordel::Script::Notification::Enum
