/*
 * Tells the type registry about the screens' widgets, item views, viewers and small data records,
 * pairing string names with C++ types and members. RegisterUiTypes is the way in: it runs the
 * canvas layer's registration first, then the groups in this file, then those of the screens built
 * from them, and does so once per process. Two families of similar classes go through templates
 * that add their common fields and return the registrar for more. The strings are not checked by
 * the compiler, so a renamed member keeps its old key until the string is changed too.
 */
#include "ui/ui_types.h"

#include "foundation/contracts/contract_types.h"
#include "platform/content/type_registry.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_content_types.h"
#include "platform/ui/ui_effects.h"
#include "ui/hud/in_game_screen_types.h"
#include "ui/items/item_views.h"
#include "ui/items/leaderboard.h"
#include "ui/items/reward_item.h"
#include "ui/items/reward_views.h"
#include "ui/map_world/map_world_view_item.h"
#include "ui/views/currency_view.h"
#include "ui/views/league_views.h"
#include "ui/views/level_view.h"
#include "ui/views/map_views.h"
#include "ui/views/result_views.h"
#include "ui/views/tutorial_pointer.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/effects.h"
#include "ui/widgets/roller_coaster_speedometer.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script {

namespace {

using platform::Behaviour;
using platform::TypeRegistry;
namespace comp = UI::View::Component;

// Canvas controls the widgets stand on that the canvas layer does not register itself.
void RegisterCanvasControls() {
  namespace pui = platform::ui;
  // A type that is already registered is left as it is, fields included. This check only works if
  // the canvas layer has had its turn, which is why RegisterUiTypes calls that layer first.
  if (!TypeRegistry::Find<pui::Button>())
    TypeRegistry::Component<pui::Button>("Platform.UI.Button")
        .Base<pui::Selectable>()
        .Field("longClickTime", &pui::Button::longClickTime);
  // Checked apart from Button, since one of the two can be registered without the other.
  if (!TypeRegistry::Find<pui::ShineEffect>())
    TypeRegistry::Component<pui::ShineEffect>("Platform.UI.ShineEffect")
        .Base<Behaviour>()
        .Field("duration", &pui::ShineEffect::duration)
        .Field("delay", &pui::ShineEffect::delay)
        .Field("loop", &pui::ShineEffect::loop);
}

// The using directives below add up: each stays in force to the end of the function. A class name
// that two of these namespaces share would become ambiguous from the second directive on and would
// need its namespace written out.
void RegisterWidgetTypes() {
  using namespace comp::ButtonExtension;
  // Registered before ScrollButton, which names it as its base.
  TypeRegistry::Component<ButtonOnFeel>("_Kordel.Script.UI.View.Component.ButtonExtension.ButtonOnFeel")
      .Base<Behaviour>()
      .Field("_button", &ButtonOnFeel::_button)
      .Field("_animationScale", &ButtonOnFeel::_animationScale)
      .Field("_animationTime", &ButtonOnFeel::_animationTime);
  // Lists only what it adds. The button, scale and time fields belong to ButtonOnFeel and are
  // described there, so they are not repeated here.
  TypeRegistry::Component<ScrollButton>("_Kordel.Script.UI.View.Component.ButtonExtension.ScrollButton")
      .Base<ButtonOnFeel>()
      .Field("_icon", &ScrollButton::_icon)
      .Field("_scrollOnEnd", &ScrollButton::_scrollOnEnd)
      .Field("_scrollOnStart", &ScrollButton::_scrollOnStart)
      .Field("_startNormalizedPosition", &ScrollButton::_startNormalizedPosition);
  // Its base is Behaviour and not ButtonOnFeel, so its scale and time are members of its own and
  // have to be listed although the keys look the same.
  TypeRegistry::Component<ButtonDownUpAnimation>(
      "_Kordel.Script.UI.View.Component.ButtonExtension.ButtonDownUpAnimation")
      .Base<Behaviour>()
      .Field("_buttonTransform", &ButtonDownUpAnimation::_buttonTransform)
      .Field("_animationScale", &ButtonDownUpAnimation::_animationScale)
      .Field("_animationTime", &ButtonDownUpAnimation::_animationTime);
  // Three separate colour keys and a list of images belong to this button. It shares no base with
  // the other buttons beyond Behaviour, so a field added to ButtonOnFeel does not show up here.
  TypeRegistry::Component<ButtonOnHold>("_Kordel.Script.UI.View.Component.ButtonExtension.ButtonOnHold")
      .Base<Behaviour>()
      .Field("_buttonTransform", &ButtonOnHold::_buttonTransform)
      .Field("_buttonImages", &ButtonOnHold::_buttonImages)
      .Field("_pumpEffect", &ButtonOnHold::_pumpEffect)
      .Field("_shakeEffect", &ButtonOnHold::_shakeEffect)
      .Field("_normalColor", &ButtonOnHold::_normalColor)
      .Field("_safeColor", &ButtonOnHold::_safeColor)
      .Field("_warningColor", &ButtonOnHold::_warningColor)
      .Field("_animationScale", &ButtonOnHold::_animationScale)
      .Field("_animationTime", &ButtonOnHold::_animationTime);

  using namespace comp::Effects;
  // The total duration and the three percentage fields are separate keys. Nothing here checks that
  // the percentages fit together, so that is up to whoever fills them in.
  TypeRegistry::Component<UIPumpEffect>("_Kordel.Script.UI.View.Component.Effects.UIPumpEffect")
      .Base<Behaviour>()
      .Field("_delayBeforePump", &UIPumpEffect::_delayBeforePump)
      .Field("_pumpDuration", &UIPumpEffect::_pumpDuration)
      .Field("_pumpDurationToUpscalePercentage", &UIPumpEffect::_pumpDurationToUpscalePercentage)
      .Field("_pumpDurationToDownscalePercentage", &UIPumpEffect::_pumpDurationToDownscalePercentage)
      .Field("_pumpDurationToDefaultPercentage", &UIPumpEffect::_pumpDurationToDefaultPercentage)
      .Field("_pumpUpscale", &UIPumpEffect::_pumpUpscale)
      .Field("_pumpDownscale", &UIPumpEffect::_pumpDownscale);
  TypeRegistry::Component<UIShakeEffect>("_Kordel.Script.UI.View.Component.Effects.UIShakeEffect")
      .Base<Behaviour>()
      .Field("_shakeDistance", &UIShakeEffect::_shakeDistance)
      .Field("_shakeDuration", &UIShakeEffect::_shakeDuration);

  // Written with comp:: because the class sits directly in the Component namespace, which no using
  // directive here opens. The string follows the same path and has no inner namespace either.
  TypeRegistry::Component<comp::RollerCoasterSpeedometer>("_Kordel.Script.UI.View.Component.RollerCoasterSpeedometer")
      .Base<Behaviour>()
      .Field("_pointer", &comp::RollerCoasterSpeedometer::_pointer)
      .Field("_startPoint", &comp::RollerCoasterSpeedometer::_startPoint)
      .Field("_endPoint", &comp::RollerCoasterSpeedometer::_endPoint)
      .Field("_minSpeed", &comp::RollerCoasterSpeedometer::_minSpeed)
      .Field("_maxSpeed", &comp::RollerCoasterSpeedometer::_maxSpeed);

  using namespace comp::Texts;
  // The keys _OffSetX and _OffSetY have a capital S like the members. Strings are compared as
  // written, so _OffsetX would be a different key.
  TypeRegistry::Component<ShadowedText>("_Kordel.Script.UI.View.Component.Texts.ShadowedText")
      .Base<Behaviour>()
      .Field("_shadowColor", &ShadowedText::_shadowColor)
      .Field("_OffSetX", &ShadowedText::_OffSetX)
      .Field("_OffSetY", &ShadowedText::_OffSetY);
  // The contract test adds a wrapper beside a Text, sets neither field and still reads the text
  // back, so both references may stay unset in that arrangement.
  TypeRegistry::Component<TextWrapper>("_Kordel.Script.UI.View.Component.Texts.TextWrapper")
      .Base<Behaviour>()
      .Field("_text", &TextWrapper::_text)
      .Field("_shadowText", &TextWrapper::_shadowText);

  using namespace comp::Shop;
  // The contract test sets only the button, the background and its two sprites, and enabling and
  // disabling work. The effect, the text and the icon are therefore optional for that.
  TypeRegistry::Component<AdsButton>("_Kordel.Script.UI.View.Component.Shop.AdsButton")
      .Base<Behaviour>()
      .Field("_button", &AdsButton::_button)
      .Field("_background", &AdsButton::_background)
      .Field("_defaultBackground", &AdsButton::_defaultBackground)
      .Field("_disableBackground", &AdsButton::_disableBackground)
      .Field("_shinyEffect", &AdsButton::_shinyEffect)
      .Field("_buttonText", &AdsButton::_buttonText)
      .Field("_icon", &AdsButton::_icon);
  // Close to AdsButton but with keys of its own: _backgroundButton and _enableBackground stand
  // where AdsButton has _background and _defaultBackground. Values cannot be carried from one to
  // the other by key.
  TypeRegistry::Component<ShopButton>("_Kordel.Script.UI.View.Component.Shop.ShopButton")
      .Base<Behaviour>()
      .Field("_button", &ShopButton::_button)
      .Field("_backgroundButton", &ShopButton::_backgroundButton)
      .Field("_enableBackground", &ShopButton::_enableBackground)
      .Field("_disableBackground", &ShopButton::_disableBackground)
      .Field("_shinyEffect", &ShopButton::_shinyEffect);

  using namespace comp::Toggles;
  TypeRegistry::Component<ToggleItem>("_Kordel.Script.UI.View.Component.Toggles.ToggleItem")
      .Base<Behaviour>()
      .Field("_background", &ToggleItem::_background)
      .Field("_markPosition", &ToggleItem::_markPosition);
  // The item and the toggle both have a _background key. They do not clash, because a key belongs
  // to the type it is registered under.
  TypeRegistry::Component<Toggle>("_Kordel.Script.UI.View.Component.Toggles.Toggle")
      .Base<Behaviour>()
      .Field("_button", &Toggle::_button)
      .Field("_mark", &Toggle::_mark)
      .Field("_background", &Toggle::_background)
      .Field("_toggleEnable", &Toggle::_toggleEnable)
      .Field("_toggleDisable", &Toggle::_toggleDisable);

  // From here on the classes are again direct members of Component, hence the comp:: prefix on the
  // type and on the member pointers.
  TypeRegistry::Component<comp::HealthSliderView>("_Kordel.Script.UI.View.Component.HealthSliderView")
      .Base<Behaviour>()
      .Field("_slider", &comp::HealthSliderView::_slider)
      .Field("_animationDuration", &comp::HealthSliderView::_animationDuration)
      .Field("_shakeStrength", &comp::HealthSliderView::_shakeStrength)
      .Field("_fillImage", &comp::HealthSliderView::_fillImage);
  // The current and the maximum quantity are two text references, not one text with both numbers.
  TypeRegistry::Component<comp::QuantityFromMaxTextView>("_Kordel.Script.UI.View.Component.QuantityFromMaxTextView")
      .Base<Behaviour>()
      .Field("_quantityText", &comp::QuantityFromMaxTextView::_quantityText)
      .Field("_maxQuantityText", &comp::QuantityFromMaxTextView::_maxQuantityText)
      .Field("_counterDuration", &comp::QuantityFromMaxTextView::_counterDuration);
  TypeRegistry::Component<comp::BackgroundMover>("_Kordel.Script.UI.View.Component.BackgroundMover")
      .Base<Behaviour>()
      .Field("_scrollSpeed", &comp::BackgroundMover::_scrollSpeed)
      .Field("_image", &comp::BackgroundMover::_image);
  TypeRegistry::Component<comp::MovementBackground>("_Kordel.Script.UI.View.Component.MovementBackground")
      .Base<Behaviour>()
      .Field("_backgroundImage", &comp::MovementBackground::_backgroundImage)
      .Field("_patternImage", &comp::MovementBackground::_patternImage);
  TypeRegistry::Component<comp::UnmaskSelector>("_Kordel.Script.UI.View.Component.UnmaskSelector")
      .Base<Behaviour>()
      .Field("_rect", &comp::UnmaskSelector::_rect);
  using UI::Input::CharacterRotationInput;
  // This class lives under UI::Input, outside the View::Component tree, so its string has a
  // different path from the others in this function. Building the string from the usual prefix
  // would give the wrong name.
  TypeRegistry::Component<CharacterRotationInput>("_Kordel.Script.UI.Input.CharacterRotationInput")
      .Base<Behaviour>()
      .Field("_rotationSpeed", &CharacterRotationInput::_rotationSpeed)
      .Field("_defaultRotation", &CharacterRotationInput::_defaultRotation);
}

// The contract records have to come first because CurrencyView below has a field of the currency
// enumeration. The contract test registers through RegisterUiTypes alone, so this function cannot
// count on a caller having done it.
void RegisterDataViewTypes() {
  // The currency enumeration is registered with the foundation's contract records.
  Meta::RegisterMetaContractTypes();
  // The show, hold and hide times are three keys beside the move time. No line here relates them
  // to each other, so changing one leaves the others as they are.
  TypeRegistry::Component<comp::CurrencyViewAddAnimation>("_Kordel.Script.UI.View.Component.CurrencyViewAddAnimation")
      .Base<Behaviour>()
      .Field("_currencyText", &comp::CurrencyViewAddAnimation::_currencyText)
      .Field("_defaultPos", &comp::CurrencyViewAddAnimation::_defaultPos)
      .Field("_endMovePoint", &comp::CurrencyViewAddAnimation::_endMovePoint)
      .Field("_moveDuration", &comp::CurrencyViewAddAnimation::_moveDuration)
      .Field("_fadeShowDuration", &comp::CurrencyViewAddAnimation::_fadeShowDuration)
      .Field("_holdDuration", &comp::CurrencyViewAddAnimation::_holdDuration)
      .Field("_fadeHideDuration", &comp::CurrencyViewAddAnimation::_fadeHideDuration);
  // _particle may stay empty: the view then lends its own transform as the emitter and reports the
  // last coin within the currency change. The contract test also leaves the add button, the icon
  // and the add animation unset.
  TypeRegistry::Component<comp::CurrencyView>("_Kordel.Script.UI.View.Component.CurrencyView")
      .Base<Behaviour>()
      .Field("_type", &comp::CurrencyView::_type)
      .Field("_currencyText", &comp::CurrencyView::_currencyText)
      .Field("_addCurrencyButton", &comp::CurrencyView::_addCurrencyButton)
      .Field("_particle", &comp::CurrencyView::_particle)
      .Field("_currencyIconTransform", &comp::CurrencyView::_currencyIconTransform)
      .Field("_currencyIcon", &comp::CurrencyView::_currencyIcon)
      .Field("_animationDuration", &comp::CurrencyView::_animationDuration)
      .Field("_scaleIconDuration", &comp::CurrencyView::_scaleIconDuration)
      .Field("_addAnimation", &comp::CurrencyView::_addAnimation);
  // The level, the experience and the experience for the next level are three texts of their own,
  // so a layout can place them apart.
  TypeRegistry::Component<comp::LevelView>("_Kordel.Script.UI.View.Component.LevelView")
      .Base<Behaviour>()
      .Field("_accountLevelText", &comp::LevelView::_accountLevelText)
      .Field("_expWrapperExpText", &comp::LevelView::_expWrapperExpText)
      .Field("_expWrapperForNextLevelText", &comp::LevelView::_expWrapperForNextLevelText)
      .Field("_levelSlider", &comp::LevelView::_levelSlider)
      .Field("_particle", &comp::LevelView::_particle)
      .Field("_animationDuration", &comp::LevelView::_animationDuration);
  TypeRegistry::Component<comp::ChallengeTicketsView>("_Kordel.Script.UI.View.Component.ChallengeTicketsView")
      .Base<Behaviour>()
      .Field("_amountText", &comp::ChallengeTicketsView::_amountText);
  // A component apart from ChallengeTicketsView, so the amount and the timer can sit on different
  // objects or be used one without the other.
  TypeRegistry::Component<comp::ChallengeTicketsTimerView>(
      "_Kordel.Script.UI.View.Component.ChallengeTicketsTimerView")
      .Base<Behaviour>()
      .Field("_timerText", &comp::ChallengeTicketsTimerView::_timerText);
  // Two text references rather than one text with two colours, so each can have its own look in
  // the layout.
  TypeRegistry::Component<comp::LeaguePointRewardText>("_Kordel.Script.UI.View.Component.LeaguePointRewardText")
      .Base<Behaviour>()
      .Field("_greenText", &comp::LeaguePointRewardText::_greenText)
      .Field("_redText", &comp::LeaguePointRewardText::_redText);

  namespace map = comp::Map;
  // The map alias made just above holds to the end of this function and means Component::Map; it
  // has nothing to do with std::map.
  TypeRegistry::Component<map::ComplexityMapView>("_Kordel.Script.UI.View.Component.Map.ComplexityMapView")
      .Base<Behaviour>()
      .Field("_mapComplexityIcon", &map::ComplexityMapView::_mapComplexityIcon)
      .Field("_complexityIcon", &map::ComplexityMapView::_complexityIcon)
      .Field("_complexityIconLock", &map::ComplexityMapView::_complexityIconLock);
  // MapView has one _lockObject but a list of _unlockedObjects. MapViewItem below uses
  // _blockedObjects for its own list, so keys from one class do not fit the other.
  TypeRegistry::Component<map::MapView>("_Kordel.Script.UI.View.Component.Map.MapView")
      .Base<Behaviour>()
      .Field("_mapIcon", &map::MapView::_mapIcon)
      .Field("_progressSliderImage", &map::MapView::_progressSliderImage)
      .Field("_starQuantityTextView", &map::MapView::_starQuantityTextView)
      .Field("_chestQuantityTextView", &map::MapView::_chestQuantityTextView)
      .Field("_checkPointQuantityTextView", &map::MapView::_checkPointQuantityTextView)
      .Field("_mapNameText", &map::MapView::_mapNameText)
      .Field("_currentProgressText", &map::MapView::_currentProgressText)
      .Field("_bestTimeText", &map::MapView::_bestTimeText)
      .Field("_lockObject", &map::MapView::_lockObject)
      .Field("_unlockedObjects", &map::MapView::_unlockedObjects)
      .Field("_buttonOnFeel", &map::MapView::_buttonOnFeel)
      .Field("_maxComplexity", &map::MapView::_maxComplexity)
      .Field("_fillAmountAnimationDuration", &map::MapView::_fillAmountAnimationDuration)
      .Field("_complexityMapViewer", &map::MapView::_complexityMapViewer);
  // _progress and _checkPointProgress are both registered beside the _useCheckPointProgress flag.
  // The registry stores them independently, so setting the flag does not fill in the reference.
  TypeRegistry::Component<map::MapViewItem>("_Kordel.Script.UI.View.Component.Map.MapViewItem")
      .Base<Behaviour>()
      .Field("_mapViewDataConfig", &map::MapViewItem::_mapViewDataConfig)
      .Field("_button", &map::MapViewItem::_button)
      .Field("_blockedObjects", &map::MapViewItem::_blockedObjects)
      .Field("_unlockedObjects", &map::MapViewItem::_unlockedObjects)
      .Field("_vipBadge", &map::MapViewItem::_vipBadge)
      .Field("_lockImage", &map::MapViewItem::_lockImage)
      .Field("_glow", &map::MapViewItem::_glow)
      .Field("_time", &map::MapViewItem::_time)
      .Field("_progress", &map::MapViewItem::_progress)
      .Field("_checkPointProgress", &map::MapViewItem::_checkPointProgress)
      .Field("_lockText", &map::MapViewItem::_lockText)
      .Field("_lockButton", &map::MapViewItem::_lockButton)
      .Field("_useCheckPointProgress", &map::MapViewItem::_useCheckPointProgress)
      .Field("_glowFadeDuration", &map::MapViewItem::_glowFadeDuration)
      .Field("_pumpEffect", &map::MapViewItem::_pumpEffect);
  // _backgroundgButton is spelled in the string as it is in the member. Changing only the string
  // would still compile but would give the field another key.
  TypeRegistry::Component<comp::TutorialPointer>("_Kordel.Script.UI.View.Component.TutorialPointer")
      .Base<Behaviour>()
      .Field("_pointer", &comp::TutorialPointer::_pointer)
      .Field("_canvasGroup", &comp::TutorialPointer::_canvasGroup)
      .Field("_backgroundgButton", &comp::TutorialPointer::_backgroundgButton)
      .Field("_delayBeforeTutorial", &comp::TutorialPointer::_delayBeforeTutorial)
      .Field("_appearDuration", &comp::TutorialPointer::_appearDuration)
      .Field("_clickScaleAmount", &comp::TutorialPointer::_clickScaleAmount)
      .Field("_clickRotateAmount", &comp::TutorialPointer::_clickRotateAmount)
      .Field("_clickAnimationDuration", &comp::TutorialPointer::_clickAnimationDuration)
      .Field("_clickIntervalDuration", &comp::TutorialPointer::_clickIntervalDuration);
  using comp::CharacterSkills::CharacterAbilityView;
  // The contract test sets all three fields. _root has to be the object that holds the button, as
  // hiding it is what keeps a hidden ability from taking taps.
  TypeRegistry::Component<CharacterAbilityView>(
      "_Kordel.Script.UI.View.Component.CharacterSkills.CharacterAbilityView")
      .Base<Behaviour>()
      .Field("_root", &CharacterAbilityView::_root)
      .Field("_button", &CharacterAbilityView::_button)
      .Field("_icon", &CharacterAbilityView::_icon);
}

// The fields every reward view has, under its own name.
template <class V>
platform::TypeRegistrar<V> RewardView(const std::string& name) {
  // The caller passes only the last part of the name: "StarRewardItem" becomes
  // "_Kordel.Script.UI.View.Component.Item.StarRewardItem". A full name passed here would get the
  // prefix twice.
  auto registrar = TypeRegistry::Component<V>("_Kordel.Script.UI.View.Component.Item." + name);
  // The template keyword is needed because the registrar's type depends on V. V must have all
  // three members below under these names, or the instantiation does not compile.
  registrar.template Base<comp::Item::Base::RewardViewBase>()
      .Field("_collectedMark", &V::_collectedMark)
      .Field("_canCollectMarks", &V::_canCollectMarks)
      .Field("_animationDuration", &V::_animationDuration);
  // Handed back so that the caller can chain the fields only its own class has.
  return registrar;
}

// For reward views that also swap a background sprite. It builds on RewardView, so a field added
// there reaches these classes as well.
template <class V>
platform::TypeRegistrar<V> SpriteRewardView(const std::string& name) {
  // The prefix is added inside RewardView, so the short name is passed on unchanged.
  auto registrar = RewardView<V>(name);
  // Three sprite fields on top of the three common ones make six. AmountRewardItem adds its text
  // below and ends up with seven.
  registrar.Field("_backgroundImage", &V::_backgroundImage)
      .Field("_disabledSprite", &V::_disabledSprite)
      .Field("_enabledSprite", &V::_enabledSprite);
  return registrar;
}

// RewardViewBase has to be registered before this runs, since the helpers name it as the base;
// RegisterItemTypes keeps that order.
void RegisterRewardViewTypes() {
  using namespace comp::Item;
  SpriteRewardView<AmountRewardItem>("AmountRewardItem").Field("_currencyAmountText", &AmountRewardItem::_currencyAmountText);
  // The key here is _starAmountText, while the amount and ticket items use _currencyAmountText.
  SpriteRewardView<StarRewardItem>("StarRewardItem").Field("_starAmountText", &StarRewardItem::_starAmountText);
  SpriteRewardView<TicketRewardItem>("TicketRewardItem").Field("_currencyAmountText", &TicketRewardItem::_currencyAmountText);
  // Has nothing beyond the six shared fields, so the returned registrar is dropped.
  SpriteRewardView<ChestRewardItem>("ChestRewardItem");
  // Uses the plain helper because it has no sprite pair. Calling SpriteRewardView for it would
  // demand members such as _enabledSprite.
  RewardView<SkinRewardView>("SkinRewardView")
      .Field("_unlockMark", &SkinRewardView::_unlockMark)
      .Field("_skinItemView", &SkinRewardView::_skinItemView);
  // The same shape as SkinRewardView, with an _emotionItemView in place of the _skinItemView.
  RewardView<EmotionRewardView>("EmotionRewardView")
      .Field("_unlockMark", &EmotionRewardView::_unlockMark)
      .Field("_emotionItemView", &EmotionRewardView::_emotionItemView);
  // The three common fields are all it registers.
  RewardView<NoAdsRewardView>("NoAdsRewardView");
  // Derives from Behaviour and not from RewardViewBase, so it does not go through the helpers. It
  // holds its reward through the _rewardItem reference instead.
  TypeRegistry::Component<WheelOfFortuneRewardElement>("_Kordel.Script.UI.View.Component.Item.WheelOfFortuneRewardElement")
      .Base<Behaviour>()
      .Field("_backgroundImage", &WheelOfFortuneRewardElement::_backgroundImage)
      .Field("_evenSprite", &WheelOfFortuneRewardElement::_evenSprite)
      .Field("_oddSprite", &WheelOfFortuneRewardElement::_oddSprite)
      .Field("_bestSprite", &WheelOfFortuneRewardElement::_bestSprite)
      .Field("_chestSprite", &WheelOfFortuneRewardElement::_chestSprite)
      .Field("_rewardItem", &WheelOfFortuneRewardElement::_rewardItem)
      .Field("_arrow", &WheelOfFortuneRewardElement::_arrow)
      .Field("_clearParticle", &WheelOfFortuneRewardElement::_clearParticle);
}

// Unlike RewardView this takes the full name, because its callers are spread over
// Component.Viewers, Component.Map and Component itself. A short name would be registered just as
// it is given.
template <class V>
platform::TypeRegistrar<V> Viewer(std::string fullName) {
  // The name is a by-value parameter and is not used again, so it can be moved on without a copy.
  auto registrar = TypeRegistry::Component<V>(std::move(fullName));
  // These three members are found by name in V, so a new viewer class has to use the same names to
  // be registered this way.
  registrar.template Base<Behaviour>()
      .Field("_scrollRect", &V::_scrollRect)
      .Field("_itemTemplate", &V::_itemTemplate)
      .Field("_content", &V::_content);
  // GameMembersScoreView and ResultOnCompleteSessionViewer add fields to what is returned; the
  // other callers ignore it.
  return registrar;
}

// Goes from the small types to the ones that use them: the enumeration, the records, the reward
// base and views, then the items and their viewers. New types fit best in the same order.
void RegisterItemTypes() {
  namespace prov = UI::Provider;
  // Skipped when the enumeration is already registered, so this function does not fight with
  // another owner of it. It stands before the two skin records because both have a SkinType field.
  if (!TypeRegistry::Find<Meta::SkinType>())
    TypeRegistry::Enum<Meta::SkinType>("_Kordel.Script.Meta.SkinType")
      .Value("Default", Meta::SkinType::Default)
      .Value("Common", Meta::SkinType::Common)
      .Value("Rare", Meta::SkinType::Rare)
      .Value("Epic", Meta::SkinType::Epic)
      .Value("Legendary", Meta::SkinType::Legendary);
  // Records are plain data and name no base, unlike the components below. Their members have no
  // leading underscore, and the keys follow that.
  TypeRegistry::Record<prov::PlaceMedalSpriteProvider>("_Kordel.Script.UI.Provider.PlaceMedalSpriteProvider")
      .Field("Place", &prov::PlaceMedalSpriteProvider::Place)
      .Field("Sprite", &prov::PlaceMedalSpriteProvider::Sprite);
  TypeRegistry::Record<prov::PlaceTextColorProvider>("_Kordel.Script.UI.Provider.PlaceTextColorProvider")
      .Field("Place", &prov::PlaceTextColorProvider::Place)
      .Field("Title", &prov::PlaceTextColorProvider::Title)
      .Field("Color", &prov::PlaceTextColorProvider::Color);
  // SkinType is here both the key and the name of a member, so the member pointer refers to the
  // field of the record and not to the enumeration.
  TypeRegistry::Record<prov::SkinBackgroundOfTypeProvider>("_Kordel.Script.UI.Provider.SkinBackgroundOfTypeProvider")
      .Field("SkinType", &prov::SkinBackgroundOfTypeProvider::SkinType)
      .Field("SkinBackground", &prov::SkinBackgroundOfTypeProvider::SkinBackground);
  // Also keyed by SkinType but with a name and an icon, where the record above has a background. A
  // skin type that needs both has an entry in each.
  TypeRegistry::Record<prov::SkinTypeViewProvider>("_Kordel.Script.UI.Provider.SkinTypeViewProvider")
      .Field("SkinType", &prov::SkinTypeViewProvider::SkinType)
      .Field("SkinTypeName", &prov::SkinTypeViewProvider::SkinTypeName)
      .Field("SkinTypeIcon", &prov::SkinTypeViewProvider::SkinTypeIcon);

  TypeRegistry::Record<prov::ProgressCollectableItemTypeOnSpriteProvider>(
      "_Kordel.Script.UI.Provider.ProgressCollectableItemTypeOnSpriteProvider")
      .Field("Type", &prov::ProgressCollectableItemTypeOnSpriteProvider::Type)
      .Field("Sprite", &prov::ProgressCollectableItemTypeOnSpriteProvider::Sprite);

  using namespace comp::Item;
  // Registered as an interface, not as a component, and ahead of the reward views that name it as
  // their base. The short Base:: works because comp::Item was opened just above.
  TypeRegistry::Interface<Base::RewardViewBase>("_Kordel.Script.UI.View.Component.Item.Base.RewardViewBase")
      .Base<Behaviour>();
  RegisterRewardViewTypes();
  // _rewardView and _collectButton are separate references, so the item can hold different kinds
  // of reward view without changing its own fields.
  TypeRegistry::Component<RewardItem>("_Kordel.Script.UI.View.Component.Item.RewardItem")
      .Base<Behaviour>()
      .Field("_rectTransform", &RewardItem::_rectTransform)
      .Field("_rewardView", &RewardItem::_rewardView)
      .Field("_valueTextForCollect", &RewardItem::_valueTextForCollect)
      .Field("_collectButton", &RewardItem::_collectButton);
  // _selectSkin is the button the skin choice tests click to tap a card. A card without it could
  // be shown but not chosen.
  TypeRegistry::Component<ShopItemView>("_Kordel.Script.UI.View.Component.Item.ShopItemView")
      .Base<Behaviour>()
      .Field("_background", &ShopItemView::_background)
      .Field("_icon", &ShopItemView::_icon)
      .Field("_border", &ShopItemView::_border)
      .Field("_lockOverlay", &ShopItemView::_lockOverlay)
      .Field("_selectSkin", &ShopItemView::_selectSkin)
      .Field("_disableBackground", &ShopItemView::_disableBackground)
      .Field("_defaultBackground", &ShopItemView::_defaultBackground)
      .Field("_selectedColor", &ShopItemView::_selectedColor)
      .Field("_defaultColor", &ShopItemView::_defaultColor)
      .Field("_skinBackgroundOfTypeProviders", &ShopItemView::_skinBackgroundOfTypeProviders)
      .Field("_selectedGlow", &ShopItemView::_selectedGlow)
      .Field("_cashBackgroundSprite", &ShopItemView::_cashBackgroundSprite)
      .Field("_cashBackgroundColor", &ShopItemView::_cashBackgroundColor);
  // Shares several keys with ShopItemView but has no select button, lock overlay or disabled
  // background. The icon and border keys also differ: _iconSkin and _skinBorder here, _icon and
  // _border there.
  TypeRegistry::Component<SkinItemView>("_Kordel.Script.UI.View.Component.Item.SkinItemView")
      .Base<Behaviour>()
      .Field("_background", &SkinItemView::_background)
      .Field("_iconSkin", &SkinItemView::_iconSkin)
      .Field("_skinBorder", &SkinItemView::_skinBorder)
      .Field("_skinName", &SkinItemView::_skinName)
      .Field("_defaultBackground", &SkinItemView::_defaultBackground)
      .Field("_selectedColor", &SkinItemView::_selectedColor)
      .Field("_defaultColor", &SkinItemView::_defaultColor)
      .Field("_selectedGlow", &SkinItemView::_selectedGlow)
      .Field("_skinBackgroundOfTypeProviders", &SkinItemView::_skinBackgroundOfTypeProviders);
  // Has separate default and disabled colours for the icon, besides the colours the skin views
  // have. The _skinBackgroundOfTypeProviders key is the same as in those views although this one
  // shows emotions.
  TypeRegistry::Component<EmotionItemView>("_Kordel.Script.UI.View.Component.Item.EmotionItemView")
      .Base<Behaviour>()
      .Field("_background", &EmotionItemView::_background)
      .Field("_iconEmotion", &EmotionItemView::_iconEmotion)
      .Field("_emotionBorder", &EmotionItemView::_emotionBorder)
      .Field("_closedEmotionBlocker", &EmotionItemView::_closedEmotionBlocker)
      .Field("_selectEmotion", &EmotionItemView::_selectEmotion)
      .Field("_disableBackground", &EmotionItemView::_disableBackground)
      .Field("_defaultBackground", &EmotionItemView::_defaultBackground)
      .Field("_selectedColor", &EmotionItemView::_selectedColor)
      .Field("_defaultColor", &EmotionItemView::_defaultColor)
      .Field("_disableIconColor", &EmotionItemView::_disableIconColor)
      .Field("_defaultIconColor", &EmotionItemView::_defaultIconColor)
      .Field("_selectedGlow", &EmotionItemView::_selectedGlow)
      .Field("_skinBackgroundOfTypeProviders", &EmotionItemView::_skinBackgroundOfTypeProviders)
      .Field("_emotionName", &EmotionItemView::_emotionName);
  TypeRegistry::Component<SkinDataView>("_Kordel.Script.UI.View.Component.Item.SkinDataView")
      .Base<Behaviour>()
      .Field("_nameSkin", &SkinDataView::_nameSkin)
      .Field("_skinTypeName", &SkinDataView::_skinTypeName)
      .Field("_skinTypeIcon", &SkinDataView::_skinTypeIcon)
      .Field("_skinTypeViewProviders", &SkinDataView::_skinTypeViewProviders);
  // _defaultSprite stands beside the list of providers, so a place without an entry of its own can
  // be given a sprite.
  TypeRegistry::Component<PlaceMedalView>("_Kordel.Script.UI.View.Component.Item.PlaceMedalView")
      .Base<Behaviour>()
      .Field("_placeText", &PlaceMedalView::_placeText)
      .Field("_medalImage", &PlaceMedalView::_medalImage)
      .Field("_needSetNativeSizeImage", &PlaceMedalView::_needSetNativeSizeImage)
      .Field("_defaultSprite", &PlaceMedalView::_defaultSprite)
      .Field("_medalSpriteProviders", &PlaceMedalView::_medalSpriteProviders);
  // The place is not drawn by fields of this class but through the _placeMedalView reference, so
  // medal sprites are set on that component.
  TypeRegistry::Component<GameMemberScore>("_Kordel.Script.UI.View.Component.Item.GameMemberScore")
      .Base<Behaviour>()
      .Field("_nameText", &GameMemberScore::_nameText)
      .Field("_nameColor", &GameMemberScore::_nameColor)
      .Field("_scoreText", &GameMemberScore::_scoreText)
      .Field("_background", &GameMemberScore::_background)
      .Field("_backgroundColor", &GameMemberScore::_backgroundColor)
      .Field("_playerBackgroundColor", &GameMemberScore::_playerBackgroundColor)
      .Field("_disableNameColor", &GameMemberScore::_disableNameColor)
      .Field("_placeMedalView", &GameMemberScore::_placeMedalView);

  using namespace comp::Viewers;
  // The skin choice overlay shows its cards through this viewer. The three shared fields are all
  // it needs, as for the next three viewers.
  Viewer<ShopViewer>("_Kordel.Script.UI.View.Component.Viewers.ShopViewer");
  Viewer<SkinViewer>("_Kordel.Script.UI.View.Component.Viewers.SkinViewer");
  Viewer<EmotionViewer>("_Kordel.Script.UI.View.Component.Viewers.EmotionViewer");
  Viewer<RewardItemsViewerUIItemViewer>("_Kordel.Script.UI.View.Component.Viewers.RewardItemsViewerUIItemViewer");
  // Three fields of its own on top of the shared three, so six in all.
  Viewer<GameMembersScoreView>("_Kordel.Script.UI.View.Component.Viewers.GameMembersScoreView")
      .Field("_firstPlaceView", &GameMembersScoreView::_firstPlaceView)
      .Field("_placeTextColorProviders", &GameMembersScoreView::_placeTextColorProviders)
      .Field("_playerPlaceText", &GameMembersScoreView::_playerPlaceText);
  // Its string says Item while the viewer above says Viewers. The namespace in each string has to
  // be written by hand, as the using directives do not affect strings.
  TypeRegistry::Component<LeagueDataView>("_Kordel.Script.UI.View.Component.Item.LeagueDataView")
      .Base<Behaviour>()
      .Field("_leagueIcon", &LeagueDataView::_leagueIcon)
      .Field("_leagueName", &LeagueDataView::_leagueName)
      .Field("_leagueDescription", &LeagueDataView::_leagueDescription)
      .Field("_playerProgress", &LeagueDataView::_playerProgress);
  // _openleagueText has a small l in the member and in the key alike. The name, description and
  // progress are not here but on the _leagueDataView it refers to.
  TypeRegistry::Component<LeagueView>("_Kordel.Script.UI.View.Component.Item.LeagueView")
      .Base<Behaviour>()
      .Field("_background", &LeagueView::_background)
      .Field("_rewardItemsViewer", &LeagueView::_rewardItemsViewer)
      .Field("_leagueDataView", &LeagueView::_leagueDataView)
      .Field("_leagueIcon", &LeagueView::_leagueIcon)
      .Field("_openleagueText", &LeagueView::_openleagueText)
      .Field("_leagueLine", &LeagueView::_leagueLine);
  Viewer<LeagueViewer>("_Kordel.Script.UI.View.Component.Viewers.LeagueViewer");
  // Lives in the Map namespace, so both the type and the string carry Map instead of Viewers. This
  // is the case that the full-name parameter of Viewer allows for.
  Viewer<comp::Map::ComplexityMapViewer>("_Kordel.Script.UI.View.Component.Map.ComplexityMapViewer");
  Viewer<GameMembersResultView>("_Kordel.Script.UI.View.Component.Viewers.GameMembersResultView");

  using comp::ResultOnCompleteSessionView;
  // The field _progressCollectableItemTypeOnSpriteProvider has nearly the same name as the record
  // registered further up; one is a member key, the other a type name.
  TypeRegistry::Component<ResultOnCompleteSessionView>("_Kordel.Script.UI.View.Component.ResultOnCompleteSessionView")
      .Base<Behaviour>()
      .Field("_resultImage", &ResultOnCompleteSessionView::_resultImage)
      .Field("_resultText", &ResultOnCompleteSessionView::_resultText)
      .Field("_progressCollectableItemTypeOnSpriteProvider",
             &ResultOnCompleteSessionView::_progressCollectableItemTypeOnSpriteProvider)
      .Field("_animationDuration", &ResultOnCompleteSessionView::_animationDuration)
      .Field("_particle", &ResultOnCompleteSessionView::_particle);
  // Sits directly in Component, so Viewers does not appear in its string. It has a second
  // template, _bonusTemplate, beside the _itemTemplate that the helper adds.
  Viewer<comp::ResultOnCompleteSessionViewer>("_Kordel.Script.UI.View.Component.ResultOnCompleteSessionViewer")
      .Field("_bonusTemplate", &comp::ResultOnCompleteSessionViewer::_bonusTemplate);
}

// Kept apart from the item types because the class belongs to the Meta namespace, which its string
// follows. Its lists are _lockedObjects and _unlockedObjects, whereas MapViewItem calls the first
// one _blockedObjects.
void RegisterMapWorldTypes() {
  TypeRegistry::Component<Meta::MapWorldViewItem>("_Kordel.Script.Meta.MapWorldViewItem")
      .Base<Behaviour>()
      .Field("_mapConfig", &Meta::MapWorldViewItem::_mapConfig)
      .Field("_trigger", &Meta::MapWorldViewItem::_trigger)
      .Field("_mapNameText", &Meta::MapWorldViewItem::_mapNameText)
      .Field("_lockStatusText", &Meta::MapWorldViewItem::_lockStatusText)
      .Field("_backgroundImage", &Meta::MapWorldViewItem::_backgroundImage)
      .Field("_lockedObjects", &Meta::MapWorldViewItem::_lockedObjects)
      .Field("_unlockedObjects", &Meta::MapWorldViewItem::_unlockedObjects);
}

}  // namespace

// Can be called as often as wanted; the test fixtures do so for each test. Only the first call
// registers, which matters because most of the registrations above have no check of their own for
// a type that is already there.
void RegisterUiTypes() {
  // The language runs the initialiser of a local static once, and other threads wait until it is
  // done. If a step throws, the static stays unset and the next call starts again from the first
  // step. A step must not call RegisterUiTypes itself, as entering the initialiser again is
  // undefined.
  static const bool registered = [] {
    // First, so that the Find checks in RegisterCanvasControls see what the canvas layer has
    // registered.
    platform::ui::RegisterUiContentTypes();
    RegisterCanvasControls();
    RegisterWidgetTypes();
    RegisterDataViewTypes();
    RegisterItemTypes();
    RegisterMapWorldTypes();
    // The screens come last, when the widgets and items they are built from are already known.
    UI::RegisterInGameScreenTypes();
    RegisterMenuScreenTypes();
    RegisterShopScreenTypes();
    RegisterOfferScreenTypes();
    // The value carries no information; the lambda returns something only so that a static can be
    // initialised with it.
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script
