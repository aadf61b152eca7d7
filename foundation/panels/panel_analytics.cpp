#include "foundation/panels/panel_analytics.h"

namespace Kordel::Script::UI {

namespace {
IPanelAnalytics* current = nullptr;
}

IPanelAnalytics* PanelAnalytics::Current() { return current; }
void PanelAnalytics::SetCurrent(IPanelAnalytics* analytics) { current = analytics; }

}  // namespace Kordel::Script::UI
