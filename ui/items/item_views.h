/*
 * Declares the cells for shop items, skins and emotions, a name and rarity label, and the lists
 * that hold such cells. Public references and sprites are the settings of a cell, while the
 * private fields keep the state given through its setters. A list creates cells, the caller fills
 * them through chained setters, and SortView orders them by the stored state. The setters do not
 * sort the list, so SortView has to be called again after a change.
 */
#pragma once

#include <string>
#include <vector>

#include "meta/rewards/reward_source_type.h"
#include "meta/skins/skin_type.h"
#include "foundation/currency/currency.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "ui/items/items_viewer.h"
#include "ui/items/providers.h"
#include "ui/items/reward_item.h"

namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
}

namespace Kordel::Script::UI::View::Component::Item {

// A cell of the skins shop.
class ShopItemView : public platform::Behaviour {
 public:
  // The setters check the widget references before use, so a cell may leave out those it does not
  // show.
  platform::Ref<platform::ui::Image> _background;
  platform::Ref<platform::ui::Image> _icon;
  platform::Ref<platform::ui::Image> _border;
  platform::Ref<platform::GameObject> _lockOverlay;
  platform::Ref<platform::ui::Button> _selectSkin;
  std::string _disableBackground;
  // Used for a rarity that has no entry in _skinBackgroundOfTypeProviders.
  std::string _defaultBackground;
  platform::Color _selectedColor{0, 1, 0, 1};
  platform::Color _defaultColor{1, 1, 1, 1};
  std::vector<Provider::SkinBackgroundOfTypeProvider> _skinBackgroundOfTypeProviders;
  platform::Ref<platform::GameObject> _selectedGlow;
  // Replaces the rarity background while IsCashItem() is true, together with the tint below.
  std::string _cashBackgroundSprite;
  platform::Color _cashBackgroundColor{1, 1, 1, 1};

  const std::string& Id() const { return _id; }
  Meta::SkinType Rarity() const { return _rarity; }
  Meta::RewardSystem::RewardSourceType SourceType() const { return _sourceType; }
  bool IsOpen() const { return _isOpen; }
  Currencies::CurrencyType CurrencyType() const { return _currencyType; }
  // Bought with money, or part of an offer.
  bool IsCashItem() const;

  // Setters return the same cell for chaining. SetRarity should come before the last of
  // SetSourceType, SetCurrencyType and SetOpen, since those redraw the background and it does not.
  ShopItemView& SetId(std::string id);
  ShopItemView& SetIcon(const std::string& sprite);
  ShopItemView& SetIconSize(float width, float height);
  ShopItemView& SetIconPosition(float x, float y);
  ShopItemView& SetRarity(Meta::SkinType rarity);
  ShopItemView& SetSourceType(Meta::RewardSystem::RewardSourceType sourceType);
  ShopItemView& SetCurrencyType(Currencies::CurrencyType currencyType);
  ShopItemView& SetOpen(bool isOpen);
  ShopItemView& SetCanBuy(bool canBuy);
  ShopItemView& SetSelected(bool isSelected);
  // Gives a stream that ends without a value when _selectSkin is not set.
  platform::reactive::Observable<platform::reactive::Unit> SelectButtonClicked() const;

 private:
  void ShowBackground();
  std::string _id;
  Meta::SkinType _rarity = Meta::SkinType::Default;
  // With this value and the Coin currency below, a new cell is not a cash item until a setter
  // makes it one.
  Meta::RewardSystem::RewardSourceType _sourceType = Meta::RewardSystem::RewardSourceType::None;
  bool _isOpen = false;
  Currencies::CurrencyType _currencyType = Currencies::CurrencyType::Coin;
  // Written only by SetRarity, so a cell that is not a cash item needs a rarity before its
  // background is drawn.
  std::string _currentBackground;
};

// A skin cell without currency, source or click stream. It is also used inside skin reward views,
// not just in lists.
class SkinItemView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> _background;
  platform::Ref<platform::ui::Image> _iconSkin;
  platform::Ref<platform::ui::Image> _skinBorder;
  platform::Ref<platform::ui::Text> _skinName;
  std::string _defaultBackground;
  platform::Color _selectedColor{0, 1, 0, 1};
  platform::Color _defaultColor{1, 1, 1, 1};
  platform::Ref<platform::GameObject> _selectedGlow;
  std::vector<Provider::SkinBackgroundOfTypeProvider> _skinBackgroundOfTypeProviders;

