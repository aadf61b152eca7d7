#pragma once

#include <vector>

#include "platform/sdk/app_analytics.h"
#include "services/analytics/analytics_services_item.h"

namespace Project::Scripts::Analytics {

// The app-analytics platform: one text parameter per entry, "ad_impression" for paid ads and the
// platform's purchase event. Without a default app instance its events are dropped for the run;
// its ad revenue still goes out.
class AppEventsServicesItem final : public IAnalyticsServicesItem {
 public:
  explicit AppEventsServicesItem(platform::sdk::IAppAnalytics* platform = nullptr);

  AnalyticsType GetAnalyticsType() const override { return AnalyticsType::AppEvents; }
  void SendEvent(std::string_view eventName, const Kordel::Script::Analytics::AnalyticsDictionary& parameters) override;
  void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) override;
  void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) override;

  bool IsInitialized() const { return _isInitialized; }

 private:
  platform::sdk::IAppAnalytics* _app = nullptr;
  bool _isInitialized = false;
  std::vector<platform::sdk::AppEventParameter> _parameters;
};

}  // namespace Project::Scripts::Analytics
