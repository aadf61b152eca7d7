#include "services/analytics/backends/attribution_services_items.h"

#include "platform/sdk/sdk_settings.h"
#include "services/analytics/backends/ad_type_maps.h"

namespace Project::Scripts::Analytics {

std::string_view AdAttributionServicesItem::GetAdType(Kordel::Script::Advertisement::AdsEnum format) {
  return AdAttributionAdTypeOf(format);
}

void AdAttributionServicesItem::SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) {
  platform::sdk::AdRevenueAttribution revenue;
  revenue.SourceId = platform::sdk::SdkSettings::Current().AdRevenueSourceId;
  revenue.Revenue = impression.Revenue;
  revenue.Currency = "USD";
  revenue.ImpressionsCount = impression.AdImpressionsCount;
  revenue.Network = impression.Network;
  revenue.AdUnit = impression.AdUnitIdentifier;
  revenue.Placement = std::string(GetAdType(impression.AdType));
  _sdk->TrackAdRevenue(revenue);
}

}  // namespace Project::Scripts::Analytics
