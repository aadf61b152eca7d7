/*
 * Splits the climb HUD into a view, which holds widget references and exposes clicks and setters,
 * and a controller, which connects them to the account, ads, currencies and offers. Small
 * interfaces describe the windows the HUD can lead to, so it opens them through slots without
 * knowing their classes. A window that returns to the HUD is told the controller type to reopen
 * before it is opened itself. The climb talks to the controller through its interface, and its
 * commands outlast a single opening of the panel.
 */
#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "characters/player/player_views.h"
#include "climb/screens/climb_screens.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "meta/offers/offer_types.h"
#include "platform/core/date_time.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "services/gameplay_monitoring/interstitial_reward_processor.h"
#include "ui/cheats/game_cheat_settings.h"

namespace Offers {
// Forward declarations are enough here because the header only names these classes through
// pointers and references.
class OfferController;
}
namespace Kordel::Script::Meta {
class MenuCharacterSkinViewer;
}
namespace Kordel::Script::UI::View::Component {
class CurrencyView;
}
namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Shop {
class AdsButton;
}
namespace Kordel::Script::UI::View::Component::Texts {
class TextWrapper;
}

namespace Kordel::Script::UI::Controller {

// The developer teleport panel; the cheat panel names its controller in this slot.
class IGameCheatPanel {
 public:
  // Has no operations of its own: the type acts as the key under which the HUD looks up which
  // panel to open.
  virtual ~IGameCheatPanel() = default;
};

// A window that returns to its opener: it reopens that controller type on its back button.
class IMultiExitWindow {
 public:
  virtual ~IMultiExitWindow() = default;
  // Call this before opening the window, as both the shop and the league paths do.
  virtual void SetBackWindowType(std::type_index type) = 0;
};

// Tells the one shop window which of the two HUD buttons opened it.
enum class ShopContextKind { Skins, Emotions };

// The skins and emotions shop as the in-game buttons open it.
class ISkinsShopWindow : public IMultiExitWindow {
 public:
  // The viewer may be null, which means the shop is opened without a preview.
  virtual void SetCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) = 0;
  virtual void OpenFor(ShopContextKind context) = 0;
};

// The league rewards window as the in-game league button opens it.
class ILeagueWindowFromGame : public IMultiExitWindow {
 public:
  virtual void Open() = 0;
};

// Shows the skin preview and opens the shop for a context, to come back to `back`.
void OpenShopFrom(Corvane::PanelManager::IPanelManager* panels, std::type_index back,
                  Meta::MenuCharacterSkinViewer* viewer, ShopContextKind context);

}  // namespace Kordel::Script::UI::Controller

namespace Kordel::Script::UI::View::Window {

// The climb HUD.
class GameWindowAscendo : public Base::ReactivePanelBase {
 public:
  using Button = UI::View::Component::ButtonExtension::ButtonOnFeel;
  using TextWrapper = UI::View::Component::Texts::TextWrapper;

  // The widget fields are public because the type registration takes pointers to them and pairs
  // each with its name as a string. Renaming a field means changing that string too, and existing
  // assets may depend on it.
  platform::Ref<TextWrapper> _timerText;
  platform::Ref<Button> _pauseButton;
  platform::Ref<Button> _noadsButton;
  platform::Ref<Button> _teleportOnBackButton;
  platform::Ref<Button> _skinButton;
  platform::Ref<Button> _leagueButton;
  platform::Ref<Button> _emotionButton;
  platform::Ref<TextWrapper> _currentCheckPointText;
  platform::Ref<TextWrapper> _maxCheckPointCountText;
  platform::Ref<TextWrapper> _currentChestText;
  platform::Ref<TextWrapper> _maxChestCountText;
  platform::Ref<UI::View::Component::Shop::AdsButton> _skipButton;
  platform::Ref<TextWrapper> _skipCostText;
  // The order only matters when several counters show coins, since the coin lookup returns the
  // first one.
  std::vector<platform::Ref<UI::View::Component::CurrencyView>> _currencyViews;
  // Becomes the leading part of the description passed along when the offer is opened.
  std::string _openOfferDescription = "Core";
  // Selects both the offer that a click opens and the offer whose state can hide the button.
  Offers::SKU _offerSku = Offers::SKU::NoAds;
  // Refers to the game object itself, so enabling and disabling acts on the whole joystick.
  platform::Ref<platform::GameObject> _joystickMovement;

  using Clicks = platform::reactive::Observable<platform::reactive::Unit>;
  // These streams can be subscribed to even when the button is not set; they then stay silent.
  Clicks OnPauseButtonClick() const;
  Clicks OnLongPauseButtonClick() const;
  Clicks OnTeleportOnBackButtonClick() const;
  Clicks OnSkinButtonClick() const;
  Clicks OnEmotionButtonClick() const;
  Clicks LeagueButtonClick() const;
  // May return null, so callers test the result before using it.
  Button* NoAdsButton() const { return _noadsButton.Get(); }
  UI::View::Component::Shop::AdsButton* SkipButton() const { return _skipButton.Get(); }
  const std::vector<platform::Ref<UI::View::Component::CurrencyView>>& CurrencyViews() const { return _currencyViews; }
  const std::string& OpenOfferDescription() const { return _openOfferDescription; }
  Offers::SKU OfferSku() const { return _offerSku; }

