/*
 * Ties the full-screen ad presenters' open, close and failure commands to the sound manager.
 * Construct has to come before Start, which waits for the ads SDK, and the presenters are looked
 * up once it is ready. Start, its callback and OnDestroy share the token of that wait.
 */
#include "services/advertisement/ads_sound_controller.h"

#include "services/advertisement/when_ads_ready.h"

namespace Kordel::Script::Advertisement {

void AdsSoundController::Construct(Core::Sounds::ISoundManager& soundManager, IAdvertisementManager& advertisementManager) {
  _soundManager = &soundManager;
  _advertisementManager = &advertisementManager;
}

void AdsSoundController::Start() {
  // Made after the SDK was ready, it subscribes at once rather than never.
  if (_advertisementManager) _sdkToken = WhenAdsReady(*_advertisementManager, [this] {
    _sdkToken = {};
    SubscribePresenters();
  });
}

void AdsSoundController::OnDestroy() {
  if (_sdkToken && _advertisementManager) _advertisementManager->OnSdkInitialized().Remove(_sdkToken);
  _sdkToken = {};
}

void AdsSoundController::SubscribePresenters() {
  if (!_soundManager) return;
  Core::Sounds::ISoundManager* sound = _soundManager;
  for (AdsEnum format : {AdsEnum::Interstitial, AdsEnum::Rewarded}) {
    IAdsPresenter* presenter = _advertisementManager->GetPresenter(format);
    if (!presenter) continue;
    LifetimeDisposables().Add(presenter->OnAdsOpen().Subscribe([sound](const std::string&) { sound->PauseSound(); }));
    LifetimeDisposables().Add(presenter->OnAdsClosed().Subscribe([sound](const std::string&) { sound->PlaySound(); }));
    // Also raised for a refused interstitial or a failed load between shows, so PlaySound can
    // arrive with no pause before it.
    LifetimeDisposables().Add(presenter->OnAdsLoadFail().Subscribe([sound] { sound->PlaySound(); }));
  }
}

}  // namespace Kordel::Script::Advertisement
