#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/contracts/advertisement.h"
#include "foundation/event_bus/adv_signals.h"
#include "foundation/event_bus/event_bus.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/reactive_property.h"
#include "services/advertisement/base_ads_controller.h"

namespace Kordel::Script::Advertisement::Base {

// One ad format as callers see it (the object they hold): show requests, readiness under the
// account's ad setting, and the controller's commands relayed.
class BaseAdvertisementPresenter : public IAdsPresenter {
 public:
  BaseAdvertisementPresenter();
  ~BaseAdvertisementPresenter() override;
  BaseAdvertisementPresenter(const BaseAdvertisementPresenter&) = delete;
  BaseAdvertisementPresenter& operator=(const BaseAdvertisementPresenter&) = delete;

  void HideAds() override;
  void SetAdsStatus(Data::AdsStatus status) override { _adsStatus = status; }
  bool IsAdsReady() const override;

  const std::optional<std::string>& Placement() const override { return _placement; }
  platform::reactive::ReactiveCommand<std::string>& OnAdsOpen() override { return _onAdsOpen; }
  platform::reactive::ReactiveCommand<std::string>& OnAdsClosed() override { return _onAdsClosed; }
  platform::reactive::ReactiveCommand<>& OnAdsLoadFail() override { return _onAdsLoadFail; }
  platform::reactive::ReactiveCommand<>& OnAdsLoad() override { return _onAdsLoad; }
  platform::reactive::ReactiveCommand<>& OnRewardedAdReceivedRewardCommand() override { return *_onReward; }

  // Makes the presenter's controller with its parameterless constructor.
  template <class T>
  T& CreateAdsController() {
    auto controller = std::make_unique<T>();
    T& made = *controller;
    _adsController = std::move(controller);
    return made;
  }
  BaseAdsController* AdsController() const { return _adsController.get(); }
  void InitializeAds();
  // Hides the ad and ends the controller.
  void Dispose();
  Data::AdsStatus AdsStatus() const { return _adsStatus; }
  bool IsDisposed() const { return _disposed; }

 protected:
  virtual void SubscribeAdsEvents();
  // Ends the reward subscriptions of the attempt that was running.
  void EndRewardAttempt();

  std::optional<std::string> _placement;
  Data::AdsStatus _adsStatus = Data::AdsStatus::ShowAds;
  std::unique_ptr<BaseAdsController> _adsController;
  platform::reactive::CompositeDisposable _controllerSubscriptions;

 private:
  platform::reactive::ReactiveCommand<std::string> _onAdsOpen;
  platform::reactive::ReactiveCommand<std::string> _onAdsClosed;
  platform::reactive::ReactiveCommand<> _onAdsLoadFail;
  platform::reactive::ReactiveCommand<> _onAdsLoad;
  std::unique_ptr<platform::reactive::ReactiveCommand<>> _onReward;
  bool _disposed = false;
};

}  // namespace Kordel::Script::Advertisement::Base

namespace Kordel::Script::Advertisement {

// Interstitials: refused in the first session when the remote configuration says so, under
// NoAds and NoAdsPlus, while blocked, and until the interval has ended.
class InterstitialAdsPresenter final : public Base::BaseAdvertisementPresenter {
 public:
  explicit InterstitialAdsPresenter(Project::Scripts::EventBus::EventBus* eventBus) : _eventBus(eventBus) {}

  AdsEnum AdType() const override { return AdsEnum::Interstitial; }
  void ShowAds(const std::string& description, bool isManual) override;
  bool IsAdsReady() const override;

  void SetFirstSessionAdDisabled(bool disabled);
  void SetAdsBlock(bool block);
  bool IsAdsDisabledForFirstSession() const { return _isAdsDisabledForFirstSession; }
  bool IsAdsBlock() const { return _isAdsBlock; }
  int InterstitialAdCount() const { return _interstitialAdCount; }

 private:
  int _interstitialAdCount = 0;
  Project::Scripts::EventBus::Signals::StartInterAdvSignal _startInterAdvSignal;
  Project::Scripts::EventBus::EventBus* _eventBus = nullptr;
  bool _isAdsDisabledForFirstSession = false;
  bool _isAdsBlock = false;
};

// Rewarded ads: under NoAdsPlus the reward comes at once, without an ad.
class RewardAdsPresenter final : public Base::BaseAdvertisementPresenter {
 public:
  AdsEnum AdType() const override { return AdsEnum::Rewarded; }
  void ShowAds(const std::string& description, bool isManual) override;
  bool IsAdsReady() const override;

 protected:
  void SubscribeAdsEvents() override;

 private:
  bool _attemptRunning = false;
};

// The banner: shown under every ad setting.
class BannerAdsPresenter final : public Base::BaseAdvertisementPresenter {
 public:
  AdsEnum AdType() const override { return AdsEnum::Banner; }
  void ShowAds(const std::string& description, bool isManual) override;
  bool IsAdsReady() const override { return true; }
  void SetBannerHeight(float height);

  // Screen pixels; 0 until the banner has loaded.
  platform::reactive::ReactiveProperty<float> BannerHeight{0.0f};

 private:
  float _bannerHeight = 0;
};

}  // namespace Kordel::Script::Advertisement
