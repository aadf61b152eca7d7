#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/contracts/advertisement.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "platform/reactive/reactive_command.h"
#include "platform/sdk/ad_mediation.h"

namespace Kordel::Script::Advertisement::Base {

// The format-neutral part of an ad controller: the commands its presenter relays.
class BaseAdsController {
 public:
  BaseAdsController() = default;
  virtual ~BaseAdsController() = default;
  BaseAdsController(const BaseAdsController&) = delete;
  BaseAdsController& operator=(const BaseAdsController&) = delete;

  platform::reactive::ReactiveCommand<> OnAdsLoadFail;
  platform::reactive::ReactiveCommand<std::string> OnAdsClosed;
  platform::reactive::ReactiveCommand<std::string> OnAdsOpen;
  platform::reactive::ReactiveCommand<> OnAdsLoad;
  platform::reactive::ReactiveCommand<> OnRewardedAdReceivedRewardCommand;

  virtual void InitializeAds() {}
  virtual void ShowAds(bool /*isManual*/) {}
  virtual void HideAds() {}
  virtual void Dispose() {}
  virtual bool IsAdsReady() const { return false; }
};

// Base of the controllers that speak to the mediation SDK: one ad unit, the placement of the last
// loaded ad, and the paid-impression report.
class MediationAdsController : public BaseAdsController {
 public:
  ~MediationAdsController() override;
  void Dispose() override;

  virtual std::string adUnitId() const = 0;
  virtual AdsEnum Ad_Type() const { return AdsEnum::None; }
  virtual void OnAdLoadedEvent(const std::string& adUnitId, const platform::sdk::MediationAdInfo& adInfo);
  virtual void OnLoadFailedEvent(const std::string& /*adUnitId*/, const platform::sdk::MediationErrorInfo& /*errorInfo*/) {}
  void OnClickedEvent(const std::string&, const platform::sdk::MediationAdInfo&) {}
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::sdk::MediationAdInfo& adInfo);

  const std::string& CurrentPlacement() const { return _currentPlacement; }

 protected:
  // The SDK of the run, taken when the ads are initialised.
  platform::sdk::IAdMediation& Sdk();
  const platform::sdk::IAdMediation& Sdk() const;
  platform::sdk::MediationAdCallbacks& SdkCallbacks();
  // The SDK's format for this controller's Ad_Type.
  platform::sdk::MediationAdFormat SdkFormat() const;

  // Adds a handler to an SDK event until Dispose.
  template <class... Args, class Handler>
  void Listen(platform::reactive::Event<Args...>& event, Handler handler) {
    const platform::reactive::EventToken token = event.Add(std::function<void(Args...)>(std::move(handler)));
    _listening.push_back([&event, token] { event.Remove(token); });
  }
  // Loaded, load failed, revenue paid and clicked: every format's.
  void ListenCommonEvents();

  std::string _currentPlacement;

 private:
  platform::sdk::IAdMediation* _sdk = nullptr;
  std::vector<std::function<void()>> _listening;
};

// Base of the full-screen formats: loads, loads again after each failure with a growing delay,
// and turns displayed, hidden and display failure into the commands. Every wait on the SDK is
// bounded: a load or a show it leaves unanswered counts as failed.
class MediationVideoAdsController : public MediationAdsController {
 public:
  // Seconds of game time the SDK may take to answer a load, and a show.
  static constexpr float LoadAnswerSeconds = 30;
  static constexpr float ShowAnswerSeconds = 10;
  // Delay before the next load after `attempt` failures in a row: 2, 4, ... 64 s.
  static float RetryDelaySeconds(int attempt);

  void InitializeAds() override;
  void Dispose() override;
  void OnAdLoadedEvent(const std::string& adUnitId, const platform::sdk::MediationAdInfo& adInfo) override;
  void OnLoadFailedEvent(const std::string& adUnitId, const platform::sdk::MediationErrorInfo& errorInfo) override;

  virtual void LoadAds();
  virtual void OnVideoAdFailedToDisplayEvent(const std::string& adUnitId, const platform::sdk::MediationErrorInfo& errorInfo,
                                             const platform::sdk::MediationAdInfo& adInfo);
  virtual void OnVideoHiddenEvent(const std::string& adUnitId, const platform::sdk::MediationAdInfo& adInfo);
  void OnVideoDisplayedEvent(const std::string& adUnitId, const platform::sdk::MediationAdInfo& adInfo);

  int RetryAttempt() const { return retryAttempt; }

 protected:
  // Asks the SDK to show, watching for its answer.
  void ShowReadyAd();

  int retryAttempt = 0;
  Services::Timer::TweenTimer _tweenTimer;

 private:
  void WatchAnswer(Services::Timer::TweenTimer& watch, float seconds, std::function<void()> unanswered);
  // The failure paths, shared by the SDK's answers and the watches.
  void RetryLoad();
  void DisplayFailed();

  Services::Timer::TweenTimer _loadWatch;
  Services::Timer::TweenTimer _showWatch;
};

}  // namespace Kordel::Script::Advertisement::Base
