/*
 * Enters the offer popups and the developer panels in the type and panel registries. Views are
 * described by name, base and fields; controllers are registered as panels and then set as the
 * type behind one or more slots. Offer slots are keyed by SKU, so one interface leads to a
 * different popup for each offer, while the other slots hold a single type per interface.
 * RegisterOfferScreenTypes runs both groups and only fills registries, so it belongs before the
 * first popup is asked for.
 */
#include "foundation/panels/panel_controller_base.h"
#include "foundation/panels/screen_slot.h"
#include "platform/content/type_registry.h"
#include "ui/cheats/cheat_panels.h"
#include "ui/cheats/developer_components.h"
#include "ui/cheats/game_cheat_settings.h"
#include "ui/offers/offer_overlays.h"
#include "ui/offers/offer_skin_soft_value_overlay.h"
#include "ui/ui_types.h"

namespace Kordel::Script {

namespace {

using Corvane::PanelManager::RegisterPanel;
using Corvane::PanelManager::ScreenSlot;
using platform::TypeRegistry;

// Does both steps for a popup that belongs to one SKU, so that a controller cannot get its slot
// without being registered as a panel. Controller has to implement IOfferPopup; the typeid passed
// on does not let the compiler check that.
template <class Controller>
void OfferPopup(Offers::SKU sku) {
  RegisterPanel<Controller>();
  // This slot takes the SKU as a second template argument and as a key, so each offer keeps its
  // own entry under the same interface.
  ScreenSlot<Offers::IOfferPopup, Offers::SKU>::SetPanelType(sku, typeid(Controller));
}

void RegisterOfferOverlays() {
  namespace ov = UI::View::Overlay;
  TypeRegistry::Component<ov::OfferPriceView>("_Kordel.Script.UI.View.Overlay.OfferPriceView")
      .Base<platform::Behaviour>()
      .Field("_discountLabelView", &ov::OfferPriceView::_discountLabelView);
  // Entered as Interface because it serves as the base of the four overlays that follow. The five
  // shared fields are listed once here, and each overlay adds only what is its own, which for two
  // of them is nothing.
  TypeRegistry::Interface<ov::OfferOverlayBase>("_Kordel.Script.UI.View.Overlay.OfferOverlayBase")
      .Base<UI::View::Base::RewardWindowBase>()
      .Field("_title", &ov::OfferOverlayBase::_title)
      .Field("_offerTimer", &ov::OfferOverlayBase::_offerTimer)
      .Field("_buyButton", &ov::OfferOverlayBase::_buyButton)
      .Field("_closeButton", &ov::OfferOverlayBase::_closeButton)
      .Field("_priceView", &ov::OfferOverlayBase::_priceView);
  TypeRegistry::Component<ov::NoAdsOfferOverlay>("_Kordel.Script.UI.View.Overlay.NoAdsOfferOverlay")
      .Base<ov::OfferOverlayBase>();
  TypeRegistry::Component<ov::SkinAndAnyOfferOverlay>("_Kordel.Script.UI.View.Overlay.SkinAndAnyOfferOverlay")
      .Base<ov::OfferOverlayBase>();
  TypeRegistry::Component<ov::IslandOfferOverlay>("_Kordel.Script.UI.View.Overlay.IslandOfferOverlay")
      .Base<ov::OfferOverlayBase>()
      .Field("_offerContentTemplate", &ov::IslandOfferOverlay::_offerContentTemplate);
  TypeRegistry::Component<ov::OneSkinOfferOverlay>("_Kordel.Script.UI.View.Overlay.OneSkinOfferOverlay")
      .Base<ov::OfferOverlayBase>()
      .Field("_currencyAmount", &ov::OneSkinOfferOverlay::_currencyAmount);
  using ov::OfferSkinSoftValueOverlay;
  // Unlike the four overlays above, this one builds directly on ReactivePanelBase and so lists its
  // own buy and close buttons. Its field strings have no underscore and start with a capital, just
  // like the members they are bound to.
  TypeRegistry::Component<OfferSkinSoftValueOverlay>("_Kordel.Script.UI.View.Overlay.OfferSkinSoftValueOverlay")
      .Base<UI::View::Base::ReactivePanelBase>()
      .Field("UnmaskSelectorTemplate", &OfferSkinSoftValueOverlay::UnmaskSelectorTemplate)
      .Field("UnmaskSelectorsContainer", &OfferSkinSoftValueOverlay::UnmaskSelectorsContainer)
      .Field("CharacterRotationInput", &OfferSkinSoftValueOverlay::CharacterRotationInput)
      .Field("SkinName", &OfferSkinSoftValueOverlay::SkinName)
      .Field("SkinType", &OfferSkinSoftValueOverlay::SkinType)
      .Field("Price", &OfferSkinSoftValueOverlay::Price)
      .Field("BuyButton", &OfferSkinSoftValueOverlay::BuyButton)
      .Field("CloseButton", &OfferSkinSoftValueOverlay::CloseButton)
      .Field("CurrencyIcon", &OfferSkinSoftValueOverlay::CurrencyIcon)
      .Field("CurrencyIconConfig", &OfferSkinSoftValueOverlay::CurrencyIconConfig);

  namespace ctl = UI::Controller;
  // Controllers are named after their layout and SKUs after the product, so these lines are the
  // place to see which belongs to which: MemePack, for example, opens the island overlay. An offer
  // with a new SKU needs a line here even if it reuses a layout.
  OfferPopup<ctl::NoAdsOfferOverlayController>(Offers::SKU::NoAds);
  OfferPopup<ctl::IslandOfferOverlayController>(Offers::SKU::MemePack);
  OfferPopup<ctl::SkinAndAnyOfferOverlayController>(Offers::SKU::PlushSkin);
  OfferPopup<ctl::OneSkinOfferOverlayController>(Offers::SKU::NovaSkin);
  // The climb's no-ads popup before an interstitial is the same popup.
  ScreenSlot<Core::Ascendo::Screens::INoAdsOfferOverlay>::SetPanelType(typeid(ctl::NoAdsOfferOverlayController));
  // This popup has no SKU, so it is registered by hand and gets the slot of its own interface
  // instead of going through OfferPopup.
  RegisterPanel<ctl::OfferSkinSoftValueOverlayController>();
  ScreenSlot<Offers::IOfferSkinSoftValuePopup>::SetPanelType(typeid(ctl::OfferSkinSoftValueOverlayController));
}

// Registers the cheat views and their two panels. These calls run in the same pass as the offers,
// with no condition around them in this function.
void RegisterDeveloperTools() {
  namespace ctl = UI::Controller;
  namespace ov = UI::View::Overlay;
  TypeRegistry::Component<ctl::GameCheatInstaller>("_Kordel.Script.UI.Controller.GameCheatInstaller")
      .Field("_cheatEnabled", &ctl::GameCheatInstaller::_cheatEnabled);
  TypeRegistry::Component<ctl::InputCheats>("_Kordel.Script.UI.Controller.InputCheats").Base<platform::Behaviour>();
  // One entry of the level list; GameCheatPanelOverlay below holds a template and a parent for
  // such buttons.
  TypeRegistry::Component<ov::CheatPanelLevelButtonItem>("_Kordel.Script.UI.View.Overlay.CheatPanelLevelButtonItem")
      .Base<platform::Behaviour>()
      .Field("_selectButton", &ov::CheatPanelLevelButtonItem::_selectButton)
      .Field("_index", &ov::CheatPanelLevelButtonItem::_index)
      .Field("_background", &ov::CheatPanelLevelButtonItem::_background)
      .Field("_defaultColor", &ov::CheatPanelLevelButtonItem::_defaultColor)
      .Field("_selectedColor", &ov::CheatPanelLevelButtonItem::_selectedColor);
  TypeRegistry::Component<ov::GameCheatPanelOverlay>("_Kordel.Script.UI.View.Overlay.GameCheatPanelOverlay")
      .Base<UI::View::Base::ReactivePanelBase>()
      .Field("_closeButton", &ov::GameCheatPanelOverlay::_closeButton)
      .Field("_levelButtonTemplate", &ov::GameCheatPanelOverlay::_levelButtonTemplate)
      .Field("_levelButtonParent", &ov::GameCheatPanelOverlay::_levelButtonParent);
  TypeRegistry::Component<ov::MetaCheatPanelOverlay>("_Kordel.Script.UI.View.Overlay.MetaCheatPanelOverlay")
      .Base<UI::View::Base::ReactivePanelBase>()
      .Field("_OpenAdsDebuggerButton", &ov::MetaCheatPanelOverlay::_OpenAdsDebuggerButton)
      .Field("_openAllCharacterSkinsButton", &ov::MetaCheatPanelOverlay::_openAllCharacterSkinsButton)
      .Field("_getCoinButton", &ov::MetaCheatPanelOverlay::_getCoinButton)
      .Field("_getStartButton", &ov::MetaCheatPanelOverlay::_getStartButton)
      .Field("_closeButton", &ov::MetaCheatPanelOverlay::_closeButton)
      .Field("_noAdsToggle", &ov::MetaCheatPanelOverlay::_noAdsToggle);
  RegisterPanel<ctl::GameCheatPanelOverlayController>();
  // One controller stands behind two interfaces, this one and the climb's ILevelCheatPanel. It is
  // registered once and has to implement both.
  ScreenSlot<ctl::IGameCheatPanel>::SetPanelType(typeid(ctl::GameCheatPanelOverlayController));
  ScreenSlot<Core::Ascendo::Screens::ILevelCheatPanel>::SetPanelType(typeid(ctl::GameCheatPanelOverlayController));
  RegisterPanel<ctl::MetaCheatPanelOverlayController>();
  ScreenSlot<ctl::IMetaCheatPanel>::SetPanelType(typeid(ctl::MetaCheatPanelOverlayController));
  // Adds the developer components that have their own registration function, so that a single call
  // from RegisterOfferScreenTypes covers them too.
  RegisterDeveloperComponentTypes();
}

}  // namespace

// The only function here with external linkage; a new group of types has to be called from it.
void RegisterOfferScreenTypes() {
  RegisterOfferOverlays();
  RegisterDeveloperTools();
}

}  // namespace Kordel::Script
