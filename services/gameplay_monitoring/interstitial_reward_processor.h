#pragma once

#include <memory>
#include <optional>
#include <typeindex>

#include "foundation/contracts/advertisement.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/transform.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "services/gameplay_monitoring/gameplay_monitoring_service.h"
#include "services/gameplay_monitoring/interstitial_reward_config.h"

namespace Kordel::Script::Services::GamePlayMonitoring {

// What the processor needs of the reward overlay and of the HUD; the screens layer implements
// them on its controllers and names their types in their ScreenSlot.
class IInterstitialRewardOverlay {
 public:
  virtual ~IInterstitialRewardOverlay() = default;
  virtual void PlayReveal() = 0;
  // Where the coins fly from; null without an icon.
  virtual platform::Transform* CurrencyIcon() = 0;
};

class ICoinCounter {
 public:
  virtual ~ICoinCounter() = default;
  virtual platform::Transform& ParticleEmitter() = 0;
  virtual platform::reactive::Observable<platform::reactive::Unit> LastParticleFinished() = 0;
};

class ICoinCounterSource {
 public:
  virtual ~ICoinCounterSource() = default;
  // The HUD's first coin counter, or null.
  virtual ICoinCounter* CoinCounter() = 0;
};

// Grants coins after every interstitial that closes, with the reward overlay's reveal and the
// coins flying from its icon to the HUD's counter. A refused or failed interstitial grants none.
class InterstitialRewardProcessor final : public IGameInteractionHandler {
 public:
  using InjectConstructor = platform::di::Constructor<Advertisement::IAdvertisementManager&, Corvane::PanelManager::IPanelManager&,
                                                      InterstitialRewardConfig&, Currencies::ICurrencyProvider&>;
  InterstitialRewardProcessor(Advertisement::IAdvertisementManager& advertisementManager,
                              Corvane::PanelManager::IPanelManager& panelManager, InterstitialRewardConfig& rewardConfig,
                              Currencies::ICurrencyProvider& currencyProvider);
  ~InterstitialRewardProcessor() override;

  void Attach() override;
  void Detach() override;

 private:
  void AttachToPresenter();
  void OnInterstitialClosed();
  template <class T>
  T* Load(std::shared_ptr<Corvane::PanelManager::IPanelController>& kept);

  Advertisement::IAdvertisementManager& _advertisementManager;
  Corvane::PanelManager::IPanelManager& _panelManager;
  InterstitialRewardConfig& _rewardConfig;
  Currencies::ICurrencyProvider& _currencyProvider;
  platform::reactive::CompositeDisposable _disposables;
  platform::reactive::EventToken _sdkToken;
  std::shared_ptr<Corvane::PanelManager::IPanelController> _overlayController;
  std::shared_ptr<Corvane::PanelManager::IPanelController> _hudController;
  IInterstitialRewardOverlay* _overlay = nullptr;
  ICoinCounter* _counter = nullptr;
  int _reward = 0;
};

}  // namespace Kordel::Script::Services::GamePlayMonitoring
