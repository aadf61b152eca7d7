/*
 * Declares the menu's popups as pairs: a view that holds references to widgets, and a controller
 * templated over that view that holds the behaviour. Each controller names its panel type and
 * asset in PanelDeclaration and works on its view when the panel opens. Controllers that need
 * services list a Construct in InjectMembers and keep what it resolves as plain pointers. Data for
 * the map purchase popup goes the other way: its opener stores a record first, and the controller
 * passes it to the view on opening.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "foundation/runtime/pause_service.h"
#include "foundation/sound/i_sound_manager.h"
#include "meta/tickets/ticket_screens.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "services/rate_us/rate_us_controller.h"
#include "ui/views/currency_view.h"
#include "ui/views/map_views.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;

using ButtonOnFeel = UIC::ButtonExtension::ButtonOnFeel;

// Holds no logic of its own; the controller gives the two buttons their meaning.
class CollectIdleTicketsOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<ButtonOnFeel> _closeButton;
  platform::Ref<ButtonOnFeel> _toFortuneCircleButton;
};

// Ties the sound toggle's setup and disposal to the panel's opening and closing, and rewrites the
// version text at each opening. The toggle's value and its effect on the sound come from the
// controller.
class SettingsOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<ButtonOnFeel> _closePauseOverlay;
  platform::Ref<ButtonOnFeel> _rateUsButton;
  platform::Ref<UIC::Toggles::Toggle> _toggleSound;
  platform::Ref<platform::ui::Text> _gameVersion;

  // "{0} ({1})": the application version and the bundle version.
  static std::string VersionText();
  void OnOpen() override;
  void OnClose() override;
};

// The two buttons are the two answers to the prompt. Either one turns the prompt off in the
// account; they differ in the canceled flag.
class RateUsOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<ButtonOnFeel> _rateUsButton;
  platform::Ref<ButtonOnFeel> _closeButton;
};

// Both buttons close the popup in the same way. They are plain platform buttons, so they are
// subscribed through a different helper than ButtonOnFeel.
class ComingSoonMapOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<platform::ui::Button> _closeButton;
  platform::Ref<platform::ui::Button> _emptyAreaCloseButton;
};

// Selects which half of BuyMapOverlay is visible. Apply has one case per value and only logs a
// warning for others, so a new value needs a case there.
enum class BuyMapOverlayState { Buy = 0, NoMoney = 1 };

// A snapshot of what the purchase popup is given to show. It holds values rather than a pointer to
// the map entry, so later changes to the entry do not reach an open popup.
struct MapViewDataForBuyOverlay {
  std::string MapIcon;
  std::string MapName;
  // Type and amount count only as a pair: if either is empty, Apply leaves the price labels' text
  // and the currency icon untouched.
  std::optional<Currencies::CurrencyType> CurrencyType;
  std::optional<int> CurrencyAmount;
  // SetMapViewItem sets this only for a non-empty argument, so unset means that no text was given.
  std::optional<std::string> PriceText;
  BuyMapOverlayState State = BuyMapOverlayState::Buy;
};

// The buy and no-money groups are alternatives, and so are the white and red price labels. Apply
// shows one of each pair according to the state, and ResetView hides all four.
class BuyMapOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<ButtonOnFeel> _closeButton;
  platform::Ref<platform::ui::Button> _emptyAreaCloseButton;
  platform::Ref<UIC::Shop::ShopButton> _buyButton;
  platform::Ref<platform::GameObject> _noMoney;
  platform::Ref<platform::GameObject> _buy;
  platform::Ref<platform::ui::Image> _mapIcon;
  platform::Ref<platform::ui::Text> _mapName;
  // Supplies the sprite for a currency type; Apply looks it up only when the record has a complete
  // price.
  Currencies::CurrencyIconConfig _currencyConfig;
  platform::Ref<platform::ui::Image> _currencyIcon;
  platform::Ref<platform::ui::Text> _whiteCurrency;
  platform::Ref<platform::ui::Text> _redCurrency;

  void Apply(const std::optional<MapViewDataForBuyOverlay>& record);
  void ResetView();
};

// The view does no counting: its timer text changes only when the controller's SetTime is called.
class NoTicketsOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<ButtonOnFeel> _toMainMenuButton;
  platform::Ref<platform::ui::Text> _timerText;
};

// A developer's shop: coins for a rewarded ad, and the way back to the menu.
class ShopWindow : public Base::ReactivePanelBase {
 public:
  platform::Ref<ButtonOnFeel> _testRewardButton;
  platform::Ref<ButtonOnFeel> _backButton;
  platform::Ref<UIC::CurrencyView> _currencyView;
};

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

namespace PM = Corvane::PanelManager;

// The tickets gained while away, leading to the wheel of fortune.
class CollectIdleTicketsOverlayController final : public Base::ReactivePanelControllerBase<View::CollectIdleTicketsOverlay>,
                                                  public Meta::Tickets::ICollectIdleTicketsOverlay {
 public:
  static constexpr PM::PanelAttribute PanelDeclaration{
      .PanelType = PM::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/CollectIdleTicketsOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  // Closes this popup first and then the main menu if that is open. The order matters little to
  // the player but the popup closes even when there is no panel manager.
  void OpenFortuneWheel();

 protected:
  void OnOpenPanel() override;
};

// Sound, version and rate-us; the game stands still while it is open.
class SettingsOverlayController final : public Base::ReactivePanelControllerBase<View::SettingsOverlay> {
 public:
  static constexpr PM::PanelAttribute PanelDeclaration{
      .PanelType = PM::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/SettingsOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  void Construct(platform::di::IObjectResolver& resolver);
  // Names the base controller's members next to this class's own Construct, so that both are part
  // of the injection list.
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::SettingsOverlay>>, &SettingsOverlayController::Construct>
      InjectMembers{};

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void RateUs();
  // Borrowed pointers: the class never deletes them, and each may be null when the resolver has no
  // such service. A missing account also hides the rate button.
  Data::AccountDataController* _account = nullptr;
  Core::Sounds::ISoundManager* _soundManager = nullptr;
  RateUs::RateUsController* _rateUsController = nullptr;
  Services::IPauseService* _pauseService = nullptr;
  // True from AddPause until the close that releases it, which limits this popup to one pause at a
  // time.
  bool _pauseHeld = false;
};

// The store-review prompt.
class RateUsOverlayController final : public Base::ReactivePanelControllerBase<View::RateUsOverlay> {
 public:
  static constexpr PM::PanelAttribute PanelDeclaration{
      .PanelType = PM::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/RateUsOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::RateUsOverlay>>, &RateUsOverlayController::Construct>
      InjectMembers{};

 protected:
  void OnOpenPanel() override;

 private:
  // Both may be null. Without an account neither answer is stored, yet each button still closes
  // the popup.
  Data::AccountDataController* _account = nullptr;
  RateUs::RateUsController* _rateUsController = nullptr;
};

// The rate button of both popups: the report, the store's review flow, both flags off and saved.
void RateFromPopup(const char* sender, Data::AccountDataController* account, RateUs::RateUsController* rateUs);

// Needs no Construct of its own, because the analytics manager is reached through its static
// instance.
class ComingSoonMapOverlayController final : public Base::ReactivePanelControllerBase<View::ComingSoonMapOverlay> {
 public:
  static constexpr PM::PanelAttribute PanelDeclaration{
      .PanelType = PM::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/ComingSoonMapOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

 protected:
  void OnOpenPanel() override;
};

// Buying a map for game currency; it raises its events and leaves the closing to its opener.
class BuyMapOverlayController final : public Base::ReactivePanelControllerBase<View::BuyMapOverlay> {
 public:
  static constexpr PM::PanelAttribute PanelDeclaration{
      .PanelType = PM::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/BuyMapOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  using Handler = std::function<void(BuyMapOverlayController&)>;

  // Both events pass the controller itself, so a handler can read CustomData() or MapViewItem()
  // and then call Close(). It must read first, since closing clears both.
  platform::reactive::Event<BuyMapOverlayController&> OnBuy;
  platform::reactive::Event<BuyMapOverlayController&> OnCancel;

  // The caller decides whether the player can afford the map and says so through the state; no
  // balance is checked here. Call it before each opening, because closing discards the stored
  // record.
  void SetMapViewItem(View::Component::Map::MapViewItem& card,
                      View::BuyMapOverlayState state = View::BuyMapOverlayState::Buy, const std::string& priceText = "");
  // For a purchase without a map card; MapViewItem() then returns null.
  void SetMapData(View::MapViewDataForBuyOverlay record);
  View::Component::Map::MapViewItem* MapViewItem() const { return _mapViewItem.Get(); }
  const std::optional<View::MapViewDataForBuyOverlay>& CustomData() const { return _customData; }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  platform::Ref<View::Component::Map::MapViewItem> _mapViewItem;
  // Empty until one of the setters runs and again after closing. Opening the popup while it is
  // empty leaves the view as it was.
  std::optional<View::MapViewDataForBuyOverlay> _customData;
};

// Its button only closes the popup; going to another panel is not done here.
class NoTicketsOverlayController final : public Base::ReactivePanelControllerBase<View::NoTicketsOverlay> {
 public:
  static constexpr PM::PanelAttribute PanelDeclaration{
      .PanelType = PM::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/NoTicketsOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  // "Wait {0}m {1}s to get 1 ticket".
  void SetTime(int minutes, int seconds);

 protected:
  void OnOpenPanel() override;
};

// The test shop: its button makes the next rewarded ad's reward worth 500 coins; it shows no ad
// itself. Nothing in the menu opens it.
class ShopWindowController final : public Base::ReactivePanelControllerBase<View::ShopWindow> {
 public:
  static constexpr PM::PanelAttribute PanelDeclaration{
      .PanelType = PM::PanelType::Window, .Order = 0, .AssetId = "Window/ShopWindow"};
  static constexpr int _currencyForRewardAds = 500;
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::ShopWindow>>, &ShopWindowController::Construct>
      InjectMembers{};

  // Starts listening for a reward. Closing the window ends this, so a reward that arrives
  // afterwards adds no coins through it.
  void TestReward();

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  // Optional services: without the currency provider the coin counter is not initialised, and
  // TestReward does nothing if this or the advertisement manager is null.
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  View::Component::GameLogo::IGameLogo* _logo = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  // At most one reward subscription, however often the button is pressed.
  platform::reactive::CompositeDisposable _rewardDisposable;
};

}  // namespace Kordel::Script::UI::Controller
