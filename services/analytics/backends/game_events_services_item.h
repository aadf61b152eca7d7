#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/game_analytics.h"
#include "services/analytics/analytics_services_item.h"

namespace Project::Scripts::Analytics {

// The game-analytics SDK: custom events with text values, ad events and purchase events.
class GameEventsServicesItem final : public IAnalyticsServicesItem {
 public:
  explicit GameEventsServicesItem(platform::sdk::IGameAnalytics* sdk = nullptr);

  AnalyticsType GetAnalyticsType() const override { return AnalyticsType::GameEvents; }
  void SendEvent(std::string_view eventName, const Kordel::Script::Analytics::AnalyticsDictionary& parameters) override;
  void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) override;
  void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) override;

 private:
  platform::sdk::IGameAnalytics* _sdk;
  std::string _name;
  std::vector<std::pair<std::string, std::string>> _fields;
};

}  // namespace Project::Scripts::Analytics
