/*
 * Declares a popup that sells a skin, split into a view that holds references to its widgets and a
 * controller that fills and drives them. Callers come in through OpenWithSkin, which picks the
 * skin and its currency before the panel opens. The services, the skin and the currency are
 * borrowed pointers that must outlive their use here, while the pool of highlights belongs to the
 * controller.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "meta/offers/offer_triggers.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_asset_data.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/object.h"
#include "platform/engine/object_pool.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::UI::View::Component::Shop {
// A forward declaration is enough for a Ref member; code that reaches into the button needs the
// full type.
class ShopButton;
}
namespace Kordel::Script::UI::Input {
class CharacterRotationInput;
}

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;
}

namespace Kordel::Script::UI::View::Overlay {

// Sells one skin for coins or stars, with the HUD's counters highlighted.
class OfferSkinSoftValueOverlay : public Base::ReactivePanelBase {
 public:
  // Copied for each new highlight. If it is missing, the popup works without highlights.
  platform::Ref<platform::ui::RectTransform> UnmaskSelectorTemplate;
  // Parent of the copies; without it they are made with no parent.
  platform::Ref<platform::ui::RectTransform> UnmaskSelectorsContainer;
  platform::Ref<UI::Input::CharacterRotationInput> CharacterRotationInput;
  platform::Ref<platform::ui::Text> SkinName;
  platform::Ref<platform::ui::Text> SkinType;
  // Its colour also tells whether the balance covers the price.
  platform::Ref<platform::ui::Text> Price;
  platform::Ref<UIC::Shop::ShopButton> BuyButton;
  platform::Ref<platform::ui::Button> CloseButton;
  platform::Ref<platform::ui::Image> CurrencyIcon;
  Currencies::CurrencyIconConfig CurrencyIconConfig;
};

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

class OfferSkinSoftValueOverlayController final
    : public Base::ReactivePanelControllerBase<View::Overlay::OfferSkinSoftValueOverlay>,
      public ::Offers::IOfferSkinSoftValuePopup {
 public:
  using View = View::Overlay::OfferSkinSoftValueOverlay;
  using Highlight = platform::Ref<platform::ui::RectTransform>;
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0,
      .AssetId = "Overlay/OfferSkinSoftValueOverlay"};
  // The highlight around a counter is this much larger than the counter, and this far to the right.
  static constexpr platform::Vector2 kHighlightPadding{45, 30};
  // Added in world space, whereas the padding is added to the counter's own width and height as a
  // total, not per side: 200 by 100 becomes 245 by 130.
  static constexpr float kHighlightShiftX = 10;

  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  // Called by injection through InjectMembers below, and passes what it resolves to SetServices.
  void Construct(platform::di::IObjectResolver& resolver);
  // The base entry keeps the base controller's own injected members in the list beside Construct.
  static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<View>>,
                                            &OfferSkinSoftValueOverlayController::Construct>
      InjectMembers{};
  // Also the way to supply the services without a resolver.
  void SetServices(Meta::OfferCharacterSkinViewer* viewer, Meta::CharacterSkinManager* skins,
                   Data::AccountDataController* account, Currencies::ICurrencyProvider* currencies);

  // Refused, logged, for a skin priced in a currency the provider does not hold.
  void OpenWithSkin(const Meta::CharacterSkinAssetData& skin) override;
  // Sets neither skin nor currency. After a close the currency is null, so opening this way leaves
  // Buy without effect; use OpenWithSkin.
  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  // Does nothing without a skin and a currency, and leaves the popup open when the balance is too
  // small.
  void Buy();

  // Coins before stars, one entry per counter found; empty while the popup is closed.
  const std::vector<Highlight>& Selectors() const { return _selectors; }
  platform::ui::RectTransform* CoinsRect() const { return _coinsRect.Get(); }
  platform::ui::RectTransform* StarsRect() const { return _starsRect.Get(); }
  // Where a highlight around `rect` goes and how large it is.
  static std::pair<platform::Vector3, platform::Vector2> HighlightPlace(const platform::ui::RectTransform& rect);

 protected:
  void OnLoad() override;
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void PlaceHighlight(platform::ui::RectTransform* rect);
  // Runs at opening and again on each change of balance while subscribed.
  void ShowBalance(int balance);

  Meta::OfferCharacterSkinViewer* _viewer = nullptr;
  Meta::CharacterSkinManager* _skinManager = nullptr;
  Data::AccountDataController* _account = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  // Set by OpenWithSkin and null again after a close.
  Currencies::Currency* _currency = nullptr;
  // The highlights now taken from the pool, kept so that the close can return them.
  std::vector<Highlight> _selectors;
  // Its highlights are objects of the view and go with it.
  std::unique_ptr<platform::ObjectPool<Highlight>> _selectorPool;
  // The counters belong to the HUD, so they are held as references that can be tested and not as
  // owned objects.
  platform::Ref<platform::ui::RectTransform> _coinsRect;
  platform::Ref<platform::ui::RectTransform> _starsRect;
  // Stays set after a close until the next OpenWithSkin replaces it.
  const Meta::CharacterSkinAssetData* _skin = nullptr;
};

}  // namespace Kordel::Script::UI::Controller
