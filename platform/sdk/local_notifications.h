#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/engine/async_op.h"

namespace platform::sdk {

// The device's local-notification service, as the game sees it: a channel, a schedule of
// notifications keyed by id, the id of the notification that opened the application, and the
// permission to post.

struct NotificationChannel {
  std::string Id = "default_channel";
  std::string Name = "Default";
  std::string Description = "Game notifications";
};

struct LocalNotification {
  int Id = 0;
  std::string Title;
  std::string Body;
  std::string SmallIcon;
  std::string ChannelId;
  // Local time of delivery.
  DateTime FireTime;
};

enum class NotificationPermission { NotRequested = 0, RequestPending = 1, Allowed = 2, Denied = 3 };
const char* ToString(NotificationPermission permission);

// A permission request the device answers later; poll Status once a frame.
struct NotificationPermissionRequest {
  NotificationPermission Status = NotificationPermission::RequestPending;
};

class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;
  // Settles once the service can take notifications on that channel.
  virtual AsyncOp<> Initialize(const NotificationChannel& channel) = 0;
  virtual bool IsInitialized() const = 0;
  // Schedules it on its channel; one already pending with the same id is replaced.
  virtual void Schedule(const LocalNotification& notification) = 0;
  // Pending notifications in the order they were scheduled.
  virtual const std::vector<LocalNotification>& Pending() const = 0;
  // The pending notification with that id, if any.
  virtual std::optional<LocalNotification> Find(int id) const = 0;
  // False when nothing with that id was pending.
  virtual bool Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  // The notification the user tapped to open the application: none, or one with or without an id.
  struct Opening {
    std::optional<int> Id;
  };
  virtual std::optional<Opening> LastOpening() const = 0;
  virtual NotificationPermission Permission() const = 0;
  virtual std::shared_ptr<const NotificationPermissionRequest> RequestPermission() = 0;
  virtual void OpenAppNotificationSettings() = 0;
};

// Keeps the schedule in "notifications.json" of the data folder, so that what was scheduled is
// still pending in the next run, as on a phone; Initialize reads it. Notifications whose time has passed when the
// file is read were delivered while the game was closed and are dropped. Tests script the
// permission answer, the opening notification and how many frames the device takes to answer.
class LocalNotificationServiceStandIn final : public ILocalNotificationService {
 public:
  static constexpr const char* FileName = "notifications.json";

  struct Script {
    NotificationPermission Permission = NotificationPermission::Allowed;
    // The answer to a request while the permission is not yet given.
    NotificationPermission RequestAnswer = NotificationPermission::Allowed;
    std::optional<Opening> OpenedBy;
    int FramesToAnswer = 1;
    bool InitializeFails = false;
  };

  LocalNotificationServiceStandIn() = default;
  explicit LocalNotificationServiceStandIn(Script script) : script_(std::move(script)) {}

  AsyncOp<> Initialize(const NotificationChannel& channel) override;
  bool IsInitialized() const override { return initialized_; }
  void Schedule(const LocalNotification& notification) override;
  const std::vector<LocalNotification>& Pending() const override { return pending_; }
  std::optional<LocalNotification> Find(int id) const override;
  bool Cancel(int id) override;
  void CancelAll() override;
  std::optional<Opening> LastOpening() const override { return script_.OpenedBy; }
  NotificationPermission Permission() const override { return script_.Permission; }
  std::shared_ptr<const NotificationPermissionRequest> RequestPermission() override;
  void OpenAppNotificationSettings() override;

  Script& Scripted() { return script_; }
  const NotificationChannel& Channel() const { return channel_; }
  int SettingsOpened() const { return settingsOpened_; }
  // The schedule's file in the current data folder.
  static std::string FilePath();

  // The file's text as a schedule: entries that cannot be read are counted and left out, those
  // due by `utcNow` are left out; a text that is no list is damaged.
  struct ReadResult {
    std::vector<LocalNotification> Pending;
    int Dropped = 0;
    bool Damaged = false;
    std::string Error;
  };
  static ReadResult ReadSchedule(std::string_view text, DateTime utcNow);

 private:
  void Load();
  void Save() const;

  Script script_;
  NotificationChannel channel_;
  std::vector<LocalNotification> pending_;
  bool initialized_ = false;
  int settingsOpened_ = 0;
  // Answers still on their way to a stand-in that is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The process-wide service; the stand-in unless a host installs another.
ILocalNotificationService& LocalNotifications();
void SetLocalNotifications(ILocalNotificationService* service);

}  // namespace platform::sdk
