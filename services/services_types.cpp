#include "services/services_types.h"

#include "services/analytics/analytics_types.h"
#include "services/remote_config/remote_config_installer.h"

namespace Kordel::Script {

void RegisterServicesTypes() {
  Analytics::RegisterAnalyticsTypes();
  RemoteConfig::RegisterRemoteConfigTypes();
}

}  // namespace Kordel::Script
