#pragma once

#include <optional>
#include <string>

#include "platform/codec/json_mapping.h"
#include "platform/engine/routine.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::RemoteConfig::ConfigData {

// The remote configuration record, the value under "ProductionConfig".
struct RemoteConfigRoot {
  // Seconds between two interstitials.
  float InterstitialInterval = 0;
  // Seconds interstitials stay blocked in the first session after the ads manager starts.
  float AdsTimingInFirstSession = 0;
  // False: no interstitial at all in the first session.
  bool UseAdsInFirstSession = false;
  // The map id the main menu selects when no card is selected.
  int SelectedMapId = 0;
  bool UseJumpMomentum = false;
  // The A/B test variant of this install; none when the record names none.
  std::optional<std::string> Variant;

  RemoteConfigRoot() = default;
  RemoteConfigRoot(float interstitialInterval, float adsTimingInFirstSession, bool useAdsInFirstSession,
                   int selectedMapId, bool useJumpMomentum, std::optional<std::string> variant)
      : InterstitialInterval(interstitialInterval),
        AdsTimingInFirstSession(adsTimingInFirstSession),
        UseAdsInFirstSession(useAdsInFirstSession),
        SelectedMapId(selectedMapId),
        UseJumpMomentum(useJumpMomentum),
        Variant(std::move(variant)) {}
  bool operator==(const RemoteConfigRoot&) const = default;

  // For a record kept in the save library.
  static constexpr auto Fields() {
    using platform::codec::Field;
    using T = RemoteConfigRoot;
    return std::make_tuple(Field("InterstitialInterval", &T::InterstitialInterval),
                           Field("AdsTimingInFirstSession", &T::AdsTimingInFirstSession),
                           Field("UseAdsInFirstSession", &T::UseAdsInFirstSession),
                           Field("SelectedMapId", &T::SelectedMapId), Field("UseJumpMomentum", &T::UseJumpMomentum),
                           Field("Variant", &T::Variant));
  }
};

}  // namespace Kordel::Script::RemoteConfig::ConfigData

namespace Kordel::Script::RemoteConfig::Interfaces {

using ConfigData::RemoteConfigRoot;

// The remote configuration as its readers see it. Start-up runs Initialize once and waits for
// it; afterwards the record is only read.
class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // Raised once the record is set.
  virtual platform::reactive::Event<>& OnInitialized() = 0;
  virtual bool IsInitialized() const = 0;
  // Ends once the configuration is ready (fetched, or the built-in defaults).
  virtual platform::Routine Initialize() = 0;
  // The current record. Before initialisation has ended it is the built-in defaults, never a
  // missing record; IsInitialized tells the two apart.
  virtual const RemoteConfigRoot& GetConfig() const = 0;
};

}  // namespace Kordel::Script::RemoteConfig::Interfaces
