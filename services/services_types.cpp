#include "services/services_types.h"

#include "services/advertisement/advertisement_types.h"
#include "services/analytics/analytics_types.h"
#include "services/remote_config/remote_config_installer.h"
#include "services/gameplay_monitoring/gameplay_monitoring_types.h"
#include "services/notification/notification_types.h"
#include "services/rate_us/rate_us_types.h"

namespace Kordel::Script {

void RegisterServicesTypes() {
  Analytics::RegisterAnalyticsTypes();
  Advertisement::RegisterAdvertisementTypes();
  RemoteConfig::RegisterRemoteConfigTypes();
  Notification::RegisterNotificationTypes();
  RateUs::RegisterRateUsTypes();
  Services::GamePlayMonitoring::RegisterGameplayMonitoringTypes();
}

}  // namespace Kordel::Script
