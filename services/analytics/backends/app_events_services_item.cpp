#include "services/analytics/backends/app_events_services_item.h"

#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/sdk/sdk_settings.h"
#include "services/analytics/analytics_parameters.h"
#include "services/analytics/backends/ad_type_maps.h"

namespace Project::Scripts::Analytics {

AppEventsServicesItem::AppEventsServicesItem(platform::sdk::IAppAnalytics* platform) {
  platform::sdk::IAppAnalytics& app = platform ? *platform : platform::sdk::AppAnalytics();
  _app = &app;
  if (!app.HasDefaultInstance()) {
    platform::Log::Error("[AppEventsServicesItem] The app platform must be initialised before this backend is used");
    return;
  }
  _isInitialized = true;
}

void AppEventsServicesItem::SendEvent(std::string_view eventName,
                                      const Kordel::Script::Analytics::AnalyticsDictionary& parameters) {
  if (!_isInitialized) return;
  // The parameters' strings are kept between events, so that a warm backend reuses them.
  std::size_t count = 0;
  for (const auto& entry : parameters) {
    std::optional<std::string> text = entry.Value().ToText();
    if (!text) {
      platform::Log::Error("[AppEventsServicesItem] SendEvent: parameter " + entry.Key() + " has no value (" +
                           ToString(entry.Value().Kind()) + "); left out");
      continue;
    }
    if (_parameters.size() <= count) _parameters.emplace_back();
    auto& parameter = _parameters[count++];
    parameter.Name.assign(entry.Key());
    parameter.Value.assign(*text);
    parameter.Number.reset();
  }
  _parameters.resize(count);
  _app->LogEvent(eventName, _parameters);
}

void AppEventsServicesItem::SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) {
  platform::Log::Info(platform::FormatNumber(impression.Revenue) + " " + impression.Network + " " +
                      impression.AdUnitIdentifier + " " + impression.Placement);
  const std::vector<platform::sdk::AppEventParameter> parameters{
      {"ad_platform", platform::sdk::SdkSettings::Current().AdPlatform, std::nullopt},
      {"ad_source", impression.Network, std::nullopt},
      {"ad_unit_name", impression.AdUnitIdentifier, std::nullopt},
      {"ad_format", std::string(AdFormatName(impression.AdType)), std::nullopt},
      {"currency", "USD", std::nullopt},
      {"value", platform::FormatNumber(impression.Revenue), impression.Revenue},
  };
  _app->LogEvent("ad_impression", parameters);
}

void AppEventsServicesItem::SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) {
  platform::sdk::AppPurchaseEvent purchase;
  purchase.Currency = product.IsoCurrencyCode;
  purchase.Value = product.LocalizedPrice.ToDouble();
  purchase.TransactionId = product.TransactionId;
  purchase.ItemId = product.Id;
  purchase.ItemName = product.LocalizedTitle;
  purchase.Quantity = 1;
  purchase.Affiliation = "in_app_store";
  _app->LogPurchase(purchase);
}

}  // namespace Project::Scripts::Analytics
