/*
 * Declares the reward views, one class per configuration type, and the wheel sector that hosts
 * them. Each view inherits type checking, the collected mark and its pop from RewardItemBase; the
 * layers here add a closed background, a counted amount or a shop cell that opens. A configuration
 * enters through the base SetConfig, which checks its type and forwards it to the protected typed
 * overload.
 */
#pragma once

#include <string>

#include "meta/rewards/reward_configs.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_particle_effect.h"
#include "ui/items/item_views.h"
#include "ui/items/reward_item.h"

namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
}

namespace Kordel::Script::UI::View::Component::Item {

// The amount views show a dim background while the reward is closed.
template <class T>
class SpriteRewardItem : public Base::RewardItemBase<T> {
 public:
  platform::Ref<platform::ui::Image> _backgroundImage;
  std::string _disabledSprite;
  std::string _enabledSprite;

  // Only the background changes; the amount stays readable while the reward is closed.
  void SetClosed(bool isClosed) override {
    if (_backgroundImage) _backgroundImage->sprite = isClosed ? _disabledSprite : _enabledSprite;
  }
};

// An amount written on a shadowed text, at once or counted.
template <class T>
class AmountTextRewardItem : public SpriteRewardItem<T> {
 protected:
  void WriteAmount(Texts::ShadowedText* text, int amount);
  platform::tween::Tween CountAmount(Texts::ShadowedText* text, int from, int amount, float duration, float delay);
  // One handle serves both writing and counting, so a view never has two counts fighting over its
  // text.
  platform::tween::Tween _countTween;

  // The base call has to stay: it kills the pop animation, whose completion callback holds a bare
  // pointer to this view.
  void OnDestroy() override {
    _countTween.Kill();
    SpriteRewardItem<T>::OnDestroy();
  }
};

class AmountRewardItem : public AmountTextRewardItem<Meta::League::Config::CurrencyConfig> {
 public:
  platform::Ref<Texts::ShadowedText> _currencyAmountText;
  void SetCurrencyAmount(int amount);
  platform::tween::Tween SetCurrencyAmountWithAnimation(int from, int amount, float duration, float delay);

 protected:
  // This override hides the base overload taking any RewardConfig, so code outside the class sets
  // a configuration through a RewardViewBase pointer or reference.
  void SetConfig(const Meta::League::Config::CurrencyConfig& config) override;
};

class StarRewardItem : public AmountTextRewardItem<Meta::League::Config::StarConfig> {
 public:
  platform::Ref<Texts::ShadowedText> _starAmountText;
  void SetStarAmount(int amount);
  platform::tween::Tween SetStarAmountWithAnimation(int from, int amount, float duration, float delay);

 protected:
  void SetConfig(const Meta::League::Config::StarConfig& config) override;
};

// The text is named for currency, but what SetConfig writes to it is the ticket count.
class TicketRewardItem : public AmountTextRewardItem<Meta::League::Config::TicketRewardConfig> {
 public:
  platform::Ref<Texts::ShadowedText> _currencyAmountText;
  void SetCurrencyAmount(int amount);
  platform::tween::Tween SetCurrencyAmountWithAnimation(int from, int amount, float duration, float delay);

 protected:
  void SetConfig(const Meta::League::Config::TicketRewardConfig& config) override;
};

// Has no typed SetConfig of its own, so the configuration only selects the template and its
// contents are not displayed.
class ChestRewardItem : public SpriteRewardItem<Meta::League::Config::ChestConfig> {};

// A reward shown through a shop cell, which looks open exactly while the reward is collected,
// collectable or not closed.
template <class T, class Cell>
class CellRewardView : public Base::RewardItemBase<T> {
 public:
  platform::Ref<platform::GameObject> _unlockMark;

  // The base shows or hides the collected mark and stops the pop; the unlock mark follows this
  // state alone, while the cell's look is shared with the two setters below.
  void SetCollected(bool isCollected) override {
    Base::RewardItemBase<T>::SetCollected(isCollected);
    if (_unlockMark) _unlockMark->SetActive(isCollected);
    SetOpen(isCollected);
  }
  void SetClosed(bool isClosed) override { SetOpen(!isClosed); }
  void SetCanCollect(bool canCollect) override {
    Base::RewardItemBase<T>::SetCanCollect(canCollect);
    SetOpen(canCollect);
  }

 protected:
  // The cell to open or close, or null when none is assigned, in which case SetOpen does nothing.
  virtual Cell* OpenLook() const = 0;

 private:
  // Nothing is combined here: the cell takes the value of the latest call. After SetClosed(false)
  // and then SetCanCollect(false) it looks closed, so the order of the setters matters.
  void SetOpen(bool open) {
    if (Cell* cell = OpenLook()) cell->SetOpen(open);
  }
};

class SkinRewardView : public CellRewardView<Meta::League::Config::SkinRewardConfig, Item::SkinItemView> {
 public:
  platform::Ref<Item::SkinItemView> _skinItemView;
  // The method has the same name as the cell type, so inside this class the type must be written
  // with its Item:: prefix.
  Item::SkinItemView* SkinItemView() const { return _skinItemView.Get(); }

 protected:
  void SetConfig(const Meta::League::Config::SkinRewardConfig& config) override;
  Item::SkinItemView* OpenLook() const override { return _skinItemView.Get(); }
};

class EmotionRewardView : public CellRewardView<Meta::League::Config::EmotionRewardConfig, Item::EmotionItemView> {
 public:
  platform::Ref<Item::EmotionItemView> _emotionItemView;
  Item::EmotionItemView* EmotionItemView() const { return _emotionItemView.Get(); }

 protected:
  void SetConfig(const Meta::League::Config::EmotionRewardConfig& config) override;
  Item::EmotionItemView* OpenLook() const override { return _emotionItemView.Get(); }
};

// Displays nothing from its configuration; the marks inherited from the base are all that changes.
class NoAdsRewardView : public Base::RewardItemBase<Meta::League::Config::NoAdsRewardConfig> {};

// One sector of the wheel of fortune: a reward slot on a background that marks skins and chests.
class WheelOfFortuneRewardElement : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> _backgroundImage;
  std::string _evenSprite;
  std::string _oddSprite;
  // Used for skin rewards, whatever the sector's index; chests likewise take _chestSprite.
  std::string _bestSprite;
  std::string _chestSprite;
  platform::Ref<RewardItem> _rewardItem;
  platform::Ref<platform::GameObject> _arrow;
  platform::Ref<platform::ui::UIParticleEffect> _clearParticle;

  // The index only decides between the even and odd backgrounds, and only for rewards that are
  // neither skins nor chests.
  void SetReward(const Base::RewardConfig& config, int index);
  void ClearItems();
  void SetCollected();
  platform::reactive::Observable<platform::reactive::Unit> OnAnimationComplete() const;
};

}  // namespace Kordel::Script::UI::View::Component::Item
