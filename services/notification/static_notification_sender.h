#pragma once

#include <vector>

#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "services/notification/notification_component.h"
#include "services/notification/notification_data.h"

namespace Kordel::Script::Notification {

// At every launch: reports the notification that opened the game, cancels everything scheduled
// before and schedules the list afresh, so each reminder counts from the last launch.
class StaticNotificationSender final : public platform::Behaviour {
 public:
  std::vector<platform::AssetRef<Config::NotificationData>> _notificationDataList;

  void Construct(Interface::INotificationComponent& notificationComponent) {
    _notificationComponent = &notificationComponent;
  }
  static inline const platform::di::Members<&StaticNotificationSender::Construct> InjectMembers{};

  void Start() override;

 private:
  platform::Routine Run();
  void ReportOpeningNotification();

  Interface::INotificationComponent* _notificationComponent = nullptr;
};

}  // namespace Kordel::Script::Notification

namespace Kordel::Script::Notification::Injection {

// Binds the scene's notification component as the one INotificationComponent.
class NotificationComponentInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<NotificationComponentBase> _notificationComponent;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::Notification::Injection
