#include <memory>

#include "services/analytics/analytics_manager.h"
#include "services/analytics/local_analytics_service_item.h"

namespace Kordel::Script::Analytics {

AnalyticsBackendGroups MakeDefaultAnalyticsBackends() {
  auto local = std::make_shared<Project::Scripts::Analytics::LocalAnalyticsServiceItem>();
  AnalyticsBackendGroups groups;
  groups.Simple = {local};
  groups.CustomEvents = {local};
  return groups;
}

}  // namespace Kordel::Script::Analytics