  bool IsOpen() const { return _isOpen; }
  // Decides the background and also the place in SkinViewer among cells with the same open flag.
  Meta::SkinType SkinType() const { return _skinType; }
  SkinItemView& SetIcon(const std::string& sprite);
  SkinItemView& SetName(const std::string& name);
  SkinItemView& SetSkinType(Meta::SkinType type);
  SkinItemView& SetOpen(bool isOpen);
  SkinItemView& SetSelected(bool isSelected);

 private:
  Meta::SkinType _skinType = Meta::SkinType::Default;
  bool _isOpen = false;
  // Kept so that SetOpen can apply the background again without another lookup. SetSkinType must
  // run first to fill it.
  std::string _skinBackground;
};

// Works like SkinItemView, with a click stream and a blocker for emotions that are not open.
class EmotionItemView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> _background;
  platform::Ref<platform::ui::Image> _iconEmotion;
  platform::Ref<platform::ui::Image> _emotionBorder;
  platform::Ref<platform::GameObject> _closedEmotionBlocker;
  platform::Ref<platform::ui::Button> _selectEmotion;
  std::string _disableBackground;
  std::string _defaultBackground;
  platform::Color _selectedColor{0, 1, 0, 1};
  platform::Color _defaultColor{1, 1, 1, 1};
  platform::Color _disableIconColor{0, 0, 0, 1};
  // SetOpen puts this colour on the icon for both values of the flag, so the blocker is what tells
  // a closed cell apart.
  platform::Color _defaultIconColor{1, 1, 1, 1};
  platform::Ref<platform::GameObject> _selectedGlow;
  std::vector<Provider::SkinBackgroundOfTypeProvider> _skinBackgroundOfTypeProviders;
  platform::Ref<Texts::ShadowedText> _emotionName;

  bool IsOpen() const { return _isOpen; }
  Meta::SkinType SkinType() const { return _skinType; }
  EmotionItemView& SetIcon(const std::string& sprite);
  EmotionItemView& SetEmotionName(const std::string& name);
  EmotionItemView& SetSkinType(Meta::SkinType type);
  // Applies the stored background too, so call SetSkinType before it.
  EmotionItemView& SetOpen(bool isOpen);
  EmotionItemView& SetSelected(bool isSelected);
  platform::reactive::Observable<platform::reactive::Unit> OnSelectSkinButtonClick() const;

 private:
  Meta::SkinType _skinType = Meta::SkinType::Default;
  bool _isOpen = false;
  std::string _skinBackground;
};

// Name and rarity under the shop's preview.
class SkinDataView : public platform::Behaviour {
 public:
  platform::Ref<Texts::ShadowedText> _nameSkin;
  platform::Ref<Texts::ShadowedText> _skinTypeName;
  platform::Ref<platform::ui::Image> _skinTypeIcon;
  // Searched in order by skin type, and the first match supplies both the icon and the name.
  std::vector<Provider::SkinTypeViewProvider> _skinTypeViewProviders;

  SkinDataView& SetName(const std::string& name);
  // Keeps what is shown when the type has no entry, so a reused view can still display the
  // previous type.
  SkinDataView& SetSkinType(Meta::SkinType type);
};

}  // namespace Kordel::Script::UI::View::Component::Item

namespace Kordel::Script::UI::View::Component::Viewers {

// Owned first, then the rarer first, then money and offer items first.
class ShopViewer : public ItemsViewerUI<Item::ShopItemView> {
 public:
  // The base class keeps the selection, and the override supplies the way a cell shows it.
  void SetSelectedItem(Item::ShopItemView* item) override;
  void SortView() override;
};

// Owned first, then the commoner first.
class SkinViewer : public ItemsViewerUI<Item::SkinItemView> {
 public:
  void SetSelectedItem(Item::SkinItemView* item) override;
  void SortView() override;
};

// Owned first, then the commoner first, the same order as SkinViewer.
class EmotionViewer : public ItemsViewerUI<Item::EmotionItemView> {
 public:
  void SetSelectedItem(Item::EmotionItemView* item) override;
  void SortView() override;
};

// Reward slots in a row (the league ladder's milestones).
class RewardItemsViewerUIItemViewer : public ItemsViewerUI<Item::RewardItem> {
 public:
  // After `delay` seconds of game time, the first slot waiting for `valueForCollect` is collected.
  void SetCollected(int valueForCollect, float delay);
};

}  // namespace Kordel::Script::UI::View::Component::Viewers
