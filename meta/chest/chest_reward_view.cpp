/*
 * Fills one reward card from its view data and passes clicks on its double button to subscribers.
 * SetData goes through text, picture and button in turn, and the reward type alone decides the
 * picture and the caption. References that are not set are skipped, so a card may lack some of its
 * parts.
 */
#include "meta/chest/chest_reward_view.h"

#include <stdexcept>

#include "platform/engine/game_object.h"

namespace Kordel::Script::Meta::Chest {

namespace {
void Show(const platform::Ref<platform::ui::Image>& image, bool shown) {
  if (auto* target = image.Get()) target->GetGameObject().SetActive(shown);
}
}  // namespace

void ChestRewardView::Awake() {
  // The token is kept because OnDestroy needs it to take this handler, which captures the card,
  // off the button again.
  if (auto* button = doubleRewardButton.Get())
    _clickToken = button->onClick.Add([this] { _doubleClicked.OnNext(platform::reactive::Unit{}); });
}

void ChestRewardView::OnDestroy() {
  if (auto* button = doubleRewardButton.Get()) button->onClick.Remove(_clickToken);
}

void ChestRewardView::SetData(const ChestRewardViewData& data) {
  SetText(data.Text());
  // A type without a picture throws here, after the text has changed and before the button is
  // touched.
  SetImage(data.GetChestRewardType(), data.Icon());
  SetActiveDoubleRewardButton(data.CanBeDoubled());
}

void ChestRewardView::SetText(const std::string& text) {
  if (auto* target = _text.Get()) target->SetText(text);
}

void ChestRewardView::SetCaption(const std::string& caption) {
  if (auto* target = _caption.Get()) target->SetText(caption);
  // The shadow is a second text behind the same words, so both must change together.
  if (auto* shadow = _captionShadow.Get()) shadow->SetText(caption);
}

void ChestRewardView::SetImage(ChestRewardType chestRewardType, const std::string& icon) {
  // Everything goes off first, since a card can be filled again: a Star after a Ticket would
  // otherwise show both pictures.
  for (const auto* image : {&money, &ticket, &skinAndDance, &star}) Show(*image, false);
  if (auto* coins = moneyIcon.Get()) coins->SetActive(false);
  switch (chestRewardType) {
    case ChestRewardType::Money:
      Show(money, true);
      // Coins are the one reward with two objects to switch on, the picture and a separate icon.
      if (auto* coins = moneyIcon.Get()) coins->SetActive(true);
      SetCaption("COINS");
      return;
    case ChestRewardType::Ticket:
      Show(ticket, true);
      SetCaption("TICKETS");
      return;
    case ChestRewardType::Skin:
    case ChestRewardType::ConcreteSkin:
    case ChestRewardType::Emote:
    case ChestRewardType::ConcreteEmote: {
      const bool skin = chestRewardType == ChestRewardType::Skin || chestRewardType == ChestRewardType::ConcreteSkin;
      // Skins and emotes share this image, so the icon passed in is what tells them apart; the
      // other types ignore it.
      if (auto* picture = skinAndDance.Get()) picture->sprite = icon;
      Show(skinAndDance, true);
      SetCaption(skin ? "NEW SKIN" : "NEW emotion");
      return;
    }
    case ChestRewardType::Star:
      Show(star, true);
      SetCaption("STARS");
      return;
    default:
      throw std::out_of_range("chestRewardType: " + std::to_string(static_cast<int>(chestRewardType)));
  }
}

void ChestRewardView::SetActiveDoubleRewardButton(bool active) {
  if (auto* button = doubleRewardButton.Get()) button->GetGameObject().SetActive(active);
}

}  // namespace Kordel::Script::Meta::Chest
