#include "services/analytics/analytics_types.h"

#include "platform/content/type_registry.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_scene_reporters.h"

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
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script::Analytics
