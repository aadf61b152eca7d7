/*
 * Builds one presenter per enabled ad format, owns them and announces when they can be used. The
 * base manager does this at once with inert controllers, while the mediation manager starts the
 * SDK first and does it in the SDK's callback. Either way the path is CreateManagers, the virtual
 * creation steps, Append, then FinishInitialization. Presenters follow the account's ad setting
 * through subscriptions that hold raw pointers, so teardown ends those before the presenters go.
 */
#include "services/advertisement/advertisement_manager.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/sdk_settings.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Advertisement::Base {

void BaseAdvertisementManager::Construct(Data::AccountDataController& accountDataController,
                                         RemoteConfig::Interfaces::IRemoteConfig& remoteConfig) {
  _accountDataController = &accountDataController;
  _remoteConfig = &remoteConfig;
}

void BaseAdvertisementManager::Initialize() {
  CreateManagers();
  FinishInitialization();
}

// The pointers are borrowed from _adsManagers and dangle once OnDestroy has cleared it. Before
// initialisation the list is empty.
std::vector<IAdsPresenter*> BaseAdvertisementManager::Presenters() const {
  std::vector<IAdsPresenter*> presenters;
  presenters.reserve(_adsManagers.size());
  for (const auto& presenter : _adsManagers) presenters.push_back(presenter.get());
  return presenters;
}

void BaseAdvertisementManager::CreateManagers() {
  if (_useRewardAds) CreateRewardPresenter();
  if (_useInterstitialAds) CreateInterstitialPresenter();
  if (_useBannerAds) CreateBannerPresenter();
}

// Without an SDK the presenters get the inert base controller.
void BaseAdvertisementManager::CreateRewardPresenter() {
  Append(Made<BaseAdsController>(std::make_unique<RewardAdsPresenter>()));
}

void BaseAdvertisementManager::CreateInterstitialPresenter() {
  Append(Made<BaseAdsController>(std::make_unique<InterstitialAdsPresenter>(nullptr)));
}

void BaseAdvertisementManager::CreateBannerPresenter() {
  Append(Made<BaseAdsController>(std::make_unique<BannerAdsPresenter>()));
}

void BaseAdvertisementManager::FinishInitialization() {
  // The presenters have been made by now, so a listener finds them, though Initialized() still
  // answers false during the event.
  _onSdkInitialized.Invoke();
  _initialized = true;
}

void BaseAdvertisementManager::FollowAdsStatus(BaseAdvertisementPresenter& presenter) {
  if (!_accountDataController) return;
  BaseAdvertisementPresenter* target = &presenter;
  _statusSubscriptions.Add(
      _accountDataController->OnAdsStatusChanged.Subscribe([target](Data::AdsStatus status) { target->SetAdsStatus(status); }));
  // The subscription tells of changes. The current setting is copied here, or a presenter made
  // under NoAds would start with its default, ShowAds.
  presenter.SetAdsStatus(_accountDataController->AdsStatus());
}

void BaseAdvertisementManager::Append(std::unique_ptr<BaseAdvertisementPresenter> presenter) {
  const bool banner = presenter->AdType() == AdsEnum::Banner;
  _adsManagers.push_back(std::move(presenter));
  // A banner dismissed before the SDK answered is still made and listed, but disposed on arrival,
  // so its ShowAds does nothing.
  if (banner && _bannerDisposed) _adsManagers.back()->Dispose();
}

void BaseAdvertisementManager::DisposeBannerPresenter() {
  _bannerDisposed = true;
  for (const auto& presenter : _adsManagers)
    if (presenter->AdType() == AdsEnum::Banner) presenter->Dispose();
}

void BaseAdvertisementManager::OnDestroy() {
  // First, because each subscription holds a raw pointer to a presenter that clear() destroys
  // below.
  _statusSubscriptions.Clear();
  for (const auto& presenter : _adsManagers) presenter->Dispose();
  _adsManagers.clear();
}

}  // namespace Kordel::Script::Advertisement::Base

