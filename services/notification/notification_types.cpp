/*
 * Enters the notification enum, data assets, interface and components in the platform's type
 * registry, pairing the types and their fields with text names. Types are listed after the
 * notification types they derive from, and a derived type names its base instead of repeating the
 * base's fields. The work sits in the initialiser of a local static, so the first call does it and
 * later calls find it done.
 */
#include "services/notification/notification_types.h"

#include "platform/content/type_registry.h"
#include "services/notification/notification_component.h"
#include "services/notification/notification_data.h"
#include "services/notification/static_notification_sender.h"

namespace Kordel::Script::Notification {

void RegisterNotificationTypes() {
  // The language runs this initialiser once, even when threads arrive together; the others wait
  // for it to finish. If it threw, the next call would run it again from the start.
  static const bool registered = [] {
    using platform::TypeRegistry;
    using Enum::NotificationId;
    // The list is written by hand, so a new enumerator needs its own line here as well as in the
    // enum.
    TypeRegistry::Enum<NotificationId>("_Kordel.Script.Notification.Enum.NotificationId")
        .Value("None", NotificationId::None)
        .Value("ActiveTime", NotificationId::ActiveTime)
        .Value("LuckyWheel", NotificationId::LuckyWheel)
        .Value("ReturningNotify", NotificationId::ReturningNotify)
        .Value("DailyNotify", NotificationId::DailyNotify)
        .Value("RetentionNotifyD3", NotificationId::RetentionNotifyD3)
        .Value("RetentionNotifyD5", NotificationId::RetentionNotifyD5)
        .Value("RetentionNotifyD7", NotificationId::RetentionNotifyD7)
        .Value("TestNotify", NotificationId::TestNotify);
    // Fields are bound by member pointer: renaming a member stops the build here, but a changed
    // text name compiles without complaint.
    TypeRegistry::Asset<Config::NotificationData>("_Kordel.Script.Notification.Config.NotificationData")
        .Field("_id", &Config::NotificationData::_id)
        .Field("_title", &Config::NotificationData::_title)
        .Field("_body", &Config::NotificationData::_body);
    TypeRegistry::Asset<Config::NotificationOnTimeData>("_Kordel.Script.Notification.Config.NotificationOnTimeData")
        .Base<Config::NotificationData>()
        .Field("_hoursNotification", &Config::NotificationOnTimeData::_hoursNotification)
        .Field("_addedDays", &Config::NotificationOnTimeData::_addedDays)
        .Field("_startTimeInterval", &Config::NotificationOnTimeData::_startTimeInterval)
        .Field("_endTimeInterval", &Config::NotificationOnTimeData::_endTimeInterval);
    // The text "_addedMinuts" matches the member's own spelling; changing just one of the two
    // makes the registered name and the member differ.
    TypeRegistry::Asset<Config::NotificationViaTimeData>("_Kordel.Script.Notification.Config.NotificationViaTimeData")
        .Base<Config::NotificationData>()
        .Field("_addedDays", &Config::NotificationViaTimeData::_addedDays)
        .Field("_addedHours", &Config::NotificationViaTimeData::_addedHours)
        .Field("_addedMinuts", &Config::NotificationViaTimeData::_addedMinuts);
    TypeRegistry::Interface<Interface::INotificationComponent>(
        "_Kordel.Script.Notification.Interface.INotificationComponent");
    TypeRegistry::Component<NotificationComponentBase>("_Kordel.Script.Notification.NotificationComponentBase")
        .Base<platform::Behaviour>()
        .Base<Interface::INotificationComponent>()
        .Field("_channelId", &NotificationComponentBase::_channelId)
        .Field("_channelName", &NotificationComponentBase::_channelName)
        .Field("_channelDescription", &NotificationComponentBase::_channelDescription);
    // The chain runs from NotificationComponent through this type to NotificationComponentBase, so
    // the three channel fields are listed only at the base.
    TypeRegistry::Component<AndroidNotificationComponent>("_Kordel.Script.Notification.AndroidNotificationComponent")
        .Base<NotificationComponentBase>()
        .Field("_smallIcon", &AndroidNotificationComponent::_smallIcon)
        .Field("_largeIcon", &AndroidNotificationComponent::_largeIcon);
    TypeRegistry::Component<NotificationComponent>("_Kordel.Script.Notification.NotificationComponent")
        .Base<AndroidNotificationComponent>();
    // The injected _notificationComponent pointer is left out of the fields, since Construct sets
    // it.
    TypeRegistry::Component<StaticNotificationSender>("_Kordel.Script.Notification.StaticNotificationSender")
        .Base<platform::Behaviour>()
        .Field("_notificationDataList", &StaticNotificationSender::_notificationDataList);
    TypeRegistry::Component<Injection::NotificationComponentInstaller>(
        "_Kordel.Script.Notification.Injection.NotificationComponentInstaller")
        .Field("_notificationComponent", &Injection::NotificationComponentInstaller::_notificationComponent);
    // The value only gives the static something to hold; nothing reads it as a result.
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script::Notification
