/*
 * Runs the launch-time notification sequence as a routine, spread over frames, and binds the
 * component it works through. The installer registers that component under its interface,
 * Construct receives it, and Start must come after that injection. The routine then initialises
 * the component, reads the opening notification, cancels, and creates the new list in that order.
 */
#include "services/notification/static_notification_sender.h"

#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/di/container_builder.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Notification {

using platform::Log;

void StaticNotificationSender::Start() {
  if (!_notificationComponent) {
    Log::Error("[StaticNotificationSender] No notification component was injected");
    return;
  }
  StartRoutine(Run());
}

platform::Routine StaticNotificationSender::Run() {
  Log::Info("[StaticNotificationSender] Init");
  co_await _notificationComponent->Init();

  co_await platform::EndOfFrame{};
  ReportOpeningNotification();

  Log::Info("[StaticNotificationSender] CancelAll");
  // Cancelling comes after the opening id was read, so the report cannot depend on what cancelling
  // leaves behind, and before creation, which would otherwise be wiped out.
  _notificationComponent->CancelAll();
  co_await platform::EndOfFrame{};

  Log::Info("[StaticNotificationSender] CreateNotification");
  for (const auto& data : _notificationDataList) {
    // An empty slot in the list is skipped and the remaining entries are still scheduled.
    if (!data) continue;
    _notificationComponent->CreateNotification(data->Id(), data->GetTitle(), data->GetBody(), data->GetTime());
  }
}

void StaticNotificationSender::ReportOpeningNotification() {
  const int id = _notificationComponent->GetLastNotification();
  Log::Info(platform::Format("[StaticNotificationSender] OpenNotification {0}", id));
  // Zero and negative ids end here quietly; only a positive id without an enum name earns the
  // warning below.
  if (id <= 0) return;
  const std::string* name = platform::Enums::Name(static_cast<Enum::NotificationId>(id));
  if (!name) {
    Log::Warning(platform::Format("[StaticNotificationSender] NotificationId {0} not found in NotificationId enum", id));
    return;
  }
  if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->OpenAppWithNotification(*name);
}

}  // namespace Kordel::Script::Notification

namespace Kordel::Script::Notification::Injection {

void NotificationComponentInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  builder.RegisterComponent(_notificationComponent.Get()).As<Interface::INotificationComponent>();
}

}  // namespace Kordel::Script::Notification::Injection
