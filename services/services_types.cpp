#include "services/services_types.h"

#include "services/analytics/analytics_types.h"

namespace Kordel::Script {

void RegisterServicesTypes() { Analytics::RegisterAnalyticsTypes(); }

}  // namespace Kordel::Script
