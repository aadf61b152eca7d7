/*
 * Describes the views of the shop, wheel, league and skin choice windows to the type registry, and
 * makes their controllers known to the panel system. Each window gets a component entry that maps
 * field names to members, a panel registration for its controller, and one or more screen slots
 * that tie an interface to that controller. The layout controls, enums and records that the
 * windows need are registered along the way, ahead of the entries that use them.
 * RegisterShopScreenTypes is the one entry point and runs all the steps.
 */
#include "foundation/panels/panel_controller_base.h"
#include "platform/content/type_registry.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/snap_list.h"
#include "foundation/panels/screen_slot.h"
#include "platform/tween/ease.h"
#include "ui/league/league_reward_window.h"
#include "ui/shop/skins_shop_window.h"
#include "ui/skin_choice/skin_choice_overlay.h"
#include "ui/wheel/wheel_of_fortune_window.h"
#include "ui/ui_types.h"

namespace Kordel::Script {

namespace {

using platform::TypeRegistry;
using Base = UI::View::Base::ReactivePanelBase;

// Layout and list controls of the canvas layer that these windows' templates use.
void RegisterCanvasLayouts() {
  namespace pui = platform::ui;
  // Other code may have registered these general controls already, so each one is looked up first
  // and left alone if found. An existing entry is kept as it is: fields listed here are not added
  // to it, so a new field has to go wherever the type is registered first.
  if (!TypeRegistry::Find<pui::HorizontalLayoutGroup>())
    TypeRegistry::Component<pui::HorizontalLayoutGroup>("Platform.UI.HorizontalLayoutGroup")
        .Base<platform::Behaviour>()
        .Field("spacing", &pui::HorizontalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &pui::HorizontalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &pui::HorizontalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &pui::HorizontalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &pui::HorizontalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &pui::HorizontalLayoutGroup::reverseArrangement);
  if (!TypeRegistry::Find<pui::GridLayoutGroup>())
    TypeRegistry::Component<pui::GridLayoutGroup>("Platform.UI.GridLayoutGroup")
        .Base<platform::Behaviour>()
        .Field("cellSize", &pui::GridLayoutGroup::cellSize)
        .Field("spacing", &pui::GridLayoutGroup::spacing)
        .Field("constraintCount", &pui::GridLayoutGroup::constraintCount);
  if (!TypeRegistry::Find<pui::LayoutElement>())
    TypeRegistry::Component<pui::LayoutElement>("Platform.UI.LayoutElement")
        .Base<platform::Behaviour>()
        .Field("ignoreLayout", &pui::LayoutElement::ignoreLayout)
        .Field("preferredWidth", &pui::LayoutElement::preferredWidth)
        .Field("preferredHeight", &pui::LayoutElement::preferredHeight);
  // The enum comes ahead of the fitter, whose two fit fields take its values. It has a check of
  // its own, because either of the two may be registered without the other.
  if (!TypeRegistry::Find<pui::ContentSizeFitter::FitMode>())
    TypeRegistry::Enum<pui::ContentSizeFitter::FitMode>("Platform.UI.ContentSizeFitter.FitMode")
        .Value("Unconstrained", pui::ContentSizeFitter::FitMode::Unconstrained)
        .Value("MinSize", pui::ContentSizeFitter::FitMode::MinSize)
        .Value("PreferredSize", pui::ContentSizeFitter::FitMode::PreferredSize);
  if (!TypeRegistry::Find<pui::ContentSizeFitter>())
    TypeRegistry::Component<pui::ContentSizeFitter>("Platform.UI.ContentSizeFitter")
        .Base<platform::Behaviour>()
        .Field("horizontalFit", &pui::ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &pui::ContentSizeFitter::verticalFit);
  if (!TypeRegistry::Find<pui::ScrollRect>())
    TypeRegistry::Component<pui::ScrollRect>("Platform.UI.ScrollRect")
        .Base<platform::Behaviour>()
        .Field("content", &pui::ScrollRect::content)
        .Field("viewport", &pui::ScrollRect::viewport)
        .Field("horizontal", &pui::ScrollRect::horizontal)
        .Field("vertical", &pui::ScrollRect::vertical)
        .Field("inertia", &pui::ScrollRect::inertia);
  // As with the other controls, just the listed members can be set by name; a member left out
  // keeps its C++ default.
  if (!TypeRegistry::Find<pui::HorizontalSnapList>())
    TypeRegistry::Component<pui::HorizontalSnapList>("Platform.UI.HorizontalSnapList")
        .Base<platform::Behaviour>()
        .Field("content", &pui::HorizontalSnapList::content)
        .Field("wrapAround", &pui::HorizontalSnapList::wrapAround)
        .Field("snapSpeed", &pui::HorizontalSnapList::snapSpeed)
        .Field("startingPanel", &pui::HorizontalSnapList::startingPanel);
}

// Unlike the controls above, the window is registered without a Find check, so a second call would
// register the same name again.
void RegisterShopTypes() {
  using UI::View::SkinsShopWindow;
  // The strings are the keys and the member pointers say where the values go. Renaming a member in
  // C++ leaves existing data readable as long as its string stays, while changing a string means
  // changing the data that uses it. Defaults such as the one of _offerCurrencyName can be replaced
  // this way.
  TypeRegistry::Component<SkinsShopWindow>("_Kordel.Script.UI.View.SkinsShopWindow")
      .Base<Base>()
      .Field("_title", &SkinsShopWindow::_title)
      .Field("_shopViewer", &SkinsShopWindow::_shopViewer)
      .Field("_closeButton", &SkinsShopWindow::_closeButton)
      .Field("_buyButton", &SkinsShopWindow::_buyButton)
      .Field("_equipButton", &SkinsShopWindow::_equipButton)
      .Field("_costText", &SkinsShopWindow::_costText)
      .Field("_currencyIcon", &SkinsShopWindow::_currencyIcon)
      .Field("_skinDataView", &SkinsShopWindow::_skinDataView)
      .Field("_characterRotationInput", &SkinsShopWindow::_characterRotationInput)
      .Field("_currencyIconConfig", &SkinsShopWindow::_currencyIconConfig)
      .Field("_rewardSourceIconConfig", &SkinsShopWindow::_rewardSourceIconConfig)
      .Field("_currencyViews", &SkinsShopWindow::_currencyViews)
      .Field("_horizontalLayoutGroup", &SkinsShopWindow::_horizontalLayoutGroup)
      .Field("_alternativeCurrencyName", &SkinsShopWindow::_alternativeCurrencyName)
      .Field("_offerCurrencyName", &SkinsShopWindow::_offerCurrencyName)
      .Field("_sceneSourceText", &SkinsShopWindow::_sceneSourceText);
  // The call passes nothing but the class, so the window's kind, order and asset id have to come
  // from the class itself, through its static PanelDeclaration.
  Corvane::PanelManager::RegisterPanel<UI::Controller::SkinsShopWindowController>();
  // Lets code that knows just the interface reach the shop without including its controller. The
  // controller has to implement the slot's interface.
  Corvane::PanelManager::ScreenSlot<UI::Controller::ISkinsShopWindow>::SetPanelType(
      typeid(UI::Controller::SkinsShopWindowController));
}

void RegisterWheelTypes() {
  using platform::tween::AnimationCurve;
  // A curve is stored as a list of keys, so the spin curve below needs this record. Curves are not
  // special to the wheel, hence the check for an earlier registration.
  if (!TypeRegistry::Find<AnimationCurve::Key>())
    TypeRegistry::Record<AnimationCurve::Key>("Platform.Tween.AnimationCurveKey")
        .Field("time", &AnimationCurve::Key::time)
        .Field("value", &AnimationCurve::Key::value)
        .Field("inTangent", &AnimationCurve::Key::inTangent)
        .Field("outTangent", &AnimationCurve::Key::outTangent);
  using UI::View::WheelOfFortuneWindow;
  // The strings repeat the members' spelling exactly, with and without the leading underscore;
  // evening them out here would break the match with stored data.
  TypeRegistry::Component<WheelOfFortuneWindow>("_Kordel.Script.UI.View.WheelOfFortuneWindow")
      .Base<Base>()
      .Field("_flapperTransform", &WheelOfFortuneWindow::_flapperTransform)
      .Field("_flapperTransform1", &WheelOfFortuneWindow::_flapperTransform1)
      .Field("_rollTheWheelButton", &WheelOfFortuneWindow::_rollTheWheelButton)
      .Field("_toMainMenuButton", &WheelOfFortuneWindow::_toMainMenuButton)
      .Field("_spinOnAdsMenuButton", &WheelOfFortuneWindow::_spinOnAdsMenuButton)
      .Field("_rewardElementsTemplate", &WheelOfFortuneWindow::_rewardElementsTemplate)
      .Field("_slot", &WheelOfFortuneWindow::_slot)
      .Field("_currencyView", &WheelOfFortuneWindow::_currencyView)
      .Field("_challengeTicketsView", &WheelOfFortuneWindow::_challengeTicketsView)
      .Field("_challengeTicketsTimerView", &WheelOfFortuneWindow::_challengeTicketsTimerView)
      .Field("_spinDuration", &WheelOfFortuneWindow::_spinDuration)
      .Field("_countSpin", &WheelOfFortuneWindow::_countSpin)
      .Field("_spinCurve", &WheelOfFortuneWindow::_spinCurve)
      .Field("durationShake", &WheelOfFortuneWindow::durationShake)
      .Field("WheelOfFortuneRewards", &WheelOfFortuneWindow::WheelOfFortuneRewards);
  using UI::Controller::WheelOfFortuneWindowController;
  Corvane::PanelManager::RegisterPanel<WheelOfFortuneWindowController>();
  // The interface belongs to the ticket code, which can thus open the wheel without depending on
  // the UI layer.
  Corvane::PanelManager::ScreenSlot<Meta::Tickets::IWheelOfFortuneWindow>::SetPanelType(
      typeid(WheelOfFortuneWindowController));
}

void RegisterLeagueTypes() {
  using UI::View::LeagueRewardWindow;
  TypeRegistry::Component<LeagueRewardWindow>("_Kordel.Script.UI.View.LeagueRewardWindow")
      .Base<Base>()
      .Field("leagueViewer", &LeagueRewardWindow::leagueViewer)
      .Field("leagueDataView", &LeagueRewardWindow::leagueDataView)
      .Field("closeButton", &LeagueRewardWindow::closeButton)
      .Field("scrollRect", &LeagueRewardWindow::scrollRect)
      .Field("scrollButton", &LeagueRewardWindow::scrollButton)
      .Field("fillImage", &LeagueRewardWindow::fillImage)
      .Field("particle", &LeagueRewardWindow::particle)
      .Field("sliderRectTransform", &LeagueRewardWindow::sliderRectTransform);
  using UI::Controller::LeagueRewardWindowController;
  Corvane::PanelManager::RegisterPanel<LeagueRewardWindowController>();
  // Two interfaces lead to this one controller, one for the meta code and one for opening the
  // window from the game. Whoever replaces the controller has to change both slots, or the two
  // ways in would open different windows.
  Corvane::PanelManager::ScreenSlot<Meta::ILeagueRewardWindow>::SetPanelType(typeid(LeagueRewardWindowController));
  Corvane::PanelManager::ScreenSlot<UI::Controller::ILeagueWindowFromGame>::SetPanelType(
      typeid(LeagueRewardWindowController));
}

void RegisterSkinChoiceTypes() {
  using platform::tween::Ease;
  // The climb names eases too; whichever registers first names them all.
  if (!TypeRegistry::IsRegistered<Ease>()) {
    // The builder is kept in a variable because the values are added one by one in the loop, not
    // in a single chain.
    auto ease = TypeRegistry::Enum<Ease>("Platform.Tween.Ease");
    // Walks the numeric values from 0 up to and including InOutBounce. This relies on the
    // enumerators being consecutive and on InOutBounce being the last: one added after it would
    // get no name here, and a gap would pass a number that is no enumerator to EaseName.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
      ease.Value(std::string(platform::tween::EaseName(static_cast<Ease>(i))), static_cast<Ease>(i));
  }
  using UI::View::SkinChoiceOverlay;
  using Settings = SkinChoiceOverlay::Tutorial::Settings;
  // Settings is plain data inside the overlay and not a component, so it is a record without a
  // base. It comes first because the overlay's TutorialSettings field holds one.
  TypeRegistry::Record<Settings>("_Kordel.Script.UI.View.SkinChoiceOverlay.Tutorial.Settings")
      .Field("HandShowDelay", &Settings::HandShowDelay)
      .Field("HandFadeDurationIn", &Settings::HandFadeDurationIn)
      .Field("HandFadeDurationOut", &Settings::HandFadeDurationOut)
      .Field("HandMoveDuration", &Settings::HandMoveDuration)
      .Field("CardPumpPercent", &Settings::CardPumpPercent)
      .Field("CardPumpScaleUpDuration", &Settings::CardPumpScaleUpDuration)
      .Field("CardPumpScaleDownDuration", &Settings::CardPumpScaleDownDuration)
      .Field("CardPumpDelayStart", &Settings::CardPumpDelayStart);
  // The _easeType field is given by name, which is why the eases had to be registered above.
  TypeRegistry::Component<SkinChoiceOverlay>("_Kordel.Script.UI.View.SkinChoiceOverlay")
      .Base<Base>()
      .Field("TutorialHandRectTransform", &SkinChoiceOverlay::TutorialHandRectTransform)
      .Field("TutorialSettings", &SkinChoiceOverlay::TutorialSettings)
      .Field("_viewer", &SkinChoiceOverlay::_viewer)
      .Field("_characterSkins", &SkinChoiceOverlay::_characterSkins)
      .Field("_animationDuration", &SkinChoiceOverlay::_animationDuration)
      .Field("_delayBetweenCardsAppearance", &SkinChoiceOverlay::_delayBetweenCardsAppearance)
      .Field("_easeType", &SkinChoiceOverlay::_easeType)
      .Field("_rotation", &SkinChoiceOverlay::_rotation)
      .Field("_initScale", &SkinChoiceOverlay::_initScale);
  using UI::Controller::SkinChoiceOverlayController;
  Corvane::PanelManager::RegisterPanel<SkinChoiceOverlayController>();
  // The interface lives in the core code, so the climb can show the overlay without knowing the
  // class behind it.
  Corvane::PanelManager::ScreenSlot<Core::Ascendo::Screens::ISkinChoiceOverlay>::SetPanelType(
      typeid(SkinChoiceOverlayController));
}

}  // namespace

// Has to run before one of these windows is loaded, since loading looks up both the panel and the
// component names.
void RegisterShopScreenTypes() {
  // The shared controls go first, as the templates of the windows use them. The four window steps
  // do not refer to one another's entries.
  RegisterCanvasLayouts();
  RegisterShopTypes();
  RegisterWheelTypes();
  RegisterLeagueTypes();
  RegisterSkinChoiceTypes();
}

}  // namespace Kordel::Script
