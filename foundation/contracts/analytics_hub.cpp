#include "foundation/contracts/analytics_hub.h"

namespace Kordel::Script::Analytics {
namespace {
IAnalyticsHub* g_instance = nullptr;
}
IAnalyticsHub* IAnalyticsHub::Instance() { return g_instance; }
void IAnalyticsHub::SetInstance(IAnalyticsHub* hub) { g_instance = hub; }
}  // namespace Kordel::Script::Analytics
