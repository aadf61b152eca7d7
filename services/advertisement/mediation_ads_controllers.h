#pragma once

#include <string>

#include "platform/core/math.h"
#include "services/advertisement/base_ads_controller.h"
#include "services/advertisement/simple_routine_timer.h"

namespace Kordel::Script::Advertisement::Mediation {

// The ad units of the build (settings, see platform/sdk/sdk_settings.h).
std::string InterstitialAdUnitId();
std::string RewardedAdUnitId();
std::string BannerAdUnitId();

// Interstitials: shown only once the interval timer the ads manager hands over has ended
// (or on a manual request), which starts again each time one is closed.
class MediationInterstitialAdsController final : public Base::MediationVideoAdsController {
 public:
  std::string adUnitId() const override { return InterstitialAdUnitId(); }
  AdsEnum Ad_Type() const override { return AdsEnum::Interstitial; }
  void SetTimer(Utility::SimpleRoutineTimer* timer) { _timer = timer; }

  void ShowAds(bool isManual) override;
  bool IsAdsReady() const override;
  void OnVideoHiddenEvent(const std::string& adUnitId, const platform::sdk::MediationAdInfo& adInfo) override;

 private:
  bool IntervalEnded() const;

  Utility::SimpleRoutineTimer* _timer = nullptr;
};

class MediationRewardAdsController final : public Base::MediationVideoAdsController {
 public:
  std::string adUnitId() const override { return RewardedAdUnitId(); }
  AdsEnum Ad_Type() const override { return AdsEnum::Rewarded; }

  void InitializeAds() override;
  void ShowAds(bool isManual) override;
  bool IsAdsReady() const override;
};

// The one banner, at the top centre; the SDK keeps it loaded, the game shows and hides it.
class MediationBannerAdsController final : public Base::MediationAdsController {
 public:
  std::string adUnitId() const override { return BannerAdUnitId(); }
  AdsEnum Ad_Type() const override { return AdsEnum::Banner; }

  void InitializeAds() override;
  void ShowAds(bool isManual) override;
  void HideAds() override;
  bool IsAdsReady() const override { return true; }
  void DestroyAds();
  // Screen pixels: 90 on a tablet, else 50, times the screen density.
  virtual float BannerHeight() const;

 private:
  platform::Color _bannerBackgroundColor{0, 0, 0, 0};
};

}  // namespace Kordel::Script::Advertisement::Mediation
