#pragma once

#include <string>

#include "platform/sdk/json_events_analytics.h"
#include "services/analytics/analytics_services_item.h"

namespace Project::Scripts::Analytics {

// The second app-analytics SDK: each event's parameters as one JSON text, ad revenue in "USD"
// and purchase revenue in millionths of the currency unit.
class JsonEventsServicesItem final : public IAnalyticsServicesItem {
 public:
  explicit JsonEventsServicesItem(platform::sdk::IJsonEventsAnalytics* sdk = nullptr);

  AnalyticsType GetAnalyticsType() const override { return AnalyticsType::JsonEvents; }
  void SendEvent(std::string_view eventName, const Kordel::Script::Analytics::AnalyticsDictionary& parameters) override;
  void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) override;
  void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) override;

  static std::optional<platform::sdk::JsonEventsAdType> GetAdType(Kordel::Script::Advertisement::AdsEnum format);

 private:
  platform::sdk::IJsonEventsAnalytics* _sdk;
  std::string _json;
};

// Activates the JSON-events SDK once when the application loads, before the first scene. The
// first activation of an install counts as an update unless this is the first launch.
class JsonEventsActivator {
 public:
  JsonEventsActivator() = delete;
  static void Activate();
  // From the saved analytics record (made with its defaults when there is none yet).
  static bool IsFirstLaunch();
};

}  // namespace Project::Scripts::Analytics
