/*
 * Schedules, finds and cancels the device's local notifications and tracks whether they are
 * permitted. Init must finish successfully before anything can be scheduled. Both create paths go
 * through Schedule, which moves night times to the morning before the device sees them. Permission
 * is read from the device, while a cached flag serves to notice changes and raise the status
 * event.
 */
#include "services/notification/notification_component.h"

#include <functional>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text_format.h"

namespace Kordel::Script::Notification {

using platform::DateTime;
using platform::Log;

namespace {

// Quiet from 23:00 up to but not including 08:30: 22:59 and 08:30 are allowed, 23:00 and 08:29 are
// not.
bool InQuietHours(const DateTime& time) {
  const int hour = time.Hour();
  if (hour == 23) return true;
  return hour < 8 || (hour == 8 && time.Minute() < 30);
}

}  // namespace

DateTime NotificationComponentBase::ValidateNotificationTime(DateTime time) {
  if (!InQuietHours(time)) return time;
  // Hour 23 still belongs to the evening, so its morning is on the next date; from midnight on,
  // the date is already right. 23:10 on the 10th goes to the 11th, 00:00 on the 10th stays on the
  // 10th.
  DateTime day = time.Hour() == 23 ? time.AddDays(1) : time;
  // The upper end is exclusive, so the offset is 0 to 1799 seconds and the result lies between
  // 08:30:00 and 08:59:59. A draw of 600 gives 08:40:00.
  DateTime moved = day.AtTimeOfDay(8, 30, 0).AddSeconds(platform::Random::Range(0, 1800));
  Log::Info(platform::Format("Notification time {0} falls in forbidden period. Rescheduled to {1}",
                             time.ToInvariantString(), moved.ToInvariantString()));
  return moved;
}

int NotificationComponentBase::GetLastNotification() const {
  const auto opening = Manager().LastOpening();
  if (!opening || !opening->Id) return -1;
  return *opening->Id;
}

// Waits until the service reports an outcome. A failure is only logged and the routine still ends;
// Schedule then refuses through its own IsInitialized check.
platform::Routine NotificationComponentBase::Init() {
  auto op = Manager().Initialize({_channelId, _channelName, _channelDescription});
  // Named: GCC 12 mishandles a temporary holding a lambda inside co_await.
  platform::WaitUntil done{[op] { return op.IsDone(); }};
  co_await done;
  if (!op.Succeeded()) Log::Error("[NotificationComponent] The notification service did not start: " + op.Error());
}

std::optional<DateTime> NotificationComponentBase::Schedule(int id, const std::string& title, const std::string& body,
                                                            DateTime time, const std::string& icon) {
  // Checked before the time is adjusted, so a refused notification leaves no rescheduling line in
  // the log.
  if (!Manager().IsInitialized()) {
    Log::Error("Failed to create notification");
    return std::nullopt;
  }
  const DateTime at = ValidateNotificationTime(time);
  Manager().Schedule({id, title, body, icon, _channelId, at});
  // The time really used, which can differ from the one asked for; callers log this one.
  return at;
}

void NotificationComponentBase::CreateNotification(int id, const std::string& title, const std::string& body,
                                                   DateTime time) {
  const auto at = Schedule(id, title, body, time, {});
  if (!at) return;
  Log::Info("PendingNotification " + at->ToInvariantString());
  Log::Info(platform::Format("Create notification with id {0} at {1}", id, at->ToInvariantString()));
}

std::optional<platform::sdk::LocalNotification> NotificationComponentBase::GetNotification(int id) const {
  return Manager().Find(id);
}

void NotificationComponentBase::RemoveNotification(int id) {
  // Looked up first so that an unknown or already delivered id is logged as an error instead of
  // being cancelled silently.
  if (!GetNotification(id)) {
    Log::Error(platform::Format("Failed to remove notification with id {0}", id));
    return;
  }
  Manager().Cancel(id);
}

void NotificationComponentBase::CancelAll() { Manager().CancelAll(); }

void NotificationComponentBase::RequestPermission() { CheckAndUpdateNotificationStatus(); }

bool NotificationComponentBase::CheckNotificationAllowed() const {
  return Manager().Permission() == platform::sdk::NotificationPermission::Allowed;
}

void NotificationComponentBase::CheckAndUpdateNotificationStatus() {
  const bool allowed = CheckNotificationAllowed();
  // Raises the event only on a change. The flag starts out false, so the first check on a device
  // that allows notifications counts as one.
  if (allowed != _notificationAllowed) SetNotificationAllowed(allowed);
}

void NotificationComponentBase::OnApplicationPause(bool paused) {
  // The player may have changed the permission in the settings while away, so it is read again on
  // return.
  if (!paused) CheckAndUpdateNotificationStatus();
}

void NotificationComponentBase::SetNotificationAllowed(bool allowed) {
  // Stored before the event, so listeners that read the flag see the new value. The event fires
  // even if the value is the same.
  _notificationAllowed = allowed;
  _onNotificationStatusChanged.Invoke();
}

void AndroidNotificationComponent::CreateNotification(int id, const std::string& title, const std::string& body,
                                                      DateTime time) {
  // Quiet hours hold on this path too (Schedule applies them): a reminder must not wake the
  // player at night.
  const auto at = Schedule(id, title, body, time, SmallIcon);
  if (!at) return;
  Log::Info(platform::Format("Create android notification with id {0} at {1}", id, at->ToInvariantString()));
}

void AndroidNotificationComponent::RequestPermission() {
  if (CheckNotificationAllowed()) {
    SetNotificationAllowed(true);
    return;
  }
  // A repeated request replaces the running wait, so two routines never poll and report side by
  // side.
  _permissionRoutine.Stop();
  _permissionRoutine = platform::StartRoutine(this, WaitForPermission());
}

platform::Routine AndroidNotificationComponent::WaitForPermission() {
  auto request = Manager().RequestPermission();
  while (request->Status == platform::sdk::NotificationPermission::RequestPending) co_await platform::NextFrame{};
  // Any final answer other than Allowed counts as not allowed.
  SetNotificationAllowed(request->Status == platform::sdk::NotificationPermission::Allowed);
}

void AndroidNotificationComponent::OpenAppSettings() { Manager().OpenAppNotificationSettings(); }

}  // namespace Kordel::Script::Notification
