#include "platform/sdk/game_analytics.h"

namespace platform::sdk {
namespace {
IGameAnalytics* g_analytics = nullptr;
}
IGameAnalytics& GameAnalytics() {
  static GameAnalyticsStandIn standIn;
  return g_analytics ? *g_analytics : standIn;
}
void SetGameAnalytics(IGameAnalytics* analytics) { g_analytics = analytics; }
}  // namespace platform::sdk
