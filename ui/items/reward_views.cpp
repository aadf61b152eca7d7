/*
 * Writes reward configurations into their views. RewardItem hands a new view its configuration,
 * the typed SetConfig picks out the amount, skin or emotion, and the amount views share one
 * routine for writing at once and one for counting up. The wheel sector wraps a RewardItem and
 * chooses a background to suit the reward.
 */
#include "ui/items/reward_views.h"

#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component::Item {

namespace cfg = Meta::League::Config;
namespace tw = platform::tween;

// Stopping the count comes first, otherwise a count still running would overwrite the new amount
// on its next step.
template <class T>
void AmountTextRewardItem<T>::WriteAmount(Texts::ShadowedText* text, int amount) {
  _countTween.Kill();
  if (text) text->SetText(std::to_string(amount));
}

// The returned handle is the same one kept in _countTween, so a later write or count on this view
// stops it. Without a text no new count starts, and the handle returned is the one just killed.
template <class T>
tw::Tween AmountTextRewardItem<T>::CountAmount(Texts::ShadowedText* text, int from, int amount, float duration,
                                               float delay) {
  _countTween.Kill();
  if (text) _countTween = text->DoCounter(from, amount, duration, "", delay, "");
  return _countTween;
}

// The template bodies live in this source file, so a configuration type used with them elsewhere
// needs its own line here to link.
template class AmountTextRewardItem<cfg::CurrencyConfig>;
template class AmountTextRewardItem<cfg::StarConfig>;
template class AmountTextRewardItem<cfg::TicketRewardConfig>;

void AmountRewardItem::SetConfig(const cfg::CurrencyConfig& config) { SetCurrencyAmount(config.CurrencyAmount()); }
void AmountRewardItem::SetCurrencyAmount(int amount) { WriteAmount(_currencyAmountText.Get(), amount); }
tw::Tween AmountRewardItem::SetCurrencyAmountWithAnimation(int from, int amount, float duration, float delay) {
  return CountAmount(_currencyAmountText.Get(), from, amount, duration, delay);
}

void StarRewardItem::SetConfig(const cfg::StarConfig& config) { SetStarAmount(config.starAmount); }
void StarRewardItem::SetStarAmount(int amount) { WriteAmount(_starAmountText.Get(), amount); }
tw::Tween StarRewardItem::SetStarAmountWithAnimation(int from, int amount, float duration, float delay) {
  return CountAmount(_starAmountText.Get(), from, amount, duration, delay);
}

void TicketRewardItem::SetConfig(const cfg::TicketRewardConfig& config) { SetCurrencyAmount(config.ticketCount); }
void TicketRewardItem::SetCurrencyAmount(int amount) { WriteAmount(_currencyAmountText.Get(), amount); }
tw::Tween TicketRewardItem::SetCurrencyAmountWithAnimation(int from, int amount, float duration, float delay) {
  return CountAmount(_currencyAmountText.Get(), from, amount, duration, delay);
}

// When the cell or the skin asset is missing, nothing is written and the view keeps the look it
// was copied with.
void SkinRewardView::SetConfig(const cfg::SkinRewardConfig& config) {
  const Meta::CharacterSkinAssetData* skin = config.characterSkin.Get();
  if (!_skinItemView || !skin) return;
  _skinItemView->SetIcon(skin->_skinIcon).SetName(skin->_nameSkin).SetSkinType(skin->_skinType);
}

// The emotion's rarity goes in as the cell's skin type.
void EmotionRewardView::SetConfig(const cfg::EmotionRewardConfig& config) {
  const Core::Emotions::EmotionDataConfig* emotion = config.emotionConfig.Get();
  if (!_emotionItemView || !emotion) return;
  _emotionItemView->SetIcon(emotion->IconEmotion).SetSkinType(emotion->Rarity).SetEmotionName(emotion->ViewName);
}

// The slot adds a view on each call and does not replace the old one, so call ClearItems before
// reusing a sector. Plain rewards alternate by index: 4 gets the even sprite, 3 the odd one.
void WheelOfFortuneRewardElement::SetReward(const Base::RewardConfig& config, int index) {
  if (_rewardItem) _rewardItem->CreateRewardItem(config);
  if (!_backgroundImage) return;
  // Skins and chests are marked whatever type they are derived as.
  if (dynamic_cast<const cfg::SkinRewardConfig*>(&config))
    _backgroundImage->sprite = _bestSprite;
  else if (dynamic_cast<const cfg::ChestConfig*>(&config))
    _backgroundImage->sprite = _chestSprite;
  else
    _backgroundImage->sprite = index % 2 != 0 ? _oddSprite : _evenSprite;
}

// The particle plays even when the slot holds nothing; the background keeps its last sprite.
void WheelOfFortuneRewardElement::ClearItems() {
  if (_clearParticle) _clearParticle->Play();
  if (_rewardItem) _rewardItem->ClearItems();
}

void WheelOfFortuneRewardElement::SetCollected() {
  if (_rewardItem) _rewardItem->SetCollected(true, true);
}

// Take this stream after SetReward, as it belongs to a view already in the slot, and before
// SetCollected, which may complete at once.
platform::reactive::Observable<platform::reactive::Unit> WheelOfFortuneRewardElement::OnAnimationComplete() const {
  if (!_rewardItem) return platform::reactive::Empty<platform::reactive::Unit>();
  return _rewardItem->OnAnimationComplete();
}

}  // namespace Kordel::Script::UI::View::Component::Item
