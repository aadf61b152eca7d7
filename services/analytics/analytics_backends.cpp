#include <memory>

#include "services/analytics/analytics_manager.h"
#include "services/analytics/backends/app_events_services_item.h"
#include "services/analytics/backends/attribution_services_items.h"
#include "services/analytics/backends/debug_analytics_service_item.h"
#include "services/analytics/backends/game_events_services_item.h"
#include "services/analytics/backends/json_events_services_item.h"

namespace Kordel::Script::Analytics {

AnalyticsBackendGroups MakeDefaultAnalyticsBackends(std::shared_ptr<platform::sdk::IInstallAttribution> attribution) {
  using namespace Project::Scripts::Analytics;
  auto debug = std::make_shared<DebugAnalyticsServiceItem>();
  auto appEvents = std::make_shared<AppEventsServicesItem>();
  auto install = std::make_shared<AttributionServicesItem>(std::move(attribution));
  auto gameEvents = std::make_shared<GameEventsServicesItem>();
  auto jsonEvents = std::make_shared<JsonEventsServicesItem>();
  AnalyticsBackendGroups groups;
  groups.Simple = {debug, appEvents, install, gameEvents};
  groups.Custom = {jsonEvents, std::make_shared<DebugAnalyticsServiceItem>()};
  groups.CustomEvents = {debug, appEvents, install, gameEvents, jsonEvents};
  return groups;
}

}  // namespace Kordel::Script::Analytics
