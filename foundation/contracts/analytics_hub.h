#pragma once

#include <string>

#include "foundation/account/account_analytics.h"
#include "platform/core/date_time.h"

namespace Kordel::Script::Analytics {

// What the foundation reports to the analytics hub. The analytics layer implements it and sets
// itself as the instance; while none is set, reports are skipped.
class IAnalyticsHub : public Data::IAccountAnalytics {
 public:
  virtual void Initialize(platform::DateTime now) = 0;
  // One "game_loading" report per start-up step.
  virtual void SendAppLoadingEvent(const std::string& step, double stepSeconds, float totalSeconds) = 0;
  // Read before TrackStartGame counts the start.
  virtual bool IsFirstLaunch() const = 0;
  virtual void TrackStartGame() = 0;
  virtual void SendPanelShowEvent(const std::string& panelName) = 0;
  virtual void SetCurrentView(const std::string& viewName) = 0;
  virtual const std::string& CurrentView() const = 0;

  static IAnalyticsHub* Instance();
  static void SetInstance(IAnalyticsHub* hub);
};

}  // namespace Kordel::Script::Analytics
