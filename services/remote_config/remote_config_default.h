#pragma once

#include <optional>
#include <string>

#include "foundation/contracts/remote_config.h"
#include "platform/content/asset.h"

namespace Kordel::Script::RemoteConfig::ConfigData {

// The authored form of the defaults: as the record, with an empty variant text for none.
struct RemoteConfigDefaultValues {
  float InterstitialInterval = 0;
  float AdsTimingInFirstSession = 0;
  bool UseAdsInFirstSession = false;
  int SelectedMapId = 0;
  bool UseJumpMomentum = false;
  std::string Variant;
};

// The built-in defaults of the remote configuration, and how many failed fetches make the game
// stop asking.
class RemoteConfigDefault : public platform::ConfigAsset {
 public:
  RemoteConfigDefaultValues remoteConfigRoot;
  int _maxLoadAttempts = 3;

  // The defaults as a record.
  RemoteConfigRoot Root() const;
  float InterstitialInterval() const { return remoteConfigRoot.InterstitialInterval; }
  float AdsTimingInFirstSession() const { return remoteConfigRoot.AdsTimingInFirstSession; }
  bool UseAdsInFirstSession() const { return remoteConfigRoot.UseAdsInFirstSession; }
  int SelectedMapId() const { return remoteConfigRoot.SelectedMapId; }
  bool UseJumpMomentum() const { return remoteConfigRoot.UseJumpMomentum; }
  std::optional<std::string> Variant() const;
  int MaxLoadAttempts() const { return _maxLoadAttempts; }

  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Kordel::Script::RemoteConfig::ConfigData
