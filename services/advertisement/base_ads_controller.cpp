/*
 * Drives ads through the mediation SDK and turns its events into the commands that presenters
 * relay. InitializeAds adds the handlers and starts the first load; from then on a hidden ad, a
 * failed show or a failed load leads to another load. Load and show requests each run against a
 * watch timer, so a missing answer takes the same path as a reported failure. The handlers and
 * timers call back into the controller, so Dispose has to detach them before it goes away.
 */
#include "services/advertisement/base_ads_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Advertisement::Base {

using platform::sdk::MediationAdFormat;
using platform::sdk::MediationAdInfo;
using platform::sdk::MediationErrorInfo;

// The qualified call names what would run anyway: by now the derived part is gone, so its Dispose
// override is out of reach.
MediationAdsController::~MediationAdsController() { MediationAdsController::Dispose(); }

void MediationAdsController::Dispose() {
  // The SDK's events outlive this call and their handlers capture this controller. Clearing the
  // list lets Dispose run twice, as when the destructor follows an explicit call.
  for (auto& stop : _listening) stop();
  _listening.clear();
}

platform::sdk::IAdMediation& MediationAdsController::Sdk() {
  if (!_sdk) _sdk = &platform::sdk::AdMediation();
  return *_sdk;
}

const platform::sdk::IAdMediation& MediationAdsController::Sdk() const {
  // A const call cannot store the pointer, so before the first non-const use it asks for the SDK
  // each time.
  return _sdk ? *_sdk : platform::sdk::AdMediation();
}

platform::sdk::MediationAdCallbacks& MediationAdsController::SdkCallbacks() { return Sdk().Callbacks(SdkFormat()); }

MediationAdFormat MediationAdsController::SdkFormat() const {
  switch (Ad_Type()) {
    case AdsEnum::Interstitial: return MediationAdFormat::Interstitial;
    case AdsEnum::Rewarded: return MediationAdFormat::Rewarded;
    // AdsEnum::None, the default Ad_Type, also ends up as Banner.
    default: return MediationAdFormat::Banner;
  }
}

void MediationAdsController::ListenCommonEvents() {
  auto& callbacks = SdkCallbacks();
  Listen(callbacks.OnAdLoadedEvent, [this](const std::string& unit, const MediationAdInfo& info) { OnAdLoadedEvent(unit, info); });
  Listen(callbacks.OnAdLoadFailedEvent,
         [this](const std::string& unit, const MediationErrorInfo& error) { OnLoadFailedEvent(unit, error); });
  Listen(callbacks.OnAdRevenuePaidEvent,
         [this](const std::string& unit, const MediationAdInfo& info) { OnAdRevenuePaidEvent(unit, info); });
  Listen(callbacks.OnAdClickedEvent, [this](const std::string& unit, const MediationAdInfo& info) { OnClickedEvent(unit, info); });
}

void MediationAdsController::OnAdLoadedEvent(const std::string&, const MediationAdInfo& adInfo) {
  // Stored before the command runs, so subscribers reading CurrentPlacement see the new ad's
  // value. The opened and closed commands of the video formats pass it on later.
  _currentPlacement = adInfo.Placement;
  OnAdsLoad.Execute();
}

void MediationAdsController::OnAdRevenuePaidEvent(const std::string&, const MediationAdInfo& adInfo) {
  const std::string country = Sdk().GetSdkConfiguration().CountryCode;
  const double revenue = adInfo.Revenue;
  // Exactly -1 is neither reported nor logged; a revenue of 0 still is.
  if (revenue == -1) return;
  Analytics::AdImpressionData impression;
  impression.Revenue = revenue;
  impression.eCPM = 0;
  impression.Network = adInfo.NetworkName;
  impression.AdType = Ad_Type();
  impression.Placement = adInfo.Placement;
  impression.AdUnitIdentifier = adInfo.AdUnitIdentifier;
  // Without a hub (its scene not up, or gone) the impression goes unreported.
  if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->TrackAdsRevenue(impression);
  // The ad unit is a setting and stays out of the log; the format stands for it.
  platform::Log::Info(std::string(AdsEnumName(Ad_Type())) + " " +
                      platform::Format("networkName: {0}, revenue: {1}, Location: {2}", adInfo.NetworkName, revenue, country));
}

float MediationVideoAdsController::RetryDelaySeconds(int attempt) {
  // The cap keeps the delay from doubling without end: attempt 1 gives 2 s, attempt 3 gives 8 s,
  // and attempts 6 and 9 both give 64 s.
  return static_cast<float>(std::pow(2.0, std::min(attempt, 6)));
}

