#include "services/analytics/backends/debug_analytics_service_item.h"

#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "services/analytics/analytics_parameters.h"
#include "services/analytics/backends/ad_type_maps.h"

namespace Project::Scripts::Analytics {

void DebugAnalyticsServiceItem::SendEvent(std::string_view eventName,
                                          const Kordel::Script::Analytics::AnalyticsDictionary& parameters) {
  _line.assign("<color=yellow>eventName:</color> ");
  _line.append(eventName);
  _line.append(", <color=cyan>parameters:</color> ");
  parameters.AppendJson(_line);
  platform::Log::Info(_line);
}

std::string DebugAnalyticsServiceItem::ToText(const Kordel::Script::Analytics::AdImpressionData& impression) {
  std::string text = "Revenue: " + platform::FormatNumber(impression.Revenue) + ", Network: " + impression.Network +
                     ", AdType: " + std::string(AdFormatName(impression.AdType)) +
                     ", Placement: " + impression.Placement + ", AdUnit: " + impression.AdUnitIdentifier;
  if (impression.AdImpressionsCount) text += ", Impressions: " + std::to_string(*impression.AdImpressionsCount);
  return text;
}

void DebugAnalyticsServiceItem::SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) {
  platform::Log::Info(platform::Format("<color=yellow>SendRevenue:</color> {0}", ToText(impression)));
}

void DebugAnalyticsServiceItem::SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) {
  platform::Log::Info("<color=yellow>SendInAppPurchaseRevenue:</color> " + product.Id + ", " +
                      platform::Format("<color=cyan>Price:</color> {0}, ", product.LocalizedPrice.ToString()) +
                      "<color=green>Currency:</color> " + product.IsoCurrencyCode);
}

}  // namespace Project::Scripts::Analytics