  void SetTime(platform::TimeSpan time);
  void SetCurrentCheckPoint(int value);
  void SetMaxCheckPointCount(int value);
  void SetCurrentChest(int value);
  void SetMaxChestCount(int value);
  void ShowSkipButton();
  void HideSkipButton();
  void EnableJoystick(bool enable);
  // The skin, emotion and teleport-back buttons together.
  void EnableCharacterSettingButton(bool enable);
};

}  // namespace Kordel::Script::UI::View::Window

namespace Kordel::Script::UI::Controller {

// The registration lists each of the three interfaces beside the base, and that list is what makes
// the controller reachable through their slots. An interface added here needs an entry there as
// well.
class GameWindowAscendoController final
    : public Base::ReactivePanelControllerBase<View::Window::GameWindowAscendo>,
      public Core::Ascendo::Screens::IGameWindowAscendo,
      public Services::GamePlayMonitoring::ICoinCounterSource,
      public UI::IJoystickHud {
 public:
  using View = View::Window::GameWindowAscendo;
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Window/GameWindowAscendo"};
  // The record's run time is stored on every multiple of this many seconds.
  static constexpr int kStoreTimeEvery = 3;

  explicit GameWindowAscendoController(View& view);

  // The offer controller and the cheat switch are not bound in every scope.
  void Construct(Data::AccountDataController& account, Advertisement::IAdvertisementManager& ads,
                 Currencies::ICurrencyProvider& currencies, platform::di::IObjectResolver& resolver);
  // Names the base class's injected members together with Construct, so the container handles
  // both.
  static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<View>>,
                                            &GameWindowAscendoController::Construct>
      InjectMembers{};
  // Services set by hand where no container injects them (tests).
  void SetServices(Data::AccountDataController* account, Advertisement::IAdvertisementManager* ads,
                   Currencies::ICurrencyProvider* currencies, Offers::OfferController* offers,
                   IGameCheatSettings* cheats);

  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override;

  // The map is borrowed and must outlive its use here. Null is accepted and also clears the
  // record.
  void SetCurrentMap(const Core::Ascendo::MapViewDataConfig* map) override;
  // Shares its name with a method of the view but returns the controller's own command, which
  // stays the same object across openings.
  platform::reactive::ReactiveCommand<>& OnTeleportOnBackButtonClick() override { return _onTeleportOnBack; }
  platform::reactive::ReactiveCommand<>& OnSkipButtonClick() override { return _onSkipClick; }
  UI::View::Component::Shop::AdsButton* SkipButton() const { return Panel().SkipButton(); }
  // Enabled exactly while a rewarded ad is ready.
  void ShowSkipButton() override;
  void HideSkipButton() override;
  void SetSkipButtonEnable(bool enable) override;
  void EnableJoystick(bool enable) override { Panel().EnableJoystick(enable); }
  void EnableCharacterSettingButtons(bool enable) { Panel().EnableCharacterSettingButton(enable); }

  Meta::MenuCharacterSkinViewer* SkinViewer() const { return _menuCharacterSkinViewer; }
  // Anything but the menu's skin preview is no preview.
  void SetCharacterSkinViewer(platform::Component* viewer) override;
  // Borrowed and may be null, in which case the pause button does nothing.
  void SetPauseOverlayController(Core::Ascendo::Screens::IPauseOverlay* pause) override {
    _pauseOverlayController = pause;
  }

  // The first coin counter of the view.
  Services::GamePlayMonitoring::ICoinCounter* CoinCounter() override;

 protected:
  void OnOpenPanel() override;

 private:
  void BindNoAdsButton();
  void StartRunTimer();
  // Serves both the timer's changes and the first paint, so saving and display follow one path.
  void ShowTime(int seconds);
  void BindCounters();
  void OpenLeague();

  // None of these services is owned. They start as null, and the HUD leaves out the parts whose
  // service is absent.
  Data::AccountDataController* _accountDataController = nullptr;
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  IGameCheatSettings* _cheatSettings = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  Offers::OfferController* _offerController = nullptr;
  Meta::MenuCharacterSkinViewer* _menuCharacterSkinViewer = nullptr;
  Core::Ascendo::Screens::IPauseOverlay* _pauseOverlayController = nullptr;
  Services::Timer::TweenTimer _tweenTimer;
  // Set together with the record below, so the two describe the same map. The record can be null
  // while the map is not, when there is no account.
  const Core::Ascendo::MapViewDataConfig* _currentMap = nullptr;
  Data::AscendoMapData* _record = nullptr;
  // Holds the offer's state subscription for one opening; Close empties it and the next opening
  // fills it again.
  platform::reactive::CompositeDisposable _offerNoAdsButton;
  // Filled once in the constructor and not emptied by Close, which keeps the two commands below
  // working between openings.
  platform::reactive::CompositeDisposable _skipClicks;
  platform::reactive::ReactiveCommand<> _onTeleportOnBack;
  platform::reactive::ReactiveCommand<> _onSkipClick;
};

}  // namespace Kordel::Script::UI::Controller
