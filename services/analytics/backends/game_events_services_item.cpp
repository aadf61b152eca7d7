#include "services/analytics/backends/game_events_services_item.h"

#include "services/analytics/analytics_parameters.h"
#include "services/analytics/backends/ad_type_maps.h"

namespace Project::Scripts::Analytics {

GameEventsServicesItem::GameEventsServicesItem(platform::sdk::IGameAnalytics* sdk)
    : _sdk(sdk ? sdk : &platform::sdk::GameAnalytics()) {}

void GameEventsServicesItem::SendEvent(std::string_view eventName,
                                       const Kordel::Script::Analytics::AnalyticsDictionary& parameters) {
  std::size_t count = 0;
  for (const auto& entry : parameters) {
    std::optional<std::string> text = entry.Value().ToText();
    if (!text) continue;
    if (_fields.size() <= count) _fields.emplace_back();
    _fields[count].first.assign(entry.Key());
    _fields[count++].second.assign(*text);
  }
  _fields.resize(count);
  _name.assign(eventName);
  _sdk->CustomEvent(_name, _fields);
}

void GameEventsServicesItem::SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData& impression) {
  platform::sdk::GameEventsAdEvent event;
  event.Type = GameEventsAdTypesExtension::ToGameEventsAdType(impression.AdType);
  event.Provider = impression.Network;
  event.AdUnitId = impression.AdUnitIdentifier;
  event.Placement = impression.Placement;
  event.Revenue = impression.Revenue;
  _sdk->AdEvent(event);
}

void GameEventsServicesItem::SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct& product) {
  platform::sdk::GameEventsPurchase purchase;
  purchase.Store = "Google Play Store";
  purchase.Currency = product.IsoCurrencyCode;
  purchase.Price = static_cast<float>(product.LocalizedPrice.ToDouble());
  purchase.StoreProductId = product.StoreSpecificId;
  purchase.ProductId = product.Id;
  _sdk->InAppPurchase(purchase);
}

}  // namespace Project::Scripts::Analytics
