#include "services/advertisement/mediation_ads_controllers.h"

#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/sdk/sdk_settings.h"

namespace Kordel::Script::Advertisement::Mediation {

using platform::sdk::MediationAdInfo;
using platform::sdk::MediationReward;
using platform::sdk::SdkSettings;

std::string InterstitialAdUnitId() { return SdkSettings::Current().InterstitialAdUnitId; }
std::string RewardedAdUnitId() { return SdkSettings::Current().RewardedAdUnitId; }
std::string BannerAdUnitId() { return SdkSettings::Current().BannerAdUnitId; }

// ---- Interstitial ---------------------------------------------------------------------------

bool MediationInterstitialAdsController::IntervalEnded() const { return !_timer || _timer->IsTimerEnded(); }

void MediationInterstitialAdsController::ShowAds(bool isManual) {
  if ((IntervalEnded() || isManual) && Sdk().IsAdReady(SdkFormat(), adUnitId())) {
    ShowReadyAd();
  } else {
    OnAdsLoadFail.Execute();
  }
}

bool MediationInterstitialAdsController::IsAdsReady() const {
  return Sdk().IsAdReady(SdkFormat(), adUnitId()) && IntervalEnded();
}

void MediationInterstitialAdsController::OnVideoHiddenEvent(const std::string& adUnitId, const MediationAdInfo& adInfo) {
  MediationVideoAdsController::OnVideoHiddenEvent(adUnitId, adInfo);
  // A full interval from this close; a run still going (a manual show) is replaced.
  if (_timer) _timer->RestartTimer();
}

// ---- Rewarded -------------------------------------------------------------------------------

void MediationRewardAdsController::InitializeAds() {
  Listen(SdkCallbacks().OnAdReceivedRewardEvent,
         [this](const std::string&, const MediationReward&, const MediationAdInfo&) { OnRewardedAdReceivedRewardCommand.Execute(); });
  MediationVideoAdsController::InitializeAds();
}

void MediationRewardAdsController::ShowAds(bool) {
  if (Sdk().IsAdReady(SdkFormat(), adUnitId())) {
    ShowReadyAd();
  } else {
    OnAdsLoadFail.Execute();
  }
}

bool MediationRewardAdsController::IsAdsReady() const { return Sdk().IsAdReady(SdkFormat(), adUnitId()); }

// ---- Banner ---------------------------------------------------------------------------------

void MediationBannerAdsController::InitializeAds() {
  const std::string unit = adUnitId();
  Sdk().CreateBanner(unit, platform::sdk::BannerPosition::TopCenter);
  Sdk().SetBannerExtraParameter(unit, "adaptive_banner", "true");
  Sdk().SetBannerBackgroundColor(unit, _bannerBackgroundColor);
  ListenCommonEvents();
  auto& callbacks = SdkCallbacks();
  Listen(callbacks.OnAdExpandedEvent, [](const std::string&, const MediationAdInfo&) {});
  Listen(callbacks.OnAdCollapsedEvent, [](const std::string&, const MediationAdInfo&) {});
}

float MediationBannerAdsController::BannerHeight() const {
  return (Sdk().IsTablet() ? 90.0f : 50.0f) * Sdk().ScreenDensity();
}

void MediationBannerAdsController::ShowAds(bool) {
  Sdk().ShowBanner(adUnitId());
  platform::Log::Info(platform::Format("ShowAds {0}", BannerHeight()));
  OnAdsOpen.Execute(_currentPlacement);
}

void MediationBannerAdsController::HideAds() {
  Sdk().HideBanner(adUnitId());
  OnAdsClosed.Execute(_currentPlacement);
}

void MediationBannerAdsController::DestroyAds() {
  Sdk().DestroyBanner(adUnitId());
  OnAdsClosed.Execute(_currentPlacement);
}

}  // namespace Kordel::Script::Advertisement::Mediation
