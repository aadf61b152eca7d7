#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/remote_config.h"
#include "foundation/event_bus/event_bus.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "services/advertisement/advertisement_presenters.h"
#include "services/advertisement/mediation_ads_controllers.h"
#include "services/advertisement/simple_routine_timer.h"

namespace Kordel::Script::Advertisement::Base {

// The ads manager's common part: the three format switches, the presenters in creation order
// (rewarded, interstitial, banner), each following the account's ad setting.
class BaseAdvertisementManager : public platform::Behaviour, public IAdvertisementManager {
 public:
  bool _useRewardAds = true;
  bool _useInterstitialAds = true;
  bool _useBannerAds = true;

  void Construct(Data::AccountDataController& accountDataController, RemoteConfig::Interfaces::IRemoteConfig& remoteConfig);
  static inline const platform::di::Members<&BaseAdvertisementManager::Construct> InjectMembers{};

  platform::reactive::Event<>& OnSdkInitialized() override { return _onSdkInitialized; }
  bool Initialized() const override { return _initialized; }
  // Without an SDK: the presenters at once, none of them ever ready.
  void Initialize() override;
  void RestartInterstitialInterval() override {}
  void ShowDebugger() override {}
  std::vector<IAdsPresenter*> Presenters() const override;
  // The banner goes for the rest of the run (now, or as soon as it is made).
  void DisposeBannerPresenter() override;

  void OnDestroy() override;

 protected:
  // The three creation steps, each under its switch.
  void CreateManagers();
  virtual void CreateRewardPresenter();
  virtual void CreateInterstitialPresenter();
  virtual void CreateBannerPresenter();
  // Raises OnSdkInitialized, then sets Initialized.
  void FinishInitialization();
  // Follows the account's ad setting from now on, starting with the current one.
  void FollowAdsStatus(BaseAdvertisementPresenter& presenter);
  void Append(std::unique_ptr<BaseAdvertisementPresenter> presenter);
  // The presenter following the ad setting, with its controller made and initialised.
  template <class Controller, class Presenter>
  std::unique_ptr<Presenter> Made(std::unique_ptr<Presenter> presenter) {
    FollowAdsStatus(*presenter);
    presenter->template CreateAdsController<Controller>();
    presenter->InitializeAds();
    return presenter;
  }

  Data::AccountDataController* _accountDataController = nullptr;
  RemoteConfig::Interfaces::IRemoteConfig* _remoteConfig = nullptr;
  std::vector<std::unique_ptr<BaseAdvertisementPresenter>> _adsManagers;

 private:
  platform::reactive::Event<> _onSdkInitialized;
  platform::reactive::CompositeDisposable _statusSubscriptions;
  bool _initialized = false;
  bool _bannerDisposed = false;
};

}  // namespace Kordel::Script::Advertisement::Base

namespace Kordel::Script::Advertisement {

// The ads manager over the mediation SDK: starts it, and makes the presenters with their
// mediation controllers when it reports ready. Paces interstitials with an interval timer and,
// in the install's first session, the remote configuration's first-session rules.
class MediationAdvertisementManager final : public Base::BaseAdvertisementManager {
 public:
  // Empty: the build's setting (sdk_settings.json).
  std::string _sdkKey;

  // The event bus, when the offers have bound one.
  void ConstructBus(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<platform::di::base<Base::BaseAdvertisementManager>,
                                            &MediationAdvertisementManager::ConstructBus>
      InjectMembers{};

  void Initialize() override;
  void RestartInterstitialInterval() override;
  void ShowDebugger() override;
  void OnDestroy() override;

  Utility::SimpleRoutineTimer* InterstitialIntervalTimer() const { return _interstitialIntervalTimer; }
  Utility::SimpleRoutineTimer* AdsLockerTimer() const { return _adsLockerTimer; }
  Mediation::MediationInterstitialAdsController* InterstitialController() const { return _interstitialController; }

 protected:
  void CreateRewardPresenter() override;
  void CreateInterstitialPresenter() override;
  void CreateBannerPresenter() override;

 private:
  void OnSdkInitializedEvent();

  Project::Scripts::EventBus::EventBus* _eventBus = nullptr;
  Mediation::MediationInterstitialAdsController* _interstitialController = nullptr;
  Utility::SimpleRoutineTimer* _interstitialIntervalTimer = nullptr;
  Utility::SimpleRoutineTimer* _adsLockerTimer = nullptr;
  platform::reactive::EventToken _sdkToken;
};

}  // namespace Kordel::Script::Advertisement
