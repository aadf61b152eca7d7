/*
 * Runs the shop window for whichever context it was opened with, such as skins or emotions.
 * Opening builds one card per item on offer and selects the current item; selecting previews it
 * and ties the equip and buy buttons to it. Purchases and equips go to the context, and the
 * buttons are then redrawn from the item's state. Window-long subscriptions and those of the
 * selected item are kept in separate groups, so that changing the selection drops only the latter.
 * Closing clears the cards, the selection and the previewed skin before the base class closes.
 */
#include "ui/shop/skins_shop_window.h"

#include "meta/offers/offer_activation_controller.h"
#include "meta/offers/offer_signals.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::Controller {

using platform::reactive::Unit;
using Meta::RewardSystem::RewardSourceType;

// Optional services come through TryResolve and may be null, which is why each is tested before
// use. The contexts are collected as a group, one of which is used per opening.
void SkinsShopWindowController::Construct(platform::di::IObjectResolver& resolver) {
  _characterSkinManager = resolver.TryResolve<Meta::CharacterSkinManager>();
  _account = resolver.TryResolve<Data::AccountDataController>();
  _logo = resolver.TryResolve<View::Component::GameLogo::IGameLogo>();
  _contexts = resolver.ResolveAll<Meta::Shop::IShopContext>();
  _offerActivationController = resolver.TryResolve<::Offers::OfferActivationController>();
  _sceneLoadNotifier = resolver.TryResolve<KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier>();
  _currencyProvider = resolver.TryResolve<Currencies::ICurrencyProvider>();
}

// Null has two causes: no card was made for the id, or the card's view no longer exists.
SkinsShopWindowController::ShopItemView* SkinsShopWindowController::CardOf(const std::string& id) const {
  auto it = _viewMap.find(id);
  return it == _viewMap.end() ? nullptr : it->second.Get();
}

void SkinsShopWindowController::OnOpenPanel() {
  auto& view = Panel();
  if (_sceneLoadNotifier)
    _compositeDisposable.Add(_sceneLoadNotifier->ContentLoadBegan().Subscribe([this](Unit) { Close(); }));
  SetGameLogo(_logo);
  if (auto* viewer = _menuCharacterSkinViewer) {
    if (_account && _account->CurrentCharacterSkinId()) viewer->ShowSkin(*_account->CurrentCharacterSkinId());
  }
  // Must precede InstallView, which selects the current item and so asks the context for a
  // preview.
  if (_context) _context->SetCharacterSkinViewer(_menuCharacterSkinViewer);
  ReactivePanelControllerBase::OnOpenPanel();
  // The context supplies title, items and purchases, so there is nothing to build without one.
  if (!_context) {
    platform::Log::Warning("[SkinsShop] Opened without a shop context");
    return;
  }
  if (auto* title = view._title.Get()) title->SetText(_context->Title());
  InstallView(_context->Items());
  if (auto* close = view._closeButton.Get())
    _compositeDisposable.Add(close->OnClick.Subscribe([this](Unit) { CloseAndBack(); }));
  platform::Log::Info(std::string("[SkinsShop] Viewer: ") +
                      (_menuCharacterSkinViewer ? _menuCharacterSkinViewer->GetGameObject().Name() : "none"));
  if (auto* rotation = view._characterRotationInput.Get())
    _compositeDisposable.Add(rotation->Rotation.Subscribe([this](platform::Vector3 euler) {
      if (_menuCharacterSkinViewer) _menuCharacterSkinViewer->RotateView(euler);
    }));
  // Connected after the cards exist, because the handler finds its card through _viewMap.
  _compositeDisposable.Add(_context->ItemUnlockedChanged().Subscribe([this](const std::string& id) { OnItemUnlocked(id); }));
  if (_currencyProvider) {
    for (const auto& ref : view._currencyViews) {
      auto* currencyView = ref.Get();
      if (!currencyView) continue;
      currencyView->Init(_currencyProvider->GetCurrency(currencyView->Type()), false);
      // Holds a Ref so that a currency view destroyed earlier is skipped at clean-up.
      _compositeDisposable.Add(platform::reactive::Disposable::Create([ref] {
        if (ref) ref->Dispose();
      }));
    }
  }
  // Placed after the rotation subscription, so any change it reports also reaches the viewer.
  if (auto* rotation = view._characterRotationInput.Get()) rotation->ResetRotation();
  if (_offerActivationController)
    _offerActivationController->SendSignal(
        simple_offers::Scipts::EventBus::Signal::OpenWindowSignal{typeid(SkinsShopWindowController),
                                                                  "Open skins shop window"},
        typeid(SkinsShopWindowController));
}

