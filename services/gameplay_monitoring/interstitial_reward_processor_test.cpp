// The interstitial reward: coins once per closed interstitial, none for a refused one, the coins'
// emitter moved to the overlay's icon and put back once their last particle lands.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "foundation/currency/currency.h"
#include "foundation/panels/screen_slot.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/subject.h"
#include "platform/sdk/ad_mediation.h"
#include "services/advertisement/advertisement_manager.h"
#include "services/analytics/testing/analytics_test_support.h"
#include "services/gameplay_monitoring/interstitial_reward_processor.h"

namespace Kordel::Script::Services::GamePlayMonitoring {
namespace {

using platform::sdk::MediationAdFormat;

// A controller that is nothing but what the processor asks of it.
class ControllerStandIn : public Corvane::PanelManager::IPanelController {
 public:
  void Open() override { ++opened; }
  void Close() override {}
  // Throwing makes a test fail loudly if the processor starts to use a part of the controller it
  // is not expected to touch.
  Corvane::PanelManager::IPanel& GetPanel() override { throw std::logic_error("unused"); }
  void Release() override {}
  Corvane::PanelManager::CallbackDispatcher& Callbacks() override { throw std::logic_error("unused"); }
  Corvane::PanelManager::IPanelManager* GetPanelManager() const override { return nullptr; }
  void SetPanelManager(Corvane::PanelManager::IPanelManager*) override {}
  void NotifyLoaded() override {}
  void Dispose() override {}
  int opened = 0;
};

// Implements both the controller and the overlay interface, which is what lets the processor's
// dynamic_cast from one to the other succeed.
class OverlayStandIn final : public ControllerStandIn, public IInterstitialRewardOverlay {
 public:
  void PlayReveal() override { ++reveals; }
  platform::Transform* CurrencyIcon() override { return icon; }
  // Null until the fixture sets it; with a null icon the processor would leave the emitter in
  // place.
  platform::Transform* icon = nullptr;
  int reveals = 0;
};

// Plays the HUD controller, the counter source and the counter in one object, so CoinCounter can
// simply return itself.
class HudStandIn final : public ControllerStandIn, public ICoinCounterSource, public ICoinCounter {
 public:
  ICoinCounter* CoinCounter() override { return hasCounter ? this : nullptr; }
  platform::Transform& ParticleEmitter() override { return *emitter; }
  platform::reactive::Observable<platform::reactive::Unit> LastParticleFinished() override { return landed.AsObservable(); }
  bool hasCounter = true;
  // ParticleEmitter dereferences this, so the fixture must set it before an interstitial closes.
  platform::Transform* emitter = nullptr;
  // Tests push a value here to say that the last coin has landed.
  platform::reactive::Subject<platform::reactive::Unit> landed;
};

class Panels final : public Corvane::PanelManager::IPanelManager {
 public:
  Corvane::PanelManager::PanelDispatcher& GetPanelDispatcher() override { throw std::logic_error("unused"); }
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(const Corvane::PanelManager::PanelTypeInfo&) override {
    return nullptr;
  }
  // Hands out the same two controllers on every load, so a test can read their counts and change
  // their state from outside. The types compared here are those the fixture puts into the screen
  // slots.
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(std::type_index type) override {
    if (type == typeid(OverlayStandIn)) return overlay;
    if (type == typeid(HudStandIn)) return hud;
    return nullptr;
  }
  void OpenPanels(std::initializer_list<std::type_index>) override {}
  void ClosePanels(std::initializer_list<std::type_index>) override {}
  bool IsLoaded(std::type_index) const override { return true; }
  std::shared_ptr<OverlayStandIn> overlay = std::make_shared<OverlayStandIn>();
  std::shared_ptr<HudStandIn> hud = std::make_shared<HudStandIn>();
};

// Sets up a real ad manager and currency provider over a scripted ad SDK, with the panels replaced
// by the classes above. The processor is created by each test through Attached, after the test has
// adjusted the panels.
class InterstitialRewardTest : public Analytics::testing::HubTest {
 protected:
  InterstitialRewardTest() {
    // Installed before the ad manager is constructed and initialized further down.
    platform::sdk::SetAdMediation(&sdk);
    Corvane::PanelManager::ScreenSlot<IInterstitialRewardOverlay>::SetPanelType(typeid(OverlayStandIn));
    Corvane::PanelManager::ScreenSlot<ICoinCounterSource>::SetPanelType(typeid(HudStandIn));
    // Set before Construct passes the remote config to the manager.
    remoteConfig.root.InterstitialInterval = 0;
    Start();
    hub->TrackStartGame();
    Restart();
    currencies = std::make_unique<Currencies::CurrencyProvider>(*account);
    config._reward = 25;
    manager = &platform::GameObject::Create("Ads").AddComponent<Advertisement::MediationAdvertisementManager>();
    manager->Construct(*account, remoteConfig);
    manager->Initialize();
    // Gives the manager time to initialize, so Attach in the tests reaches the presenter directly
    // instead of waiting for the SDK event.
    Seconds(1);
    icon = &platform::GameObject::Create("Icon").GetTransform();
    icon->SetPosition(platform::Vector3(5, 5, 0));
    emitter = &platform::GameObject::Create("Emitter").GetTransform();
    // Differs from the icon's position in every coordinate, so a moved emitter cannot be mistaken
    // for one left at home.
    emitter->SetPosition(platform::Vector3(1, 2, 3));
    panels.overlay->icon = icon;
    panels.hud->emitter = emitter;
  }
  ~InterstitialRewardTest() override {
    // The processor goes first because its destructor may still call the ad manager, which belongs
    // to the run torn down next.
    processor.reset();
    DestroyRun();
    // The slots and the SDK pointer are global state; they are cleared so that the next test does
    // not find types or an object from this one.
    Corvane::PanelManager::ScreenSlot<IInterstitialRewardOverlay>::SetPanelType(std::nullopt);
    Corvane::PanelManager::ScreenSlot<ICoinCounterSource>::SetPanelType(std::nullopt);
    platform::sdk::SetAdMediation(nullptr);
  }

