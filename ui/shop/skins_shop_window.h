/*
 * Declares the shop window's view, a set of widget references and texts, and the controller that
 * fills it from a shop context. A caller picks the shop by context type or by kind; OpenFor looks
 * that context up in the bound list, stores it and opens the panel. Services, contexts and items
 * are held by raw pointer, so their owners have to outlive their use here. The skin viewer is set
 * before opening, because the emotion cards can come from its dances.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/scenes/scene_manager.h"
#include "meta/rewards/reward_configs.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/items/item_views.h"
#include "ui/shop/multi_exit_window_controller.h"
#include "meta/shop/shop_contexts.h"
#include "ui/views/currency_view.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"

namespace Offers {
// The controller below holds just a pointer to this class, so a forward declaration is enough and
// the offer code stays out of this header.
class OfferActivationController;
}

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;

// One window for both shops: the cards of a shop context, the preview, equip and buy.
class SkinsShopWindow : public Base::ReactivePanelBase {
 public:
  platform::Ref<platform::ui::Text> _title;
  platform::Ref<UIC::Viewers::ShopViewer> _shopViewer;
  platform::Ref<UIC::ButtonExtension::ButtonOnFeel> _closeButton;
  platform::Ref<UIC::Shop::ShopButton> _buyButton;
  platform::Ref<UIC::Shop::ShopButton> _equipButton;
  platform::Ref<platform::ui::Text> _costText;
  platform::Ref<platform::ui::Image> _currencyIcon;
  platform::Ref<UIC::Item::SkinDataView> _skinDataView;
  platform::Ref<::Kordel::Script::UI::Input::CharacterRotationInput> _characterRotationInput;
  Currencies::CurrencyIconConfig _currencyIconConfig;
  platform::AssetRef<Meta::League::Config::RewardSourceIconConfig> _rewardSourceIconConfig;
  std::vector<platform::Ref<UIC::CurrencyView>> _currencyViews;
  platform::Ref<platform::ui::HorizontalLayoutGroup> _horizontalLayoutGroup;
  std::string _alternativeCurrencyName;
  // Takes the place of a price in _costText when the selected item comes from an offer.
  std::string _offerCurrencyName = "Open bundle";
  // Takes the place of a price in _costText when the selected item is found in a map.
  std::string _sceneSourceText = "GET IT HERE";
};

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

// Code that knows just ISkinsShopWindow can open the shop too: the overrides forward to the typed
// members.
class SkinsShopWindowController final : public MultiExitWindowController<View::SkinsShopWindow>,
                                        public ISkinsShopWindow {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Window/SkinsShopWindow"};
  using MultiExitWindowController::MultiExitWindowController;
  using IShopItem = Meta::IShopItem;
  using ShopItemView = View::Component::Item::ShopItemView;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::SkinsShopWindow>>, &SkinsShopWindowController::Construct>
      InjectMembers{};

  // Opens the window for the first bound context of that type.
  template <typename TContext>
  void OpenFor() {
    // Cleared first, so that a failed search does not open the window on the context of the
    // previous shop. Open still runs in that case, with _context null.
    _context = nullptr;
    // dynamic_cast also accepts a class derived from TContext, so the order of the list decides
    // between two contexts that both fit.
    for (auto* context : _contexts)
      if (auto* typed = dynamic_cast<TContext*>(context)) {
        _context = typed;
        break;
      }
    Open();
  }
  void SetMenuCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) { _menuCharacterSkinViewer = viewer; }
  // As the in-game buttons open it.
  void SetCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) override { SetMenuCharacterSkinViewer(viewer); }
  void SetBackWindowType(std::type_index type) override { MultiExitWindowController::SetBackWindowType(type); }
  // Every kind other than Emotions ends up in the skin shop, so a kind added later needs its own
  // branch here.
  void OpenFor(ShopContextKind context) override {
    if (context == ShopContextKind::Emotions)
      OpenFor<Meta::Shop::EmotionShopContext>();
    else
      OpenFor<Meta::Shop::SkinShopContext>();
  }
  // Contexts that the container does not give (tests).
  void SetContexts(std::vector<Meta::Shop::IShopContext*> contexts) { _contexts = std::move(contexts); }

  // Null before the first OpenFor, and when the last one found no match.
  Meta::Shop::IShopContext* Context() const { return _context; }
  // Null while no shop is open: closing drops the selection.
  const IShopItem* SelectedItem() const { return _selectedItem; }
  // Closing empties the viewer's card list, so do not keep the returned pointer beyond that.
  ShopItemView* CardOf(const std::string& id) const;
  void SetCurrentItem(IShopItem& item);

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void InstallView(const std::vector<IShopItem*>& items);
  void RefreshButtons();
  void ApplyBuyButton(bool active, const std::string& text, const std::string& icon);
  void SetSourceInfo(Meta::RewardSystem::RewardSourceType source);
  void OnItemUnlocked(const std::string& id);
  void ClearShop();

  Meta::CharacterSkinManager* _characterSkinManager = nullptr;
  Data::AccountDataController* _account = nullptr;
  View::Component::GameLogo::IGameLogo* _logo = nullptr;
  std::vector<Meta::Shop::IShopContext*> _contexts;
  ::Offers::OfferActivationController* _offerActivationController = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;

  Meta::MenuCharacterSkinViewer* _menuCharacterSkinViewer = nullptr;
  // Points at one of the bound contexts. SetContexts does not touch it, so call OpenFor after
  // replacing the list.
  Meta::Shop::IShopContext* _context = nullptr;
  IShopItem* _selectedItem = nullptr;
  std::vector<IShopItem*> _items;
  std::map<std::string, platform::Ref<ShopItemView>> _viewMap;
  platform::reactive::CompositeDisposable _itemDisposable;
};

}  // namespace Kordel::Script::UI::Controller
