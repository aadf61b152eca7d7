#pragma once

#include <string>

#include "services/analytics/analytics_services_item.h"

namespace Project::Scripts::Analytics {

// Writes every event and revenue report to the log, for a developer watching a run.
class DebugAnalyticsServiceItem final : public IAnalyticsServicesItem {
 public:
  AnalyticsType GetAnalyticsType() const override { return AnalyticsType::Debug; }
  void SendEvent(std::string_view eventName, const Kordel::Script::Analytics::AnalyticsDictionary& parameters) override;
  void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) override;
  void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) override;

  // The impression as the log shows it.
  static std::string ToText(const Kordel::Script::Analytics::AdImpressionData& impression);

 private:
  std::string _line;
};

}  // namespace Project::Scripts::Analytics
