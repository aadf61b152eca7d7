/*
 * Fills the cells of the shop, skin and emotion lists and sorts and selects them. Setters store
 * what sorting needs, update the widgets that are set and return the cell, so calls can be
 * chained. Backgrounds are looked up by skin type, and shop cells can replace theirs with the cash
 * look. The viewers then read the stored flags and types back in their comparators, so cells must
 * be filled before SortView is called.
 */
#include "ui/items/item_views.h"

#include "ui/widgets/texts.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View::Component::Item {

using Meta::SkinType;
using Meta::RewardSystem::RewardSourceType;

namespace {

// Returns the sprite of the first entry for the type, so a later duplicate has no effect. A type
// without an entry gets the fallback.
std::string BackgroundOf(const std::vector<Provider::SkinBackgroundOfTypeProvider>& providers, SkinType type,
                         const std::string& fallback) {
  const auto* entry = Provider::FindFirst(providers, &Provider::SkinBackgroundOfTypeProvider::SkinType, type);
  return entry ? entry->SkinBackground : fallback;
}

platform::reactive::Observable<platform::reactive::Unit> ClicksOf(const platform::Ref<platform::ui::Button>& button) {
  // An empty stream ends without a value, so callers can subscribe even when a cell has no button.
  if (!button) return platform::reactive::Empty<platform::reactive::Unit>();
  return OnClickAsObservable(*button);
}

void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

bool ShopItemView::IsCashItem() const {
  // An offer counts as a cash item whatever its currency, so a coin price with source Offer gives
  // true.
  return _currencyType == Currencies::CurrencyType::Cash || _sourceType == RewardSourceType::Offer;
}

ShopItemView& ShopItemView::SetId(std::string id) {
  _id = std::move(id);
  return *this;
}

ShopItemView& ShopItemView::SetIcon(const std::string& sprite) {
  if (_icon) _icon->sprite = sprite;
  return *this;
}

ShopItemView& ShopItemView::SetIconSize(float width, float height) {
  if (_icon) _icon->Rect().SetSizeDelta({width, height});
  return *this;
}

ShopItemView& ShopItemView::SetIconPosition(float x, float y) {
  if (_icon) _icon->Rect().SetAnchoredPosition({x, y});
  return *this;
}

ShopItemView& ShopItemView::SetRarity(SkinType rarity) {
  _rarity = rarity;
  // Only stores the sprite. It reaches the screen when SetSourceType, SetCurrencyType or SetOpen
  // next calls ShowBackground, so set the rarity before at least one of them.
  _currentBackground = BackgroundOf(_skinBackgroundOfTypeProviders, rarity, _defaultBackground);
  return *this;
}

ShopItemView& ShopItemView::SetSourceType(RewardSourceType sourceType) {
  _sourceType = sourceType;
  ShowBackground();
  return *this;
}

ShopItemView& ShopItemView::SetCurrencyType(Currencies::CurrencyType currencyType) {
  _currencyType = currencyType;
  ShowBackground();
  return *this;
}

ShopItemView& ShopItemView::SetOpen(bool isOpen) {
  _isOpen = isOpen;
  ShowBackground();
  return *this;
}

// Currency and source both decide the look, so both setters call this and their order does not
// matter.
void ShopItemView::ShowBackground() {
  if (!_background) return;
  if (IsCashItem()) {
    _background->sprite = _cashBackgroundSprite;
    _background->color = _cashBackgroundColor;
  } else {
    _background->sprite = _currentBackground;
    // White removes the tint that an earlier cash look may have left on the same image.
    _background->color = platform::Color::White();
  }
}

ShopItemView& ShopItemView::SetCanBuy(bool canBuy) {
  Show(_lockOverlay, canBuy);
  return *this;
}

ShopItemView& ShopItemView::SetSelected(bool isSelected) {
  if (_border) _border->color = isSelected ? _selectedColor : _defaultColor;
  Show(_selectedGlow, isSelected);
  return *this;
}

platform::reactive::Observable<platform::reactive::Unit> ShopItemView::SelectButtonClicked() const {
  return ClicksOf(_selectSkin);
}

SkinItemView& SkinItemView::SetIcon(const std::string& sprite) {
  if (_iconSkin) _iconSkin->sprite = sprite;
  return *this;
}

SkinItemView& SkinItemView::SetName(const std::string& name) {
  if (_skinName) _skinName->SetText(name);
  return *this;
}

// Draws the new background at once, unlike ShopItemView::SetRarity, so no further call is needed.
SkinItemView& SkinItemView::SetSkinType(Meta::SkinType type) {
  _skinType = type;
  _skinBackground = BackgroundOf(_skinBackgroundOfTypeProviders, type, _defaultBackground);
  if (_background) _background->sprite = _skinBackground;
  return *this;
}

SkinItemView& SkinItemView::SetOpen(bool isOpen) {
  _isOpen = isOpen;
  if (_background) _background->sprite = _skinBackground;
  return *this;
}

SkinItemView& SkinItemView::SetSelected(bool isSelected) {
  if (_skinBorder) _skinBorder->color = isSelected ? _selectedColor : _defaultColor;
  Show(_selectedGlow, isSelected);
  return *this;
}

EmotionItemView& EmotionItemView::SetIcon(const std::string& sprite) {
  if (_iconEmotion) _iconEmotion->sprite = sprite;
  return *this;
}

EmotionItemView& EmotionItemView::SetEmotionName(const std::string& name) {
  if (_emotionName) _emotionName->SetText(name);
  return *this;
}

EmotionItemView& EmotionItemView::SetSkinType(Meta::SkinType type) {
  _skinType = type;
  _skinBackground = BackgroundOf(_skinBackgroundOfTypeProviders, type, _defaultBackground);
  if (_background) _background->sprite = _skinBackground;
  return *this;
}

EmotionItemView& EmotionItemView::SetOpen(bool isOpen) {
  _isOpen = isOpen;
  if (_background) _background->sprite = _skinBackground;
  if (_iconEmotion) _iconEmotion->color = _defaultIconColor;
  // The blocker is the inverse of the flag: it covers the cell while the emotion is not open.
  Show(_closedEmotionBlocker, !isOpen);
  return *this;
}

EmotionItemView& EmotionItemView::SetSelected(bool isSelected) {
  if (_emotionBorder) _emotionBorder->color = isSelected ? _selectedColor : _defaultColor;
  Show(_selectedGlow, isSelected);
  return *this;
}

platform::reactive::Observable<platform::reactive::Unit> EmotionItemView::OnSelectSkinButtonClick() const {
  return ClicksOf(_selectEmotion);
}

SkinDataView& SkinDataView::SetName(const std::string& name) {
  if (_nameSkin) _nameSkin->SetText(name);
  return *this;
}

SkinDataView& SkinDataView::SetSkinType(SkinType type) {
  const auto* entry = Provider::FindFirst(_skinTypeViewProviders, &Provider::SkinTypeViewProvider::SkinType, type);
  // A type without an entry leaves the earlier icon and name in place.
  if (!entry) return *this;
  if (_skinTypeIcon) {
    _skinTypeIcon->sprite = entry->SkinTypeIcon;
    // Must follow the sprite change, because the native size is taken from the sprite now set.
    _skinTypeIcon->SetNativeSize();
  }
  if (_skinTypeName) _skinTypeName->SetText(entry->SkinTypeName);
  return *this;
}

}  // namespace Kordel::Script::UI::View::Component::Item

