#pragma once

namespace Kordel::Script::Notification {

// Registers the notification components, assets and ids. Safe to call more than once.
void RegisterNotificationTypes();

}  // namespace Kordel::Script::Notification