namespace Kordel::Script::Advertisement {

void MediationAdvertisementManager::ConstructBus(platform::di::IObjectResolver& resolver) {
  _eventBus = resolver.TryResolve<Project::Scripts::EventBus::EventBus>();
}

void MediationAdvertisementManager::Initialize() {
  // A token means a start is under way, so a second call neither subscribes twice nor starts the
  // SDK again.
  if (_sdkToken || Initialized()) return;
  // The timers first: an SDK that answers at once finds them.
  platform::GameObject& self = GetGameObject();
  if (!_interstitialIntervalTimer) _interstitialIntervalTimer = &self.AddComponent<Utility::SimpleRoutineTimer>();
  if (!_adsLockerTimer) _adsLockerTimer = &self.AddComponent<Utility::SimpleRoutineTimer>();
  platform::sdk::IAdMediation& sdk = platform::sdk::AdMediation();
  _sdkToken = sdk.OnSdkInitializedEvent().Add([this](const platform::sdk::MediationSdkConfiguration&) { OnSdkInitializedEvent(); });
  // The key is a setting: handed over, never logged.
  sdk.SetSdkKey(_sdkKey.empty() ? platform::sdk::SdkSettings::Current().MediationSdkKey : _sdkKey);
  sdk.InitializeSdk();
}

void MediationAdvertisementManager::OnSdkInitializedEvent() {
  // One answer is enough. With the token gone OnDestroy has nothing to remove, and the Initialized
  // check prevents a second set of presenters.
  platform::sdk::AdMediation().OnSdkInitializedEvent().Remove(_sdkToken);
  _sdkToken = {};
  if (Initialized()) return;
  CreateManagers();
  FinishInitialization();
}

void MediationAdvertisementManager::CreateRewardPresenter() {
  Append(Made<Mediation::MediationRewardAdsController>(std::make_unique<RewardAdsPresenter>()));
}

void MediationAdvertisementManager::CreateInterstitialPresenter() {
  static const RemoteConfig::Interfaces::RemoteConfigRoot none;
  const auto& config = _remoteConfig ? _remoteConfig->GetConfig() : none;
  auto presenter = std::make_unique<InterstitialAdsPresenter>(_eventBus);
  FollowAdsStatus(*presenter);
  // The install's first run is its first session, whether or not its start is counted yet.
  auto* hub = Analytics::AnalyticsManager::Instance();
  // Without a hub the run counts as a later one, with no lock and no first-session ban.
  const bool firstSession = hub && hub->IsFirstSession();
  // With UseAdsInFirstSession false, a first session refuses ordinary interstitials however long
  // it lasts, since no timer lifts this flag.
  presenter->SetFirstSessionAdDisabled(firstSession && !config.UseAdsInFirstSession);
  auto& controller = presenter->CreateAdsController<Mediation::MediationInterstitialAdsController>();
  _interstitialController = &controller;
  controller.SetTimer(_interstitialIntervalTimer);
  if (firstSession && _adsLockerTimer) {
    // Lock and interval run side by side, so the longer one decides: a 60 s lock and a 30 s
    // interval make the first interstitial ready after 60 s.
    _adsLockerTimer->SetInterval(config.AdsTimingInFirstSession);
    _adsLockerTimer->StartTimer();
    presenter->SetAdsBlock(true);
    InterstitialAdsPresenter* blocked = presenter.get();
    _adsLockerTimer->OnTimerEndedEvent().Add([blocked] { blocked->SetAdsBlock(false); });
  }
  if (_interstitialIntervalTimer) {
    _interstitialIntervalTimer->SetInterval(config.InterstitialInterval);
    _interstitialIntervalTimer->StartTimer();
  }
  // Comes last in the set-up: it needs the controller made above, and by now the timer is attached
  // and running.
  presenter->InitializeAds();
  Append(std::move(presenter));
}

void MediationAdvertisementManager::CreateBannerPresenter() {
  auto presenter = std::make_unique<BannerAdsPresenter>();
  FollowAdsStatus(*presenter);
  auto& controller = presenter->CreateAdsController<Mediation::MediationBannerAdsController>();
  presenter->InitializeAds();
  BannerAdsPresenter* banner = presenter.get();
  Mediation::MediationBannerAdsController* source = &controller;
  auto height = [banner, source] { banner->SetBannerHeight(source->BannerHeight()); };
  LifetimeDisposables().Add(controller.OnAdsLoad.Subscribe(height));
  LifetimeDisposables().Add(controller.OnAdsOpen.Subscribe([height](const std::string&) { height(); }));
  Append(std::move(presenter));
}

void MediationAdvertisementManager::RestartInterstitialInterval() {
  if (!_interstitialIntervalTimer) return;
  // Stopping first gives a full interval again: 20 s into a 30 s wait, the restart leaves 30 s to
  // go, not 10.
  _interstitialIntervalTimer->StopTimer();
  _interstitialIntervalTimer->StartTimer();
}

void MediationAdvertisementManager::ShowDebugger() { platform::sdk::AdMediation().ShowMediationDebugger(); }

void MediationAdvertisementManager::OnDestroy() {
  if (_sdkToken) platform::sdk::AdMediation().OnSdkInitializedEvent().Remove(_sdkToken);
  _sdkToken = {};
  // The banner's height callbacks hold raw pointers to the presenter and its controller, so they
  // end before the base destroys both.
  LifetimeDisposables().Clear();
  BaseAdvertisementManager::OnDestroy();
}

}  // namespace Kordel::Script::Advertisement