void MediationVideoAdsController::InitializeAds() {
  ListenCommonEvents();
  auto& callbacks = SdkCallbacks();
  Listen(callbacks.OnAdDisplayedEvent,
         [this](const std::string& unit, const MediationAdInfo& info) { OnVideoDisplayedEvent(unit, info); });
  Listen(callbacks.OnAdHiddenEvent, [this](const std::string& unit, const MediationAdInfo& info) { OnVideoHiddenEvent(unit, info); });
  Listen(callbacks.OnAdDisplayFailedEvent,
         [this](const std::string& unit, const MediationErrorInfo& error, const MediationAdInfo& info) {
           OnVideoAdFailedToDisplayEvent(unit, error, info);
         });
  // Comes last so that an answer given during the call already finds its handlers.
  LoadAds();
}

void MediationVideoAdsController::Dispose() {
  // The timers' callbacks capture this controller, and a retry left running would start a load
  // after disposal.
  _tweenTimer.StopTimer();
  _loadWatch.StopTimer();
  _showWatch.StopTimer();
  MediationAdsController::Dispose();
}

void MediationVideoAdsController::WatchAnswer(Services::Timer::TweenTimer& watch, float seconds,
                                              std::function<void()> unanswered) {
  watch.StartTimer(seconds);
  watch.TimerCompositeDisposable.Add(watch.OnTimerEnded.Subscribe(std::move(unanswered)));
}

void MediationVideoAdsController::LoadAds() {
  const std::string unit = adUnitId();
  // The watch's own end must not stop the watch: the failure paths below leave it alone.
  WatchAnswer(_loadWatch, LoadAnswerSeconds, [this] {
    platform::Log::Warning(std::string("[Ads] ") + AdsEnumName(Ad_Type()) + " load got no answer; retrying");
    RetryLoad();
  });
  // The watch is already running, so an answer delivered inside this call can stop it. Started
  // afterwards, it would outlast that answer and count a finished load as failed.
  Sdk().LoadAd(SdkFormat(), unit);
}

void MediationVideoAdsController::ShowReadyAd() {
  const std::string unit = adUnitId();
  // Displayed, hidden and display-failed events each stop this watch, so whichever comes first
  // settles the request.
  WatchAnswer(_showWatch, ShowAnswerSeconds, [this] {
    platform::Log::Warning(std::string("[Ads] ") + AdsEnumName(Ad_Type()) + " show got no answer");
    DisplayFailed();
  });
  Sdk().ShowAd(SdkFormat(), unit);
}

void MediationVideoAdsController::OnAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo) {
  _loadWatch.StopTimer();
  MediationAdsController::OnAdLoadedEvent(adUnitId, adInfo);
  // Only a successful load resets the count, so failures in a row keep lengthening the delay. It
  // happens after OnAdsLoad, whose subscribers still see the old count.
  retryAttempt = 0;
}

void MediationVideoAdsController::OnLoadFailedEvent(const std::string&, const MediationErrorInfo&) {
  _loadWatch.StopTimer();
  RetryLoad();
}

void MediationVideoAdsController::RetryLoad() {
  // Counted before the delay is computed, so the first failure waits 2 s rather than 1 s.
  ++retryAttempt;
  _tweenTimer.StartTimer(RetryDelaySeconds(retryAttempt));
  _tweenTimer.TimerCompositeDisposable.Add(_tweenTimer.OnTimerEnded.Subscribe([this] { LoadAds(); }));
  // Runs on every failed attempt, with the next load already scheduled.
  OnAdsLoadFail.Execute();
}

void MediationVideoAdsController::OnVideoDisplayedEvent(const std::string&, const MediationAdInfo&) {
  _showWatch.StopTimer();
  // Passes the placement saved at load time, not the one in this event's info.
  OnAdsOpen.Execute(_currentPlacement);
}

void MediationVideoAdsController::OnVideoHiddenEvent(const std::string&, const MediationAdInfo&) {
  _showWatch.StopTimer();
  // The next ad is requested before subscribers hear of the closing.
  LoadAds();
  OnAdsClosed.Execute(_currentPlacement);
}

void MediationVideoAdsController::OnVideoAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo&,
                                                                const MediationAdInfo&) {
  _showWatch.StopTimer();
  DisplayFailed();
}

void MediationVideoAdsController::DisplayFailed() {
  // Loads at once, without the growing delay, and leaves retryAttempt alone. A failed show shares
  // OnAdsLoadFail with failed loads, so subscribers cannot tell the two apart.
  LoadAds();
  OnAdsLoadFail.Execute();
}

}  // namespace Kordel::Script::Advertisement::Base
