/*
 * Gives the lava mini-game its screens as view and controller pairs: a view holds references to
 * its widgets, and its controller is what the rest of the game talks to. Setter calls go from
 * controller to view, and button clicks come back as observables that the game subscribes to. The
 * window and victory controllers also hold service pointers, null until SetServices runs, either
 * directly or through the injected Construct. The defeat pair needs no services and reports only
 * its two buttons.
 */
#pragma once

#include <memory>
#include <string>

#include "foundation/contracts/advertisement.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "platform/engine/object.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::UI::View::Component::ButtonExtension {
// Forward declarations are enough for the references below; code that reaches into a widget has to
// include its full header, as the session tests do for texts and the currency view.
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
class TextWrapper;
}  // namespace Kordel::Script::UI::View::Component::Texts
namespace Kordel::Script::UI::View::Component::Shop {
class AdsButton;
}
namespace Kordel::Script::UI::View::Component {
class CurrencyView;
}
namespace Kordel::Script::UI::Controller {
class PauseOverlayController;
}

namespace Kordel::Script::Core::MiniGames::Lava {

using Clicks = platform::reactive::Observable<platform::reactive::Unit>;
using FeelButton = UI::View::Component::ButtonExtension::ButtonOnFeel;
using ShadowedText = UI::View::Component::Texts::ShadowedText;

// ---- Views -------------------------------------------------------------------------------------

class LavaGameWindow : public UI::View::Base::ReactivePanelBase {
 public:
  platform::Ref<FeelButton> _pauseButton;
  platform::Ref<platform::GameObject> _infoPanel;
  platform::Ref<ShadowedText> _messageText;
  platform::Ref<ShadowedText> _timeText;
  platform::Ref<ShadowedText> _levelText;
  platform::Ref<platform::GameObject> _joystick;
  platform::Ref<UI::View::Component::CurrencyView> _coinCurrencyView;

  // Hands out a plain pointer that the view keeps no count of; it is null when the reference is
  // unset or its object has been destroyed, so check it before use.
  UI::View::Component::CurrencyView* CoinCurrencyView() const { return _coinCurrencyView.Get(); }
  Clicks OnPauseClick() const;
  void SetLevelInfo(const std::string& text);
  void SetInfo(const std::string& text);
  // The whole number in decimal; -1 empties the text.
  void SetTime(int time);
  void ShowInfo(bool show);
  void ShowJoystick(bool show);
};

class LavaGameVictoryOverlay : public UI::View::Base::ReactivePanelBase {
 public:
  platform::Ref<UI::View::Component::CurrencyView> _coinCurrencyView;
  platform::Ref<FeelButton> _exitButton;
  platform::Ref<FeelButton> _nextButton;
  // Once the ad reward is paid the tests expect this button to stop being interactable, which
  // keeps the bonus to one payment per win.
  platform::Ref<UI::View::Component::Shop::AdsButton> _watchAdButton;
  // Shows the payout with a leading plus sign: a win worth 100 coins reads "+ 100".
  platform::Ref<UI::View::Component::Texts::TextWrapper> _rewardText;
  // Takes turns with _videoAdIcon: before the ad reward the icon is active and this is hidden,
  // afterwards it is the other way round.
  platform::Ref<platform::GameObject> _adCollected;
  platform::Ref<platform::GameObject> _videoAdIcon;

  Clicks OnNextClick() const;
  Clicks OnExitClick() const;
  Clicks OnWatchAdClick() const;
};

class LavaGameDefeatOverlay : public UI::View::Base::ReactivePanelBase {
 public:
  platform::Ref<FeelButton> _restartButton;
  platform::Ref<FeelButton> _exitButton;

  Clicks OnRestartClick() const;
  Clicks OnExitClick() const;
};

// ---- Controllers -------------------------------------------------------------------------------

class LavaGameWindowController final : public UI::Controller::Base::ReactivePanelControllerBase<LavaGameWindow> {
 public:
  // Being static and constexpr, the declaration can be read from the type alone, before a
  // controller exists. The window is declared as a Window, the two end screens as Overlays.
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Window/LavaGameWindow"};
  // Placement name of the interstitial asked for when the window opens; the session tests compare
  // this exact text.
  static constexpr const char* kStartMapPlacement = "StartMap";

  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  // Takes references, so injection has to supply both services, while SetServices takes pointers
  // and can be called without the container.
  void Construct(Advertisement::IAdvertisementManager& ads, Currencies::ICurrencyProvider& currencies) {
    SetServices(&ads, &currencies);
  }
  static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<LavaGameWindow>>,
                                            &LavaGameWindowController::Construct>
      InjectMembers{};
  // Only stores the pointers and takes no ownership, so both services must outlive this
  // controller.
  void SetServices(Advertisement::IAdvertisementManager* ads, Currencies::ICurrencyProvider* currencies) {
    _advertisementManager = ads;
    _currencyProvider = currencies;
  }

  void SetLevelInfo(const std::string& text) { Panel().SetLevelInfo(text); }
  void ShowInfo(bool show) { Panel().ShowInfo(show); }
  void SetInfo(const std::string& text) { Panel().SetInfo(text); }
  // Passes the number on unchanged, including the -1 that empties the text.
  void SetTime(int time) { Panel().SetTime(time); }
  void ShowJoystick(bool show) { Panel().ShowJoystick(show); }
  // The controller keeps ownership, so the result must not be deleted; it is null as long as no
  // pause overlay has been stored.
  UI::Controller::PauseOverlayController* PauseOverlay() const { return _pauseOverlayController.get(); }

 protected:
  void OnOpenPanel() override;

 private:
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  // A shared_ptr picks up its deleter when it is created, which is why the forward declaration of
  // the pointed-to class is enough in this header.
  std::shared_ptr<UI::Controller::PauseOverlayController> _pauseOverlayController;
};

class LavaGameVictoryOverlayController final
    : public UI::Controller::Base::ReactivePanelControllerBase<LavaGameVictoryOverlay> {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/LavaGameVictoryOverlay"};

  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  void Construct(Data::AccountDataController& account, Currencies::ICurrencyProvider& currencies) {
    SetServices(&account, &currencies);
  }
  static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<LavaGameVictoryOverlay>>,
                                            &LavaGameVictoryOverlayController::Construct>
      InjectMembers{};
  // Stores borrowed pointers, as in the window controller; Account() returns null until this has
  // run.
  void SetServices(Data::AccountDataController* account, Currencies::ICurrencyProvider* currencies) {
    _accountDataController = account;
    _currencyProvider = currencies;
  }

  Clicks OnNextClick() const { return Panel().OnNextClick(); }
  Clicks OnExitClick() const { return Panel().OnExitClick(); }
  Clicks OnWatchAdClick() const { return Panel().OnWatchAdClick(); }
  void ShowRewardButton(bool enable);
  void ShowAdCollected(bool collected);
  void SetCoins(int amount);
  Data::AccountDataController* Account() const { return _accountDataController; }

 protected:
  void OnOpenPanel() override;

 private:
  Data::AccountDataController* _accountDataController = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
};

// Defeat pays nothing and shows no balance, so there is no Construct or member list here, unlike
// in the other two controllers.
class LavaGameDefeatOverlayController final
    : public UI::Controller::Base::ReactivePanelControllerBase<LavaGameDefeatOverlay> {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/LavaGameDefeatOverlay"};

  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  Clicks OnRestartClick() const { return Panel().OnRestartClick(); }
  Clicks OnExitClick() const { return Panel().OnExitClick(); }

 protected:
  void OnOpenPanel() override;
};

}  // namespace Kordel::Script::Core::MiniGames::Lava
