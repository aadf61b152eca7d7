#pragma once

#include <string>

#include "foundation/account/account_analytics.h"
#include "foundation/panels/panel_analytics.h"
#include "platform/core/date_time.h"

namespace Kordel::Script::Analytics {

// What the foundation reports to the analytics hub: start-up, the account's changes and the
// screens. The analytics layer implements it and sets itself as the instance; while none is
// set, callers skip their reports.
class IAnalyticsHub : public Data::IAccountAnalytics, public UI::IPanelAnalytics {
 public:
  // Once per run, with the local time the start-up began.
  virtual void Initialize(platform::DateTime startTime) = 0;
  virtual bool IsInitialized() const = 0;
  // One "game_loading" report per start-up step.
  virtual void SendAppLoadingEvent(const std::string& step, double stepSeconds, float totalSeconds) = 0;
  // Read before TrackStartGame counts the start.
  virtual bool IsFirstLaunch() const = 0;
  virtual void TrackStartGame() = 0;

  static IAnalyticsHub* Instance();
  static void SetInstance(IAnalyticsHub* hub);
};

}  // namespace Kordel::Script::Analytics