namespace Kordel::Script::UI::View::Component::Viewers {

using Item::EmotionItemView;
using Item::ShopItemView;
using Item::SkinItemView;

void ShopViewer::SetSelectedItem(ShopItemView* item) {
  // The lambda gives Reselect the way to turn one cell's highlight on or off.
  Reselect(item, [](ShopItemView& cell, bool on) { cell.SetSelected(on); });
}

void ShopViewer::SortView() {
  // Each step decides only when the cells differ, otherwise the next one does. The rarity step
  // relies on SkinType values that grow with rarity. An owned Common cell thus comes before a
  // Legendary one that is not owned.
  StableSort([](const ShopItemView& a, const ShopItemView& b) {
    if (a.IsOpen() != b.IsOpen()) return a.IsOpen();
    if (a.Rarity() != b.Rarity()) return a.Rarity() > b.Rarity();
    // False when both or neither are cash items, which keeps the ordering strict and leaves such
    // ties to the stable sort.
    return a.IsCashItem() && !b.IsCashItem();
  });
}

void SkinViewer::SetSelectedItem(SkinItemView* item) {
  Reselect(item, [](SkinItemView& cell, bool on) { cell.SetSelected(on); });
}

void SkinViewer::SortView() {
  StableSort([](const SkinItemView& a, const SkinItemView& b) {
    if (a.IsOpen() != b.IsOpen()) return a.IsOpen();
    // The comparison runs the other way from the shop's: Rare comes before Epic here.
    return a.SkinType() < b.SkinType();
  });
}

void EmotionViewer::SetSelectedItem(EmotionItemView* item) {
  Reselect(item, [](EmotionItemView& cell, bool on) { cell.SetSelected(on); });
}

void EmotionViewer::SortView() {
  StableSort([](const EmotionItemView& a, const EmotionItemView& b) {
    if (a.IsOpen() != b.IsOpen()) return a.IsOpen();
    return a.SkinType() < b.SkinType();
  });
}

void RewardItemsViewerUIItemViewer::SetCollected(int valueForCollect, float delay) {
  // The slots are searched when the delay ends, not when the call is made, so a value changed in
  // between counts. If no slot matches, nothing happens.
  CallLater(
      [this, valueForCollect] {
        for (auto& slot : _viewItems) {
          if (!slot || slot->ValueForCollect() != valueForCollect) continue;
          // Collecting ends the waiting state first, so the slot is not left both collectable and
          // collected.
          slot->SetCanCollect(false);
          slot->SetCollected(true, true);
          // Stops at the first match: with values 5, 10, 10 and a call for 10, the third slot
          // stays collectable.
          return;
        }
      },
      delay);
}

}  // namespace Kordel::Script::UI::View::Component::Viewers
