#pragma once

#include <memory>

#include "platform/sdk/attribution.h"
#include "services/analytics/analytics_services_item.h"

namespace Project::Scripts::Analytics {

// The install-attribution SDK: it counts installs on its own and takes no events.
class AttributionServicesItem final : public IAnalyticsServicesItem {
 public:
  explicit AttributionServicesItem(std::shared_ptr<platform::sdk::IInstallAttribution> attribution)
      : _attribution(std::move(attribution)) {}
  AnalyticsType GetAnalyticsType() const override { return AnalyticsType::Attribution; }
  void SendEvent(std::string_view, const Kordel::Script::Analytics::AnalyticsDictionary&) override {}
  void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData&) override {}
  void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct&) override {}
  const std::shared_ptr<platform::sdk::IInstallAttribution>& Attribution() const { return _attribution; }

 private:
  std::shared_ptr<platform::sdk::IInstallAttribution> _attribution;
};

// The ad-revenue attribution SDK: paid impressions only.
class AdAttributionServicesItem final : public IAnalyticsServicesItem {
 public:
  explicit AdAttributionServicesItem(platform::sdk::IAdRevenueAttribution* sdk = nullptr)
      : _sdk(sdk ? sdk : &platform::sdk::AdRevenueAttributionSdk()) {}
  AnalyticsType GetAnalyticsType() const override { return AnalyticsType::AdAttribution; }
  void SendEvent(std::string_view, const Kordel::Script::Analytics::AnalyticsDictionary&) override {}
  void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) override;
  void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct&) override {}
  static std::string_view GetAdType(Kordel::Script::Advertisement::AdsEnum format);

 private:
  platform::sdk::IAdRevenueAttribution* _sdk;
};

// A metrics service of the game's own that takes nothing yet.
class GameMetricsServicesItem final : public IAnalyticsServicesItem {
 public:
  AnalyticsType GetAnalyticsType() const override { return AnalyticsType::GameMetrics; }
  void SendEvent(std::string_view, const Kordel::Script::Analytics::AnalyticsDictionary&) override {}
  void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData&) override {}
  void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct&) override {}
};

}  // namespace Project::Scripts::Analytics
