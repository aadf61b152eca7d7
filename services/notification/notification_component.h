#pragma once

#include <optional>
#include <string>

#include "platform/core/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/event.h"
#include "platform/sdk/local_notifications.h"
#include "services/notification/notification_id.h"

namespace Kordel::Script::Notification::Interface {

// The game's door to the device's local notifications.
class INotificationComponent {
 public:
  virtual ~INotificationComponent() = default;
  // Asks the device each time.
  virtual bool NotificationAllowed() const = 0;
  virtual platform::reactive::Event<>& OnNotificationStatusChanged() = 0;
  virtual platform::Routine Init() = 0;
  virtual void CreateNotification(int id, const std::string& title, const std::string& body, platform::DateTime time) = 0;
  // The pending notification with that id, if any (also those scheduled in an earlier run).
  virtual std::optional<platform::sdk::LocalNotification> GetNotification(int id) const = 0;
  virtual void RemoveNotification(int id) = 0;
  virtual void CancelAll() = 0;
  virtual void RequestPermission() = 0;
  virtual void OpenAppSettings() = 0;
  // The id of the notification that opened the application; -1 when none did or it had no id.
  virtual int GetLastNotification() const = 0;

  void CreateNotification(Enum::NotificationId id, const std::string& title, const std::string& body,
                          platform::DateTime time) {
    CreateNotification(static_cast<int>(id), title, body, time);
  }
  std::optional<platform::sdk::LocalNotification> GetNotification(Enum::NotificationId id) const {
    return GetNotification(static_cast<int>(id));
  }
  void RemoveNotification(Enum::NotificationId id) { RemoveNotification(static_cast<int>(id)); }
};

}  // namespace Kordel::Script::Notification::Interface

namespace Kordel::Script::Notification {

// Schedules through the device's notification service (platform::sdk::LocalNotifications()).
class NotificationComponentBase : public platform::Behaviour, public Interface::INotificationComponent {
 public:
  using INotificationComponent::CreateNotification;
  using INotificationComponent::GetNotification;
  using INotificationComponent::RemoveNotification;

  std::string _channelId = "default_channel";
  std::string _channelName = "Default";
  std::string _channelDescription = "Game notifications";

  // Quiet hours: a time outside 08:30 to 22:59 moves to 08:30 plus up to half an hour, on the
  // next day from hour 23, on the same day before 08:30.
  static platform::DateTime ValidateNotificationTime(platform::DateTime time);

  bool NotificationAllowed() const override { return CheckNotificationAllowed(); }
  platform::reactive::Event<>& OnNotificationStatusChanged() override { return _onNotificationStatusChanged; }
  int GetLastNotification() const override;
  platform::Routine Init() override;
  void CreateNotification(int id, const std::string& title, const std::string& body, platform::DateTime time) override;
  std::optional<platform::sdk::LocalNotification> GetNotification(int id) const override;
  void RemoveNotification(int id) override;
  void CancelAll() override;
  void RequestPermission() override;
  void OpenAppSettings() override {}
  void CheckAndUpdateNotificationStatus();
  virtual bool CheckNotificationAllowed() const;

  void OnApplicationPause(bool paused) override;
  // The last permission seen.
  bool IsNotificationAllowedFlag() const { return _notificationAllowed; }

 protected:
  platform::sdk::ILocalNotificationService& Manager() const { return platform::sdk::LocalNotifications(); }
  // Quiet hours applied, then scheduled with the device; none (and the error logged) while the
  // service has not started.
  std::optional<platform::DateTime> Schedule(int id, const std::string& title, const std::string& body,
                                             platform::DateTime time, const std::string& icon);
  void SetNotificationAllowed(bool allowed);

  bool _notificationAllowed = false;

 private:
  platform::reactive::Event<> _onNotificationStatusChanged;
};

// The path in force on phones: the device notification with the game's icon and an explicit id
// (sending an id again replaces it), and the permission dialog.
class AndroidNotificationComponent : public NotificationComponentBase {
 public:
  using NotificationComponentBase::CreateNotification;

  static constexpr const char* SmallIcon = "icon_0";
  std::string _smallIcon;
  std::string _largeIcon;

  void CreateNotification(int id, const std::string& title, const std::string& body, platform::DateTime time) override;
  void RequestPermission() override;
  void OpenAppSettings() override;

 private:
  platform::Routine WaitForPermission();
  platform::RoutineHandle _permissionRoutine;
};

// The component placed in the scene.
class NotificationComponent final : public AndroidNotificationComponent {};

}  // namespace Kordel::Script::Notification
