#include "services/analytics/analytics_types.h"

#include "platform/content/type_registry.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_scene_reporters.h"
#include "services/analytics/heat_map/fall_heat_map.h"

namespace Kordel::Script::Analytics {

void RegisterAnalyticsTypes() {
  static const bool registered = [] {
    using platform::TypeRegistry;
    TypeRegistry::Component<AnalyticsManager>("_Kordel.Script.Analytics.AnalyticsManager").Base<platform::Behaviour>();
    TypeRegistry::Component<JumpAnalyticsSender>("_Kordel.Script.Analytics.JumpAnalyticsSender")
        .Base<platform::Behaviour>()
        .Field("_jumpButton", &JumpAnalyticsSender::_jumpButton);
    TypeRegistry::Component<AnalyticsButton>("_Kordel.Script.Analytics.AnalyticsButton")
        .Base<platform::Behaviour>()
        .Field("_eventName", &AnalyticsButton::_eventName)
        .Operation("SendEvent", &AnalyticsButton::SendEvent);
    TypeRegistry::Component<AnalyticsLocationPlayerTrigger>("_Kordel.Script.Analytics.AnalyticsLocationPlayerTrigger")
        .Base<platform::Behaviour>();
    using HeatMap::FallHeatMap;
    TypeRegistry::Component<FallHeatMap>("_Kordel.Script.Analytics.HeatMap.FallHeatMap")
        .Base<platform::Behaviour>()
        .Field("csvFile", &FallHeatMap::csvFile)
        .Field("_red", &FallHeatMap::_red)
        .Field("_yellow", &FallHeatMap::_yellow)
        .Field("_green", &FallHeatMap::_green)
        .Field("_redParent", &FallHeatMap::_redParent)
        .Field("_yellowParent", &FallHeatMap::_yellowParent)
        .Field("_greenParent", &FallHeatMap::_greenParent)
        .Field("_redName", &FallHeatMap::_redName)
        .Field("_yellowName", &FallHeatMap::_yellowName)
        .Field("_greenName", &FallHeatMap::_greenName)
        .Operation("Read", &FallHeatMap::Read)
        .Operation("Clear", &FallHeatMap::Clear);
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script::Analytics
