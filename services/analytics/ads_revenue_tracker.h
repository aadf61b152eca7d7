#pragma once

#include <optional>
#include <string>

#include "services/analytics/analytics_services_item.h"

namespace Kordel::Script::Analytics {

// Where the ad controllers report every paid impression: the analytics hub, or a fake in tests.
class IAdsRevenueTracker {
 public:
  virtual ~IAdsRevenueTracker() = default;
  virtual void TrackAdsRevenue(const AdImpressionData& impression) = 0;
};

// What the purchase report reads of the offers: whether any offer was bought (the payer flag) and
// the description the last opened offer was opened with. The offers layer implements it.
class IOfferPurchaseInfo {
 public:
  virtual ~IOfferPurchaseInfo() = default;
  virtual bool PurchasedOfferExists() const = 0;
  virtual std::optional<std::string> OpenOfferDescription() const = 0;
};

}  // namespace Kordel::Script::Analytics
