#pragma once

#include <optional>
#include <string_view>

#include "foundation/contracts/advertisement.h"
#include "platform/sdk/game_analytics.h"
#include "platform/sdk/json_events_analytics.h"

namespace Project::Scripts::Analytics {

using Kordel::Script::Advertisement::AdsEnum;

// The format's member name ("Interstitial"), which reports send as the ad's format.
std::string_view AdFormatName(AdsEnum format);

// The game-analytics SDK's ad type: Rewarded and anything unlisted are Reward; None throws,
// since the SDK has no type for it.
struct GameEventsAdTypesExtension {
  static platform::sdk::GameEventsAdType ToGameEventsAdType(AdsEnum format);
};

// The JSON-events SDK's ad type; none for None.
std::optional<platform::sdk::JsonEventsAdType> JsonEventsAdTypeOf(AdsEnum format);

// The ad-revenue attribution SDK's format text ("interstitial"); empty for None.
std::string_view AdAttributionAdTypeOf(AdsEnum format);

}  // namespace Project::Scripts::Analytics