  // Attaches on demand and not in the constructor, so a test can first take away the counter or
  // the overlay's slot.
  InterstitialRewardProcessor& Attached() {
    processor = std::make_unique<InterstitialRewardProcessor>(*manager, panels, config, *currencies);
    processor->Attach();
    return *processor;
  }
  int Coins() { return currencies->GetCurrency(Currencies::CurrencyType::Coin).Amount(); }
  // Plays one interstitial from show to close, then restarts the interval and lets time pass so
  // that another can follow.
  void Interstitial() {
    manager->GetPresenter(Advertisement::AdsEnum::Interstitial)->ShowAds("CoffeeBreak", false);
    Seconds(1);  // shown and closed
    manager->RestartInterstitialInterval();
    Seconds(0.5);
  }

  platform::sdk::AdMediationStandIn sdk;
  std::unique_ptr<Currencies::CurrencyProvider> currencies;
  InterstitialRewardConfig config;
  Panels panels;
  Advertisement::MediationAdvertisementManager* manager = nullptr;
  std::unique_ptr<InterstitialRewardProcessor> processor;
  platform::Transform* icon = nullptr;
  platform::Transform* emitter = nullptr;
};

TEST_F(InterstitialRewardTest, EachClosedInterstitialGrantsTheRewardOnce) {
  const int start = Coins();
  Attached();
  // Opened during Attach, before any interstitial has been shown.
  EXPECT_EQ(panels.overlay->opened, 1);
  Interstitial();
  EXPECT_EQ(Coins(), start + 25);
  Interstitial();
  EXPECT_EQ(Coins(), start + 50);
  // One reveal for each of the two grants, which brought 25 and then 50 coins.
  EXPECT_EQ(panels.overlay->reveals, 2);

  // Refused (no-ads bought): nothing.
  account->SetAdsStatus(Data::AdsStatus::NoAds);
  manager->GetPresenter(Advertisement::AdsEnum::Interstitial)->ShowAds("CoffeeBreak", false);
  Seconds(1);
  EXPECT_EQ(Coins(), start + 50);

  // Detached with its scope: later interstitials grant nothing.
  account->SetAdsStatus(Data::AdsStatus::ShowAds);
  // Ads are allowed again by now, so the unchanged total shows the effect of the detach and not of
  // the refusal.
  processor->Detach();
  Interstitial();
  EXPECT_EQ(Coins(), start + 50);
}

TEST_F(InterstitialRewardTest, TheCoinsFlyFromTheOverlayIconAndTheEmitterGoesBack) {
  Attached();
  Interstitial();
  // The emitter waits at the icon until the landing is signalled; closing the ad alone does not
  // send it back.
  EXPECT_EQ(emitter->Position(), platform::Vector3(5, 5, 0));
  panels.hud->landed.OnNext({});
  EXPECT_EQ(emitter->Position(), platform::Vector3(1, 2, 3));
  // A third position, neither home nor icon, so a second restore to (1, 2, 3) would be noticed.
  emitter->SetPosition(platform::Vector3(7, 7, 7));
  panels.hud->landed.OnNext({});  // the first landing only
  EXPECT_EQ(emitter->Position(), platform::Vector3(7, 7, 7));
}

TEST_F(InterstitialRewardTest, WithoutACoinCounterOrAnOverlayTheCoinsStillCome) {
  // Both optional parts go before Attached, since the processor looks them up once while
  // attaching.
  panels.hud->hasCounter = false;
  Corvane::PanelManager::ScreenSlot<IInterstitialRewardOverlay>::SetPanelType(std::nullopt);
  const int start = Coins();
  Attached();
  Interstitial();
  EXPECT_EQ(Coins(), start + 25);
  // With no counter the emitter is never touched and keeps its starting position.
  EXPECT_EQ(emitter->Position(), platform::Vector3(1, 2, 3));
}

}  // namespace
}  // namespace Kordel::Script::Services::GamePlayMonitoring