// Filters the items, then creates and wires a card for each. Only pointers are stored, so the
// context's items must stay alive while the shop is open.
void SkinsShopWindowController::InstallView(const std::vector<IShopItem*>& items) {
  auto* list = Panel()._shopViewer.Get();
  _items.clear();
  for (auto* item : items)
    // A purchasable locked item without a price is not for sale yet.
    if (item && (item->Cost() > 0 || item->IsUnlocked() || !item->IsPurchasable())) _items.push_back(item);
  if (list) list->NormalizeScrollRect();
  _viewMap.clear();
  // Read once before the loop, so all cards are compared with the same id.
  const std::string current = _context->CurrentItemId();
  for (auto* item : _items) {
    auto* card = list ? list->CreateView() : nullptr;
    if (!card) continue;
    card->SetId(item->Id());
    card->SetIcon(item->Icon())
        .SetIconSize(item->SizeIcon().x, item->SizeIcon().y)
        .SetIconPosition(item->PositionIcon().x, item->PositionIcon().y)
        .SetRarity(item->Rarity())
        .SetCurrencyType(item->Currency())
        .SetSourceType(item->Source())
        .SetOpen(item->IsUnlocked())
        .SetCanBuy(!item->IsUnlocked());
    platform::Ref<ShopItemView> ref(card);
    // The list is certain to exist here, because the card came from it. If no card matches,
    // nothing is selected and the buttons stay unbound until a card is clicked.
    if (item->Id() == current) {
      SetCurrentItem(*item);
      list->SetSelectedItem(card);
    }
    // The card is held as a Ref and checked on click, but the item is a bare pointer and relies on
    // the context keeping it.
    _compositeDisposable.Add(card->SelectButtonClicked().Subscribe([this, item, ref](Unit) {
      SetCurrentItem(*item);
      if (auto* shopList = Panel()._shopViewer.Get(); shopList && ref) shopList->SetSelectedItem(ref.Get());
    }));
    // Ids are expected to be unique: with a duplicate, the later card takes the entry and unlock
    // events no longer reach the earlier one.
    _viewMap[item->Id()] = ref;
  }
  // Sorted once at the end, when all cards have their state.
  if (list) list->SortView();
}

void SkinsShopWindowController::SetCurrentItem(IShopItem& item) {
  // Clicking the selected card again changes nothing, which avoids a repeated preview and fresh
  // button subscriptions.
  if (_selectedItem == &item || !_context) return;
  // Drops the handlers of the previous item. Without this, selecting A and then B would make one
  // click on buy act on both.
  _itemDisposable.Clear();
  _selectedItem = &item;
  _context->Preview(item);
  auto& view = Panel();
  IShopItem* target = &item;
  if (auto* equip = view._equipButton.Get(); equip && equip->_button)
    _itemDisposable.Add(View::Component::OnClickAsObservable(*equip->_button).Subscribe([this, target](Unit) {
      if (!_context) return;
      _context->Equip(*target);
      RefreshButtons();
    }));
  if (auto* buy = view._buyButton.Get(); buy && buy->_button)
    _itemDisposable.Add(View::Component::OnClickAsObservable(*buy->_button).Subscribe([this, target](Unit) {
      if (!_context) return;
      _context->Buy(*target);
      // The purchase may have changed what can be bought or equipped, so the buttons are redrawn
      // before the list is sorted again.
      RefreshButtons();
      if (auto* list = Panel()._shopViewer.Get()) list->SortView();
    }));
  RefreshButtons();
}

// Redraws everything that depends on the selected item; called after selecting, equipping, buying
// and unlocking.
void SkinsShopWindowController::RefreshButtons() {
  auto* item = _selectedItem;
  if (!item || !_context) return;
  auto& view = Panel();
  if (auto* equip = view._equipButton.Get()) equip->SetEnable(_context->CanEquip(*item));
  if (auto* buy = view._buyButton.Get()) {
    buy->GetGameObject().SetActive(!item->IsUnlocked());
    // Only a first value: the branch below sets the buy button's enabled state again, and that one
    // stands.
    buy->SetEnable(_context->CanBuy(*item));
  }
  // A Cash item with an SKU of 0 or more has an active button whatever CanBuy says, and no cost
  // text is written. With an SKU of -1 it is treated like any other item.
  if (item->Currency() == Currencies::CurrencyType::Cash && item->SKU() >= 0)
    ApplyBuyButton(true, "", "");
  else if (item->IsPurchasable())
    ApplyBuyButton(_context->CanBuy(*item), std::to_string(item->Cost()),
                   view._currencyIconConfig.GetSpriteOfType(item->Currency()));
  else
    SetSourceInfo(item->Source());
  if (auto* data = view._skinDataView.Get()) data->SetName(item->Name()).SetSkinType(item->Rarity());
}

