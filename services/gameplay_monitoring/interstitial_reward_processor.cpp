/*
 * Turns each closed interstitial into coins. Attaching waits for the ads SDK if needed, then loads
 * the overlay and the HUD's counter, reads the reward and subscribes to the presenter's closed
 * event. Each such event moves the coin emitter to the overlay's icon, plays the reveal and grants
 * the coins; the visual parts are optional, the grant is not.
 */
#include "services/gameplay_monitoring/interstitial_reward_processor.h"

#include <exception>

#include "foundation/currency/currency.h"
#include "foundation/panels/screen_slot.h"
#include "platform/core/log.h"
#include "services/advertisement/advertisement_presenters.h"

namespace Kordel::Script::Services::GamePlayMonitoring {

InterstitialRewardProcessor::InterstitialRewardProcessor(Advertisement::IAdvertisementManager& advertisementManager,
                                                         Corvane::PanelManager::IPanelManager& panelManager,
                                                         InterstitialRewardConfig& rewardConfig,
                                                         Currencies::ICurrencyProvider& currencyProvider)
    : _advertisementManager(advertisementManager),
      _panelManager(panelManager),
      _rewardConfig(rewardConfig),
      _currencyProvider(currencyProvider) {}

InterstitialRewardProcessor::~InterstitialRewardProcessor() {
  // The SDK callback captures this, so it must not outlive the processor.
  if (_sdkToken) _advertisementManager.OnSdkInitialized().Remove(_sdkToken);
}

// Finds the panel type named for T and loads it. The result points into the controller that kept
// owns, so it is usable only while kept holds that controller. No named type, a failed load or a
// controller that does not implement T all give null.
template <class T>
T* InterstitialRewardProcessor::Load(std::shared_ptr<Corvane::PanelManager::IPanelController>& kept) {
  const auto type = Corvane::PanelManager::ScreenSlot<T>::PanelType();
  if (!type) return nullptr;
  try {
    kept = _panelManager.LoadPanel(*type);
    // A cross-cast: T is a separate interface that the concrete controller also implements, and a
    // null controller yields null.
    return dynamic_cast<T*>(kept.get());
  } catch (const std::exception& error) {
    platform::Log::Error(std::string("[InterstitialRewardProcessor] ") + error.what());
    return nullptr;
  }
}

void InterstitialRewardProcessor::Attach() {
  // Ads that were not ready when the scope was built: attach once they are.
  if (!_advertisementManager.Initialized()) {
    // The token check keeps repeated calls before initialization from adding a second callback.
    if (!_sdkToken)
      _sdkToken = _advertisementManager.OnSdkInitialized().Add([this] {
        _advertisementManager.OnSdkInitialized().Remove(_sdkToken);
        // An empty token lets a later Attach wait again and tells Detach there is nothing to
        // remove.
        _sdkToken = {};
        AttachToPresenter();
      });
    return;
  }
  AttachToPresenter();
}

void InterstitialRewardProcessor::AttachToPresenter() {
  auto* presenter = _advertisementManager.GetPresenter<Advertisement::InterstitialAdsPresenter>();
  if (!presenter) return;  // interstitials switched off: nothing to reward
  _overlay = Load<IInterstitialRewardOverlay>(_overlayController);
  auto* hud = Load<ICoinCounterSource>(_hudController);
  _counter = hud ? hud->CoinCounter() : nullptr;
  if (!_overlay) platform::Log::Warning("[InterstitialRewardProcessor] No reward overlay; coins are granted without it");
  // Read once per attach, so a later change to the config does not reach closings already
  // subscribed to.
  _reward = _rewardConfig.Reward();
  if (_overlayController) _overlayController->Open();
  _disposables.Add(presenter->OnAdsClosed().Subscribe([this](const std::string&) { OnInterstitialClosed(); }));
}

void InterstitialRewardProcessor::OnInterstitialClosed() {
  // The flight needs both ends, a counter and an icon; without either the emitter stays where it
  // is.
  if (_counter && _overlay && _overlay->CurrencyIcon()) {
    platform::Transform& emitter = _counter->ParticleEmitter();
    const platform::Vector3 home = emitter.Position();
    emitter.SetPosition(_overlay->CurrencyIcon()->Position());
    // The counter may go with its scene before its last coin lands.
    platform::Ref<platform::Transform> kept(&emitter);
    // Take(1) ends the subscription at the first landing, so later landings leave the emitter
    // alone.
    _disposables.Add(_counter->LastParticleFinished().Take(1).Subscribe([kept, home](platform::reactive::Unit) {
      if (kept) kept->SetPosition(home);
    }));
  }
  if (_overlay) _overlay->PlayReveal();
  // Outside the conditions above, so a missing overlay or counter never costs the player the
  // coins.
  _currencyProvider.GetCurrency(Currencies::CurrencyType::Coin)
      .ChangeCurrency(_reward, "Interstitial", "Interstitial", "", true);
}

// Drops the closed-event subscription and any pending wait for the SDK, so neither can call back
// afterwards.
void InterstitialRewardProcessor::Detach() {
  _disposables.Clear();
  if (_sdkToken) _advertisementManager.OnSdkInitialized().Remove(_sdkToken);
  _sdkToken = {};
}

}  // namespace Kordel::Script::Services::GamePlayMonitoring
