#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/contracts/advertisement.h"
#include "platform/sdk/store_purchases.h"

namespace Kordel::Script::Analytics {
class AnalyticsDictionary;

// One paid ad impression, as the mediation ad controllers report it.
struct AdImpressionData {
  double Revenue = 0;
  // The mediation controllers pass 0: no value.
  double eCPM = 0;
  std::string Network;
  Advertisement::AdsEnum AdType = Advertisement::AdsEnum::None;
  std::string Placement;
  std::string AdUnitIdentifier;
  std::optional<int> AdImpressionsCount;
};

// The store product of a finished purchase.
using StoreProduct = platform::sdk::StoreProduct;

}  // namespace Kordel::Script::Analytics

namespace Project::Scripts::Analytics {

// Which backend an analytics service item is.
enum class AnalyticsType {
  Debug = 0,
  JsonEvents = 1,
  GameMetrics = 2,
  AppEvents = 3,
  AdAttribution = 4,
  Attribution = 5,
  GameEvents = 6
};

// One backend of the analytics hub: it passes events and revenue to one outside service or to a
// record. The dictionary of SendEvent is the hub's pooled one: it is cleared and reused as soon as
// the call returns, so a backend that keeps an event copies it.
class IAnalyticsServicesItem {
 public:
  virtual ~IAnalyticsServicesItem() = default;
  virtual AnalyticsType GetAnalyticsType() const = 0;
  virtual void SendEvent(std::string_view eventName,
                         const Kordel::Script::Analytics::AnalyticsDictionary& parameters) = 0;
  virtual void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) = 0;
  virtual void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) = 0;
};

}  // namespace Project::Scripts::Analytics
