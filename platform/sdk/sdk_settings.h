#pragma once

#include <string>

namespace platform::sdk {

// Keys and ids of the outside services. Each has a default the game ships with; a file
// "sdk_settings.json" in the data folder (kept out of the repository) replaces any of them:
//   {"JsonEventsApiKey": "...", "AttributionApiKey": "...", "AdPlatform": "..."}
// Unknown members are ignored; a member that is no text keeps its default. Values are never
// logged or recorded: logs name the member only.
struct SdkSettings {
  static constexpr const char* FileName = "sdk_settings.json";

  // The JSON-events analytics SDK's API key.
  std::string JsonEventsApiKey = "00000000-0000-0000-0000-000000000000";
  // The install-attribution SDK's key: 32 upper-case letters and digits.
  std::string AttributionApiKey = "00000000000000000000000000000000";
  // The mediation platform's name, sent as "ad_platform" with every paid impression.
  std::string AdPlatform = "Mediation";
  // The ad-revenue attribution SDK's source id.
  std::string AdRevenueSourceId = "mediation";
  // The ad-mediation SDK's key and the ad units of each format.
  std::string MediationSdkKey = "";
  std::string BannerAdUnitId = "banner";
  std::string InterstitialAdUnitId = "interstitial";
  std::string RewardedAdUnitId = "rewarded";

  // The settings of the current data folder: read on first use, again after Reload.
  static const SdkSettings& Current();
  static void Reload();
  // Reads the file at `path`; the defaults where it is missing or unreadable.
  static SdkSettings Read(const std::string& path);
};

}  // namespace platform::sdk
