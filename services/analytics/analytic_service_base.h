#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "services/analytics/analytics_parameters.h"
#include "services/analytics/analytics_services_item.h"

namespace Kordel::Script::Analytics {

using Project::Scripts::Analytics::AnalyticsType;
using Project::Scripts::Analytics::IAnalyticsServicesItem;
using AnalyticsBackends = std::vector<std::shared_ptr<IAnalyticsServicesItem>>;

// Hands each event to every backend of one group, in list order. A backend that throws is logged
// and skipped: the other backends and the game code that sent the event go on.
class AnalyticServiceBase {
 public:
  AnalyticServiceBase(AnalyticsParameters& eventParameters, AnalyticsBackends backends);
  virtual ~AnalyticServiceBase() = default;
  AnalyticServiceBase(const AnalyticServiceBase&) = delete;
  AnalyticServiceBase& operator=(const AnalyticServiceBase&) = delete;

  // The pool's current event name and main dictionary.
  void SendEvent();
  void SendEvent(std::string_view name, const AnalyticsDictionary& parameters);
  // To the backends whose kind is listed.
  void SendAdRevenue(const AdImpressionData& impression, std::initializer_list<AnalyticsType> kinds);
  void SendInAppPurchaseRevenue(const StoreProduct& product, std::initializer_list<AnalyticsType> kinds);

  AnalyticsParameters& EventParameters() const { return _eventParameters; }
  const AnalyticsBackends& Backends() const { return _backends; }

 private:
  AnalyticsParameters& _eventParameters;
  AnalyticsBackends _backends;
};

}  // namespace Kordel::Script::Analytics
