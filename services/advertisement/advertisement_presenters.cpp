/*
 * Relays what an ad controller reports to the callers holding a presenter, and decides per format
 * whether a show request gets through. A presenter needs its controller made first, then
 * InitializeAds, which starts the controller and subscribes the relays. Interstitial and rewarded
 * shows store their placement, and the relays put it on the open and close reports that follow.
 * Dispose hides the ad, ends the controller and cuts the relays.
 */
#include "services/advertisement/advertisement_presenters.h"

#include "platform/core/log.h"
#include "platform/core/text_format.h"

namespace Kordel::Script::Advertisement::Base {

BaseAdvertisementPresenter::BaseAdvertisementPresenter()
    : _onReward(std::make_unique<platform::reactive::ReactiveCommand<>>()) {}

BaseAdvertisementPresenter::~BaseAdvertisementPresenter() { _controllerSubscriptions.Dispose(); }

void BaseAdvertisementPresenter::HideAds() {
  if (_adsController) _adsController->HideAds();
}

bool BaseAdvertisementPresenter::IsAdsReady() const { return _adsController && _adsController->IsAdsReady(); }

void BaseAdvertisementPresenter::InitializeAds() {
  if (!_adsController) return;
  _adsController->InitializeAds();
  SubscribeAdsEvents();
}

void BaseAdvertisementPresenter::Dispose() {
  // Repeat calls do nothing, so the manager can dispose the banner early and again at teardown.
  if (_disposed || !_adsController) return;
  _disposed = true;
  // Hidden while the relays still stand, so a close the controller raises here reaches the
  // callers.
  _adsController->HideAds();
  _adsController->Dispose();
  _controllerSubscriptions.Clear();
}

void BaseAdvertisementPresenter::SubscribeAdsEvents() {
  Base::BaseAdsController& controller = *_adsController;
  _controllerSubscriptions.Add(controller.OnAdsLoadFail.Subscribe([this] { _onAdsLoadFail.Execute(); }));
  // The controller's own string is dropped: callers get the placement stored by ShowAds, or an
  // empty one if none was stored.
  _controllerSubscriptions.Add(
      controller.OnAdsClosed.Subscribe([this](const std::string&) { _onAdsClosed.Execute(_placement.value_or("")); }));
  _controllerSubscriptions.Add(
      controller.OnAdsOpen.Subscribe([this](const std::string&) { _onAdsOpen.Execute(_placement.value_or("")); }));
  _controllerSubscriptions.Add(controller.OnAdsLoad.Subscribe([this] { _onAdsLoad.Execute(); }));
}

void BaseAdvertisementPresenter::EndRewardAttempt() {
  // The old command goes with its subscribers; a subscription's handle stays safe to end.
  _onReward = std::make_unique<platform::reactive::ReactiveCommand<>>();
}

}  // namespace Kordel::Script::Advertisement::Base

namespace Kordel::Script::Advertisement {

using Data::AdsStatus;

// ---- Interstitial ---------------------------------------------------------------------------

bool InterstitialAdsPresenter::IsAdsReady() const {
  return !_isAdsDisabledForFirstSession && _adsStatus == AdsStatus::ShowAds && !_isAdsBlock &&
         BaseAdvertisementPresenter::IsAdsReady();
}

void InterstitialAdsPresenter::ShowAds(const std::string& description, bool isManual) {
  _placement = description;
  // A manual request passes the presenter's checks on session, setting, lock and readiness, and
  // the controller learns of it through isManual.
  if (!IsAdsReady() && !isManual) {
    OnAdsLoadFail().Execute();
    return;
  }
  // Counts requests let through, not ads seen: a refused one leaves the count alone, and the first
  // accepted one puts 1 in the signal.
  ++_interstitialAdCount;
  if (_adsController) _adsController->ShowAds(isManual);
  _startInterAdvSignal.InterAdvCount = _interstitialAdCount;
  if (_eventBus) _eventBus->Invoke(_startInterAdvSignal);
}

void InterstitialAdsPresenter::SetFirstSessionAdDisabled(bool disabled) {
  _isAdsDisabledForFirstSession = disabled;
  if (disabled)
    platform::Log::Info("[InterstitialAdsPresenter] Interstitial ads explicitly disabled due to first session remote config.");
}

void InterstitialAdsPresenter::SetAdsBlock(bool block) {
  _isAdsBlock = block;
  if (block)
    platform::Log::Info(
        "[InterstitialAdsPresenter] Interstitial ads explicitly temporary blocked due to first session remote config.");
}

// ---- Rewarded -------------------------------------------------------------------------------

bool RewardAdsPresenter::IsAdsReady() const {
  // A NoAdsPlus reward needs no ad, so it is always there.
  return _adsStatus == AdsStatus::NoAdsPlus || BaseAdvertisementPresenter::IsAdsReady();
}

void RewardAdsPresenter::ShowAds(const std::string& description, bool) {
  _placement = description;
  _attemptRunning = true;
  if (_adsStatus == AdsStatus::NoAdsPlus) {
    // No ad: the reward at once, then the end the caller waits for.
    OnRewardedAdReceivedRewardCommand().Execute();
    // Must come second: closing ends the attempt and replaces the reward command, so a reward sent
    // after it would miss the caller's subscription.
    OnAdsClosed().Execute(description);
    return;
  }
  if (_adsController) _adsController->ShowAds(false);
}

void RewardAdsPresenter::SubscribeAdsEvents() {
  BaseAdvertisementPresenter::SubscribeAdsEvents();
  Base::BaseAdsController& controller = *_adsController;
  // The getter is called at reward time, not now, because the command it returns is replaced when
  // an attempt ends.
  _controllerSubscriptions.Add(
      controller.OnRewardedAdReceivedRewardCommand.Subscribe([this] { OnRewardedAdReceivedRewardCommand().Execute(); }));
  // The reward subscriptions go with the attempt that ends.
  auto end = [this] {
    // A load can fail between shows. Without this flag that failure would drop the reward
    // subscription a caller has made for the next show.
    if (!_attemptRunning) return;
    _attemptRunning = false;
    EndRewardAttempt();
  };
  // Bound to the presenter's own commands, so a NoAdsPlus attempt, which does not reach the
  // controller, ends here too.
  _controllerSubscriptions.Add(OnAdsClosed().Subscribe([end](const std::string&) { end(); }));
  _controllerSubscriptions.Add(OnAdsLoadFail().Subscribe([end] { end(); }));
}

// ---- Banner ---------------------------------------------------------------------------------

void BannerAdsPresenter::ShowAds(const std::string&, bool) {
  // Gone for the run (a slow device).
  if (_adsController && !IsDisposed()) _adsController->ShowAds(false);
}

void BannerAdsPresenter::SetBannerHeight(float height) {
  _bannerHeight = height;
  BannerHeight.SetValue(height);
  platform::Log::Info("_bannerHeight " + platform::Format("{0}", height));
}

}  // namespace Kordel::Script::Advertisement