// Draws a price. An item costing 300 that CanBuy refuses gives a disabled button with "300" in
// red; if it can be bought, the button is live and the text white.
void SkinsShopWindowController::ApplyBuyButton(bool active, const std::string& text, const std::string& icon) {
  auto& view = Panel();
  if (auto* buy = view._buyButton.Get()) buy->SetEnable(active);
  if (auto* cost = view._costText.Get()) {
    cost->color = active ? platform::Color{1, 1, 1, 1} : platform::Color{1, 0, 0, 1};
    cost->SetText(text);
  }
  if (auto* currencyIcon = view._currencyIcon.Get()) {
    // The sprite is replaced only when there is one to show; otherwise the icon is just hidden.
    currencyIcon->GetGameObject().SetActive(!icon.empty());
    if (!icon.empty()) currencyIcon->sprite = icon;
  }
  // Undoes the reversed order that SetSourceInfo may have left for an earlier item.
  if (auto* layout = view._horizontalLayoutGroup.Get()) layout->reverseArrangement = false;
}

// Used for items that are not purchasable: tells where the item comes from in place of a price.
// Scene and offer sources are text only, while other sources look up an icon by source.
void SkinsShopWindowController::SetSourceInfo(RewardSourceType source) {
  auto& view = Panel();
  // A source this shop cannot fetch from gets no live button (an emotion sold only in an offer).
  if (auto* buy = view._buyButton.Get()) buy->SetEnable(_context->CanFetchFrom(source));
  auto* icon = view._currencyIcon.Get();
  auto* layout = view._horizontalLayoutGroup.Get();
  std::string text;
  if (source == RewardSourceType::Scene) {
    if (icon) icon->GetGameObject().SetActive(false);
    text = view._sceneSourceText;
  } else if (source == RewardSourceType::Offer) {
    if (icon) icon->GetGameObject().SetActive(false);
    if (layout) layout->reverseArrangement = true;
    text = view._offerCurrencyName;
  } else {
    // Filled by the lookup and used only if that succeeds. A missing icon is logged, and the text
    // is still shown.
    std::string sprite;
    if (view._rewardSourceIconConfig && view._rewardSourceIconConfig->TryGetValue(source, sprite)) {
      if (icon) {
        icon->GetGameObject().SetActive(true);
        icon->sprite = sprite;
      }
    } else {
      platform::Log::Error("Reward source icon not found");
    }
    if (layout) layout->reverseArrangement = true;
    text = view._alternativeCurrencyName;
  }
  if (auto* cost = view._costText.Get()) {
    cost->SetText(text);
    // Back to white, since an unaffordable item shown before may have left the text red.
    cost->color = platform::Color{1, 1, 1, 1};
  }
}

// Reacts to an unlock from any cause, including one that did not start at the buy button. Ids
// without a card are ignored.
void SkinsShopWindowController::OnItemUnlocked(const std::string& id) {
  auto* card = CardOf(id);
  if (!card) return;
  // Works on the selected item, which need not be the one just unlocked; the next line updates the
  // card of the unlocked one.
  RefreshButtons();
  card->SetCanBuy(false).SetOpen(true);
  if (auto* list = Panel()._shopViewer.Get()) list->SortView();
}

// Button handlers go first, so none can act on an item that is being let go.
void SkinsShopWindowController::ClearShop() {
  _itemDisposable.Clear();
  if (_characterSkinManager) _characterSkinManager->ResetSkinView();
  if (auto* list = Panel()._shopViewer.Get()) list->ClearView();
  // Needed for reopening: SetCurrentItem returns early for an item already selected, so a leftover
  // pointer would leave the same item without preview or button handlers.
  _selectedItem = nullptr;
  _items.clear();
  _viewMap.clear();
  if (_menuCharacterSkinViewer) _menuCharacterSkinViewer->HideSkin();
}

void SkinsShopWindowController::OnClosePanel() {
  // Runs before the base class closes, because ClearShop still works on the panel's view.
  ClearShop();
  ReactivePanelControllerBase::OnClosePanel();
}

}  // namespace Kordel::Script::UI::Controller
