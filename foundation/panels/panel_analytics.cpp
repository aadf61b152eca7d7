#include "foundation/panels/panel_analytics.h"

#include "foundation/contracts/analytics_hub.h"

namespace Kordel::Script::UI {

IPanelAnalytics* PanelAnalytics::Current() { return Analytics::IAnalyticsHub::Instance(); }

}  // namespace Kordel::Script::UI
