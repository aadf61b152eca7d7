#include "services/analytics/backends/ad_type_maps.h"

#include <stdexcept>

namespace Project::Scripts::Analytics {

using platform::sdk::GameEventsAdType;
using platform::sdk::JsonEventsAdType;

std::string_view AdFormatName(AdsEnum format) {
  const std::string_view name = Kordel::Script::Advertisement::AdsEnumName(format);
  return name == "Unknown" ? "None" : name;
}

GameEventsAdType GameEventsAdTypesExtension::ToGameEventsAdType(AdsEnum format) {
  switch (format) {
    case AdsEnum::None: throw std::invalid_argument("AdsEnum None is not supported by the game-analytics SDK");
    case AdsEnum::Interstitial: return GameEventsAdType::Interstitial;
    case AdsEnum::Banner: return GameEventsAdType::Banner;
    case AdsEnum::Rewarded: break;
  }
  return GameEventsAdType::Reward;
}

std::optional<JsonEventsAdType> JsonEventsAdTypeOf(AdsEnum format) {
  switch (format) {
    case AdsEnum::Interstitial: return JsonEventsAdType::Interstitial;
    case AdsEnum::Rewarded: return JsonEventsAdType::Rewarded;
    case AdsEnum::Banner: return JsonEventsAdType::Banner;
    case AdsEnum::None: break;
  }
  return std::nullopt;
}

std::string_view AdAttributionAdTypeOf(AdsEnum format) {
  switch (format) {
    case AdsEnum::Interstitial: return "interstitial";
    case AdsEnum::Rewarded: return "rewarded";
    case AdsEnum::Banner: return "banner";
    case AdsEnum::None: break;
  }
  return {};
}

}  // namespace Project::Scripts::Analytics
