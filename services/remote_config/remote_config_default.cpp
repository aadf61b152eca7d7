/*
 * Converts the authored defaults into the runtime record and checks their numbers. The two forms
 * differ in the variant, which is text in the asset and optional in the record.
 */
#include "services/remote_config/remote_config_default.h"

#include <cmath>

namespace Kordel::Script::RemoteConfig::ConfigData {

std::optional<std::string> RemoteConfigDefault::Variant() const {
  if (remoteConfigRoot.Variant.empty()) return std::nullopt;
  return remoteConfigRoot.Variant;
}

RemoteConfigRoot RemoteConfigDefault::Root() const {
  const auto& v = remoteConfigRoot;
  return RemoteConfigRoot(v.InterstitialInterval, v.AdsTimingInFirstSession, v.UseAdsInFirstSession, v.SelectedMapId,
                          v.UseJumpMomentum, Variant());
}

void RemoteConfigDefault::Validate(std::vector<std::string>& errors) const {
  // Each bad timing adds its own entry. The finite test is needed because NaN < 0 is false.
  for (float seconds : {remoteConfigRoot.InterstitialInterval, remoteConfigRoot.AdsTimingInFirstSession})
    if (!std::isfinite(seconds) || seconds < 0) errors.push_back("ad timings must be seconds of 0 or more");
  // Zero is allowed: no count is below it, so Initialize takes the defaults without asking the
  // service.
  if (_maxLoadAttempts < 0) errors.push_back("_maxLoadAttempts must be 0 or more");
}

}  // namespace Kordel::Script::RemoteConfig::ConfigData
