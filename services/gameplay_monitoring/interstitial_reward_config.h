#pragma once

#include <string>

#include "platform/content/asset.h"

namespace Kordel::Script::Services::GamePlayMonitoring {

class IInterstitialRewardConfig {
 public:
  virtual ~IInterstitialRewardConfig() = default;
  // Coins granted after each closed interstitial.
  virtual int Reward() const = 0;
};

// The reward of a closed interstitial: a number of coins (the currency reward of the meta layer
// once it lands) and the overlay's icon, which the processor does not read.
class InterstitialRewardConfig final : public platform::ConfigAsset, public IInterstitialRewardConfig {
 public:
  int _reward = 0;
  std::string _icon;
  int Reward() const override { return _reward; }
};

}  // namespace Kordel::Script::Services::GamePlayMonitoring
