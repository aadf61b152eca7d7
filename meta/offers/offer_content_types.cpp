/*
 * Describes the offers' enums, assets, components and triggers to the platform's TypeRegistry,
 * pairing each listed member with the name that content files use for it. RegisterOfferTypes is
 * the way in: it runs the steps for data types, components and triggers in turn, once per process.
 * Fields shared by several types are listed at their base, which the derived types name through
 * Base instead of repeating them. The strings are separate from the C++ names, so a member can be
 * renamed without touching content as long as its string stays the same.
 */
#include "meta/offers/offer_content_types.h"

#include "meta/offers/offer_activation_controller.h"
#include "meta/offers/offer_system_installer.h"
#include "meta/offers/offer_triggers.h"
#include "meta/register_named_enum.h"
#include "platform/content/type_registry.h"
#include "platform/core/type_name.h"

namespace Offers {

namespace {

using platform::TypeRegistry;
using Kordel::Script::Meta::RegisterNamedEnum;

// Enums and the discount record come ahead of the assets, and a base asset comes ahead of those
// that name it; a new entry fits in by the same order.
void RegisterDataTypes() {
  RegisterNamedEnum<SKU>("Offers.SKU");
  RegisterNamedEnum<OfferState>("Offers.OfferState");
  TypeRegistry::Record<OfferDiscount>("Offers.OfferDiscount")
      .Field("_discountPercent", &OfferDiscount::_discountPercent)
      .Field("_needShowOldPrice", &OfferDiscount::_needShowOldPrice)
      .Field("_needShowPanelLabel", &OfferDiscount::_needShowPanelLabel);
  // Both icon data assets below build on this one, so a field added here serves the two of them.
  TypeRegistry::Asset<OfferIconDataBaseSO>("Offers.OfferIconDataBaseSO")
      .Field("_icon", &OfferIconDataBaseSO::_icon)
      .Field("_needIconShow", &OfferIconDataBaseSO::_needIconShow)
      .Field("_needTimerShow", &OfferIconDataBaseSO::_needTimerShow)
      .Field("_needIndicatorShow", &OfferIconDataBaseSO::_needIndicatorShow)
      .Field("_iconText", &OfferIconDataBaseSO::_iconText)
      .Field("_iconTemplate", &OfferIconDataBaseSO::_iconTemplate);
  // Has no field of its own, so content can set just what the base lists; the composite below adds
  // _subIcons to the same set.
  TypeRegistry::Asset<OfferIconDataDefaultSO>("Offers.OfferIconDataDefaultSO").Base<OfferIconDataBaseSO>();
  TypeRegistry::Asset<OfferIconDataCompositeSO>("Offers.OfferIconDataCompositeSO")
      .Base<OfferIconDataBaseSO>()
      .Field("_subIcons", &OfferIconDataCompositeSO::_subIcons);
  // Keys follow the spelling of the members, which is why these two carry no leading underscore,
  // unlike their neighbours.
  TypeRegistry::Asset<OfferIconViewConfig>("Offers.OfferIconViewConfig")
      .Field("iconTemplate", &OfferIconViewConfig::iconTemplate)
      .Field("notShowIcons", &OfferIconViewConfig::notShowIcons);
  // Has no fields but still needs an entry, since LeftMouseClickedCondition names it as its base.
  TypeRegistry::Asset<OfferActivationConditionBase>("Offers.OfferActivationConditionBase");
  // _isUsableAfterActivation belongs to show conditions; activation conditions have no such field.
  TypeRegistry::Asset<OfferShowConditionBase>("Offers.OfferShowConditionBase")
      .Field("_isUsableAfterActivation", &OfferShowConditionBase::_isUsableAfterActivation);
  // The left click is an activation condition, while the right click and the wheel below are show
  // conditions, so the three mouse types sit under two different bases.
  TypeRegistry::Asset<LeftMouseClickedCondition>("Offers.LeftMouseClickedCondition")
      .Base<OfferActivationConditionBase>();
  TypeRegistry::Asset<RightMouseClickedShow>("Offers.RightMouseClickedShow").Base<OfferShowConditionBase>();
  TypeRegistry::Asset<MouseWheelClickedShow>("Offers.MouseWheelClickedShow").Base<OfferShowConditionBase>();
  // _targetAdvCount is the interstitial count to fire on: with 2 the condition fires when a signal
  // reports 2, and one that first hears a 4 stays silent.
  TypeRegistry::Asset<OpenAfterAdsOfferShowCondition>("Offers.OpenAfterAdsOfferShowCondition")
      .Base<OfferShowConditionBase>()
      .Field("_targetAdvCount", &OpenAfterAdsOfferShowCondition::_targetAdvCount);
  TypeRegistry::Asset<OpenAnyWindowOfferShowCondition>("Offers.OpenAnyWindowOfferShowCondition")
      .Base<OfferShowConditionBase>();
  // One offer as content describes it, with separate condition lists for activation, the first
  // showing and replays. _suspendOffers matters on purchase, when ProcessOfferPurchase suspends
  // the offers whose SKUs are listed.
  TypeRegistry::Asset<OfferAssetData>("Offers.OfferAssetData")
      .Field("_sku", &OfferAssetData::_sku)
      .Field("_offerTitle", &OfferAssetData::_offerTitle)
      .Field("_discount", &OfferAssetData::_discount)
      .Field("_iconData", &OfferAssetData::_iconData)
      .Field("_instantActive", &OfferAssetData::_instantActive)
      .Field("_offerActivationConditions", &OfferAssetData::_offerActivationConditions)
      .Field("_offerFirstShowConditions", &OfferAssetData::_offerFirstShowConditions)
      .Field("_offerReplayConditions", &OfferAssetData::_offerReplayConditions)
      .Field("_rewards", &OfferAssetData::_rewards)
      .Field("_repeatBlockingOffers", &OfferAssetData::_repeatBlockingOffers)
      .Field("_suspendOffers", &OfferAssetData::_suspendOffers)
      .Field("_endTimeSeconds", &OfferAssetData::_endTimeSeconds);
  // OfferController::Init builds its offers from this list and skips empty entries.
  TypeRegistry::Asset<InAppPurchaserConfig>("Offers.InAppPurchaserConfig").Field("Offers", &InAppPurchaserConfig::Offers);
}

void RegisterComponentTypes() {
  using platform::Behaviour;
  namespace Installers = Project::Scripts::EventBus::Installers;
  TypeRegistry::Component<InfoIndicator>("Offers.InfoIndicator")
      .Base<Behaviour>()
      .Field("_rectTransform", &InfoIndicator::_rectTransform)
      .Field("_foreground", &InfoIndicator::_foreground)
      .Field("_background", &InfoIndicator::_background)
      .Field("_container", &InfoIndicator::_container)
      .Field("_iconObject", &InfoIndicator::_iconObject)
      .Field("_countText", &InfoIndicator::_countText)
      .Field("_scaleSmall", &InfoIndicator::_scaleSmall)
      .Field("_scaleMedium", &InfoIndicator::_scaleMedium)
      .Field("_scaleLarge", &InfoIndicator::_scaleLarge);
  TypeRegistry::Component<OfferTimer>("Offers.OfferTimer")
      .Base<Behaviour>()
      .Field("_timerText", &OfferTimer::_timerText)
      .Field("_description", &OfferTimer::_description);
  TypeRegistry::Component<DiscountLabelView>("Offers.DiscountLabelView")
      .Base<Behaviour>()
      .Field("_discountLabel", &DiscountLabelView::_discountLabel);
  TypeRegistry::Component<OfferIconView>("Offers.OfferIconView")
      .Base<Behaviour>()
      .Field("_showPanelButton", &OfferIconView::_showPanelButton)
      .Field("_icon", &OfferIconView::_icon)
      .Field("_indicator", &OfferIconView::_indicator)
      .Field("_timer", &OfferIconView::_timer);
  TypeRegistry::Component<OfferIconShower>("Offers.OfferIconShower").Base<Behaviour>();
  TypeRegistry::Component<OfferIconController>("Offers.OfferIconController")
      .Base<Behaviour>()
      .Field("_offerIconShower", &OfferIconController::_offerIconShower);
  // Has no fields because the panel shower and the bus reach it through Init, not from content.
  TypeRegistry::Component<OfferEventHandler>("Offers.OfferEventHandler").Base<Behaviour>();
  // _offerEventHandler and _offerIconController may stay unset in content, as Init then gets or
  // adds them on the controller's own object. A missing _eventBus has no such replacement, and the
  // icon controller is then not initialised.
  TypeRegistry::Component<OfferController>("Offers.OfferController")
      .Base<Behaviour>()
      .Field("_eventBus", &OfferController::_eventBus)
      .Field("_offerEventHandler", &OfferController::_offerEventHandler)
      .Field("_offerIconController", &OfferController::_offerIconController);
  TypeRegistry::Component<OfferActivationController>("Offers.OfferActivationController")
      .Base<Behaviour>()
      .Field("_offerActivationDelay", &OfferActivationController::_offerActivationDelay);
  TypeRegistry::Component<MouseInputHandler>("Offers.MouseInputHandler")
      .Base<Behaviour>()
      .Field("_eventBus", &MouseInputHandler::_eventBus);
  // The one component here that names no Base, and the one listed under its full namespace instead
  // of "Offers".
  TypeRegistry::Component<Installers::OfferSystemInstaller>("Project.Scripts.EventBus.Installers.OfferSystemInstaller")
      .Field("_eventBus", &Installers::OfferSystemInstaller::_eventBus)
      .Field("_offerController", &Installers::OfferSystemInstaller::_offerController)
      .Field("_inAppPurchaserConfig", &Installers::OfferSystemInstaller::_inAppPurchaserConfig)
      .Field("_applicationDataSaver", &Installers::OfferSystemInstaller::_applicationDataSaver);
}

void RegisterTriggerTypes() {
  using Kordel::Script::Core::Ascendo::Triggers::Base::PlayerTriggerBase;
  // Entered as an Interface and not as a Component, since it serves as a base: OpenOfferTrigger
  // and SkinBuyTrigger take their main object, SKU and delay from it.
  TypeRegistry::Interface<OfferTriggerBase>("Offers.OfferTriggerBase")
      .Base<PlayerTriggerBase>()
      .Field("_mainObject", &OfferTriggerBase::_mainObject)
      .Field("_offerSku", &OfferTriggerBase::_offerSku)
      .Field("_delayToOpenAfterClose", &OfferTriggerBase::_delayToOpenAfterClose);
  TypeRegistry::Component<OpenOfferTrigger>("Offers.OpenOfferTrigger")
      .Base<OfferTriggerBase>()
      .Field("_openOfferDescription", &OpenOfferTrigger::_openOfferDescription);
  TypeRegistry::Component<SkinBuyTrigger>("Offers.SkinBuyTrigger")
      .Base<OfferTriggerBase>()
      .Field("_skin", &SkinBuyTrigger::_skin);
  // Builds directly on PlayerTriggerBase, so it has no _offerSku and lists _mainObject and
  // _delayToOpenAfterClose itself; a change to those entries in OfferTriggerBase does not carry
  // over.
  TypeRegistry::Component<OpenOfferSoftValueTrigger>("Offers.OpenOfferSoftValueTrigger")
      .Base<PlayerTriggerBase>()
      .Field("_skin", &OpenOfferSoftValueTrigger::_skin)
      .Field("_mainObject", &OpenOfferSoftValueTrigger::_mainObject)
      .Field("_delayToOpenAfterClose", &OpenOfferSoftValueTrigger::_delayToOpenAfterClose)
      .Field("_price", &OpenOfferSoftValueTrigger::_price)
      .Field("_layouts", &OpenOfferSoftValueTrigger::_layouts)
      .Field("_currencyIcon", &OpenOfferSoftValueTrigger::_currencyIcon);
}

}  // namespace

void RegisterOfferTypes() {
  // The initialiser runs on the first call and the language makes concurrent callers wait for it,
  // so repeated calls register nothing twice. Should a step throw, the static stays uninitialised
  // and the next call starts over from the first step.
  static const bool registered = [] {
    RegisterDataTypes();
    RegisterComponentTypes();
    RegisterTriggerTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace Offers
