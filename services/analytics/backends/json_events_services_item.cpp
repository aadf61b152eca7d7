#include "services/analytics/backends/json_events_services_item.h"

#include "platform/core/log.h"
#include "platform/sdk/sdk_settings.h"
#include "services/analytics/analytics_data_controller.h"
#include "services/analytics/analytics_parameters.h"
#include "services/analytics/backends/ad_type_maps.h"

namespace Project::Scripts::Analytics {

JsonEventsServicesItem::JsonEventsServicesItem(platform::sdk::IJsonEventsAnalytics* sdk)
    : _sdk(sdk ? sdk : &platform::sdk::JsonEventsAnalytics()) {}

std::optional<platform::sdk::JsonEventsAdType> JsonEventsServicesItem::GetAdType(
    Kordel::Script::Advertisement::AdsEnum format) {
  return JsonEventsAdTypeOf(format);
}

void JsonEventsServicesItem::SendEvent(std::string_view eventName,
                                       const Kordel::Script::Analytics::AnalyticsDictionary& parameters) {
  _json.clear();
  parameters.AppendJson(_json);
  _sdk->ReportEvent(eventName, _json);
}

void JsonEventsServicesItem::SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) {
  platform::sdk::JsonEventsAdRevenue revenue;
  revenue.Revenue = impression.Revenue;
  revenue.Currency = "USD";
  revenue.AdNetwork = impression.Network;
  revenue.AdUnitName = impression.AdUnitIdentifier;
  revenue.AdType = GetAdType(impression.AdType);
  _sdk->ReportAdRevenue(revenue);
}

void JsonEventsServicesItem::SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) {
  platform::sdk::JsonEventsRevenue revenue;
  revenue.PriceMicros = product.LocalizedPrice.ToMicros();
  revenue.Currency = product.IsoCurrencyCode;
  revenue.ProductId = product.Id;
  revenue.Quantity = 1;
  _sdk->ReportRevenue(revenue);
}

void JsonEventsActivator::Activate() {
  platform::sdk::JsonEventsConfig config;
  config.ApiKey = platform::sdk::SdkSettings::Current().JsonEventsApiKey;
  config.HandleFirstActivationAsUpdate = !IsFirstLaunch();
  platform::sdk::JsonEventsAnalytics().Activate(config);
}

bool JsonEventsActivator::IsFirstLaunch() {
  Kordel::Script::Analytics::AnalyticsDataController data;
  data.Load();
  return data.IsFirstLaunch();
}

}  // namespace Project::Scripts::Analytics
