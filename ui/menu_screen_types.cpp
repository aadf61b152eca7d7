/*
 * Enters the menu screens in two registries, so that they can be found by name or by interface. A
 * view class goes into TypeRegistry under a fixed string, together with its base and its fields.
 * Its controller then goes to the PanelManager, and some controllers are also set as the type
 * behind an interface or handed to RateUsController. RegisterMenuScreenTypes is the one function
 * visible outside and runs the three groups in turn. No window is created here: the code only
 * fills registries, so it has to run before these types are looked up.
 */
#include "foundation/panels/panel_controller_base.h"
#include "foundation/panels/screen_slot.h"
#include "platform/content/type_registry.h"
#include "services/rate_us/rate_us_controller.h"
#include "ui/chest/chest_window.h"
#include "ui/main_menu/main_menu_window.h"
#include "ui/menu_popups/menu_popups.h"
#include "ui/ui_types.h"

namespace Kordel::Script {

namespace {

using platform::TypeRegistry;

// The view is described field by field, while its controller is passed on as a bare type. Nothing
// in this function links the two to each other.
void RegisterChestWindowTypes() {
  using UI::Controller::ChestWindowController;
  using UI::View::ChestWindow;
  // The quoted name is a key of its own, leading underscore included: renaming the C++ class does
  // not change it. The same goes for the fields, each of which pairs a string with a member
  // pointer, so a member can be renamed while its string stays as it is. A member left out of the
  // chain is not made known here.
  TypeRegistry::Component<ChestWindow>("_Kordel.Script.UI.View.ChestWindow")
      .Base<UI::View::Base::ReactivePanelBase>()
      .Field("_chestTemplate", &ChestWindow::_chestTemplate)
      .Field("_chestView", &ChestWindow::_chestView)
      .Field("_rewardViewTemplate", &ChestWindow::_rewardViewTemplate)
      .Field("container", &ChestWindow::container)
      .Field("tapToContinueText", &ChestWindow::tapToContinueText)
      .Field("tapToContinueShadow", &ChestWindow::tapToContinueShadow)
      .Field("continueButton", &ChestWindow::continueButton)
      .Field("chestRewardsConfig", &ChestWindow::chestRewardsConfig)
      .Field("danceAnimationConfig", &ChestWindow::danceAnimationConfig)
      .Field("rewardViewShowDuration", &ChestWindow::rewardViewShowDuration)
      .Field("hideRewardViewDuration", &ChestWindow::hideRewardViewDuration)
      .Field("tapToContinueFadeDuration", &ChestWindow::tapToContinueFadeDuration)
      .Field("tapToContinueShowDuration", &ChestWindow::tapToContinueShowDuration)
      .Field("tapToContinueHideDuration", &ChestWindow::tapToContinueHideDuration)
      .Field("tapToContinueScaleLoopDuration", &ChestWindow::tapToContinueScaleLoopDuration);
  // Registering the controller and filling the slot are separate steps. The slot only names a
  // type; this call is what registers that type as a panel.
  Corvane::PanelManager::RegisterPanel<ChestWindowController>();
  // The slot is given a typeid, not an object, so no controller is built here. The compiler cannot
  // check a typeid against the interface, so naming a class that does not implement
  // IChestWindowController would still compile.
  Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::SetPanelType(typeid(ChestWindowController));
}

void RegisterMainMenuTypes() {
  using UI::View::MainMenuWindow;
  // Only the fields of MainMenuWindow itself are listed; what it shares with other panels is
  // referred to through Base.
  TypeRegistry::Component<MainMenuWindow>("_Kordel.Script.UI.View.MainMenuWindow")
      .Base<UI::View::Base::ReactivePanelBase>()
      .Field("_accountNameText", &MainMenuWindow::_accountNameText)
      .Field("_leagueNumber", &MainMenuWindow::_leagueNumber)
      .Field("_placeOnLeague", &MainMenuWindow::_placeOnLeague)
      .Field("_leagueIcon", &MainMenuWindow::_leagueIcon)
      .Field("_leagueSlider", &MainMenuWindow::_leagueSlider)
      .Field("_currencyViews", &MainMenuWindow::_currencyViews)
      .Field("_fortuneWheel", &MainMenuWindow::_fortuneWheel)
      .Field("_leagueButton", &MainMenuWindow::_leagueButton)
      .Field("_skinButton", &MainMenuWindow::_skinButton)
      .Field("_emotionButton", &MainMenuWindow::_emotionButton)
      .Field("_settingsButton", &MainMenuWindow::_settingsButton)
      .Field("_comingSoonButton", &MainMenuWindow::_comingSoonButton)
      .Field("_chestForAdsButton", &MainMenuWindow::_chestForAdsButton)
      .Field("_mapViewItems", &MainMenuWindow::_mapViewItems)
      .Field("_mapViewList", &MainMenuWindow::_mapViewList)
      .Field("_mapViewItemTemplate", &MainMenuWindow::_mapViewItemTemplate)
      .Field("_mapViewItemHolder", &MainMenuWindow::_mapViewItemHolder)
      .Field("_mapViewItemSpacing", &MainMenuWindow::_mapViewItemSpacing)
      .Field("_tutorialPointer", &MainMenuWindow::_tutorialPointer)
      .Field("_uiComponentsToHide", &MainMenuWindow::_uiComponentsToHide)
      .Field("_delayBeforePumpEffect", &MainMenuWindow::_delayBeforePumpEffect)
      .Field("_offerIconHolder", &MainMenuWindow::_offerIconHolder)
      .Field("_offerIconSkus", &MainMenuWindow::_offerIconSkus);
  using UI::Controller::MainMenuWindowController;
  Corvane::PanelManager::RegisterPanel<MainMenuWindowController>();
  // Code that knows only IMainMenuWindow can ask for the main menu through this slot, without
  // naming the controller class.
  Corvane::PanelManager::ScreenSlot<Meta::IMainMenuWindow>::SetPanelType(typeid(MainMenuWindowController));
}

// Registers the controllers of seven popups, but gives only two of them a further way in: the idle
// tickets popup through an interface slot and the rate-us popup through RateUsController. For the
// other five no slot is filled here.
void RegisterPopupTypes() {
  namespace V = UI::View;
  namespace C = UI::Controller;
  using Base = UI::View::Base::ReactivePanelBase;
  // This type and the next are entered as Record, without a base or a controller: they are plain
  // data. A provider pairs a currency type with a sprite, and the config holds the providers.
  TypeRegistry::Record<Currencies::CurrencyIconProvider>("_Kordel.Script.Currencies.CurrencyIconProvider")
      .Field("_currencyType", &Currencies::CurrencyIconProvider::_currencyType)
      .Field("_sprite", &Currencies::CurrencyIconProvider::_sprite);
  TypeRegistry::Record<Currencies::CurrencyIconConfig>("_Kordel.Script.Currencies.CurrencyIconConfig")
      .Field("_currencyIconProviders", &Currencies::CurrencyIconConfig::_currencyIconProviders);
  TypeRegistry::Component<V::CollectIdleTicketsOverlay>("_Kordel.Script.UI.View.CollectIdleTicketsOverlay")
      .Base<Base>()
      .Field("_closeButton", &V::CollectIdleTicketsOverlay::_closeButton)
      .Field("_toFortuneCircleButton", &V::CollectIdleTicketsOverlay::_toFortuneCircleButton);
  TypeRegistry::Component<V::SettingsOverlay>("_Kordel.Script.UI.View.SettingsOverlay")
      .Base<Base>()
      .Field("_closePauseOverlay", &V::SettingsOverlay::_closePauseOverlay)
      .Field("_rateUsButton", &V::SettingsOverlay::_rateUsButton)
      .Field("_toggleSound", &V::SettingsOverlay::_toggleSound)
      .Field("_gameVersion", &V::SettingsOverlay::_gameVersion);
  // Field strings such as _closeButton and _rateUsButton recur in several popups. Each is bound to
  // a member pointer of its own class, within that class's chain.
  TypeRegistry::Component<V::RateUsOverlay>("_Kordel.Script.UI.View.RateUsOverlay")
      .Base<Base>()
      .Field("_rateUsButton", &V::RateUsOverlay::_rateUsButton)
      .Field("_closeButton", &V::RateUsOverlay::_closeButton);
  TypeRegistry::Component<V::ComingSoonMapOverlay>("_Kordel.Script.UI.View.ComingSoonMapOverlay")
      .Base<Base>()
      .Field("_closeButton", &V::ComingSoonMapOverlay::_closeButton)
      .Field("_emptyAreaCloseButton", &V::ComingSoonMapOverlay::_emptyAreaCloseButton);
  TypeRegistry::Component<V::BuyMapOverlay>("_Kordel.Script.UI.View.BuyMapOverlay")
      .Base<Base>()
      .Field("_closeButton", &V::BuyMapOverlay::_closeButton)
      .Field("_emptyAreaCloseButton", &V::BuyMapOverlay::_emptyAreaCloseButton)
      .Field("_buyButton", &V::BuyMapOverlay::_buyButton)
      .Field("_noMoney", &V::BuyMapOverlay::_noMoney)
      .Field("_buy", &V::BuyMapOverlay::_buy)
      .Field("_mapIcon", &V::BuyMapOverlay::_mapIcon)
      .Field("_mapName", &V::BuyMapOverlay::_mapName)
      .Field("_currencyConfig", &V::BuyMapOverlay::_currencyConfig)
      .Field("_currencyIcon", &V::BuyMapOverlay::_currencyIcon)
      .Field("_whiteCurrency", &V::BuyMapOverlay::_whiteCurrency)
      .Field("_redCurrency", &V::BuyMapOverlay::_redCurrency);
  TypeRegistry::Component<V::NoTicketsOverlay>("_Kordel.Script.UI.View.NoTicketsOverlay")
      .Base<Base>()
      .Field("_toMainMenuButton", &V::NoTicketsOverlay::_toMainMenuButton)
      .Field("_timerText", &V::NoTicketsOverlay::_timerText);
  TypeRegistry::Component<V::ShopWindow>("_Kordel.Script.UI.View.ShopWindow")
      .Base<Base>()
      .Field("_testRewardButton", &V::ShopWindow::_testRewardButton)
      .Field("_backButton", &V::ShopWindow::_backButton)
      .Field("_currencyView", &V::ShopWindow::_currencyView);
  using namespace Corvane::PanelManager;
  // A new popup needs a view chain above and a line in this list; with only one of them, half of
  // the pair stays unregistered.
  RegisterPanel<C::CollectIdleTicketsOverlayController>();
  RegisterPanel<C::SettingsOverlayController>();
  RegisterPanel<C::RateUsOverlayController>();
  RegisterPanel<C::ComingSoonMapOverlayController>();
  RegisterPanel<C::BuyMapOverlayController>();
  RegisterPanel<C::NoTicketsOverlayController>();
  RegisterPanel<C::ShopWindowController>();
  Corvane::PanelManager::ScreenSlot<Meta::Tickets::ICollectIdleTicketsOverlay>::SetPanelType(
      typeid(C::CollectIdleTicketsOverlayController));
  // The controller type is handed over as a typeid, so the rate-us code need not name this UI
  // class. The type must be a registered panel as well, which the RegisterPanel call above sees
  // to.
  RateUs::RateUsController::SetOverlayControllerType(typeid(C::RateUsOverlayController));
}

}  // namespace

// The helpers have internal linkage, so a new group of screens can only take effect if it is
// called from here.
void RegisterMenuScreenTypes() {
  RegisterChestWindowTypes();
  RegisterMainMenuTypes();
  RegisterPopupTypes();
}

}  // namespace Kordel::Script
