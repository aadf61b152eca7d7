/*
 * Tests the reward card on a small canvas built in code, with each reference of the card filled.
 * One test walks through the reward types and compares captions and visible pictures; the other
 * follows the double button from the view data to a subscriber's click count. Both fill the same
 * card more than once, so they also cover what an earlier reward leaves behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "meta/chest/chest_reward_view.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Kordel::Script::Meta::Chest {
namespace {

namespace ui = platform::ui;

class ChestRewardViewTest : public ui::testing::UITest {
 protected:
  ChestRewardViewTest() {
    auto& canvas = MakeCanvas("Canvas");
    auto& root = MakeNode("Card", canvas, {300, 400});
    // Woken once its references are set, as a card made from its template is.
    root.GetGameObject().SetActive(false);
    // The parent is inactive at this point, so the references below can be filled before Awake
    // looks for the button.
    card = &root.GetGameObject().AddComponent<ChestRewardView>();
    card->skinAndDance = &MakeImage("SkinAndDance", root, {200, 200});
    card->money = &MakeImage("Money", root, {200, 200});
    card->ticket = &MakeImage("Ticket", root, {200, 200});
    card->star = &MakeImage("Star", root, {200, 200});
    card->moneyIcon = &MakeNode("MoneyIcon", root, {40, 40}).GetGameObject();
    card->_text = &MakeNode("Amount", root, {200, 50}).GetGameObject().AddComponent<ui::Text>();
    card->_caption = &MakeNode("Caption", root, {200, 50}).GetGameObject().AddComponent<ui::Text>();
    card->_captionShadow = &MakeNode("Shadow", root, {200, 50}).GetGameObject().AddComponent<ui::Text>();
    card->doubleRewardButton = &MakeImage("Double", root, {100, 50}).GetGameObject().AddComponent<ui::Button>();
    // Awake runs with this activation and hooks the click handler to the button set above; the
    // click count in the second test depends on it.
    root.GetGameObject().SetActive(true);
  }
  // Which pictures are on: "money coins" for coins.
  std::string Shown() const {
    // Names are added in a fixed order, each with a trailing space, so one string comparison
    // checks both what is on and what is off.
    std::string out;
    if (card->money->GetGameObject().ActiveSelf()) out += "money ";
    if (card->moneyIcon->ActiveSelf()) out += "coins ";
    if (card->ticket->GetGameObject().ActiveSelf()) out += "ticket ";
    if (card->skinAndDance->GetGameObject().ActiveSelf()) out += "picture ";
    if (card->star->GetGameObject().ActiveSelf()) out += "star ";
    return out;
  }
  ChestRewardView* card = nullptr;
};

TEST_F(ChestRewardViewTest, EachRewardTypeHasItsCaptionAndPicture) {
  struct Row {
    ChestRewardType type;
    std::string caption, shown;
  };
  // Skin and ConcreteSkin, like Emote and ConcreteEmote, must look the same; they differ in how
  // the reward is chosen, not in the card.
  const Row rows[] = {
      {ChestRewardType::Money, "COINS", "money coins "},   {ChestRewardType::Ticket, "TICKETS", "ticket "},
      {ChestRewardType::Skin, "NEW SKIN", "picture "},     {ChestRewardType::ConcreteSkin, "NEW SKIN", "picture "},
      {ChestRewardType::Emote, "NEW emotion", "picture "}, {ChestRewardType::ConcreteEmote, "NEW emotion", "picture "},
      {ChestRewardType::Star, "STARS", "star "},
  };
  for (const Row& row : rows) {
    // The card is not reset between rows, so a picture left on by the previous row would show up
    // in the comparison.
    card->SetImage(row.type, "UI/Sprites/Skins/Moss");
    EXPECT_EQ(card->Caption(), row.caption);
    EXPECT_EQ(card->_captionShadow->GetText(), row.caption);
    EXPECT_EQ(Shown(), row.shown);
  }
  // The last row is a Star, which does not touch this image, so the sprite is still the one set by
  // the emote rows.
  EXPECT_EQ(card->skinAndDance->sprite, "UI/Sprites/Skins/Moss");
  try {
    card->SetImage(ChestRewardType::None, "");
    ADD_FAILURE() << "None has no card";
  } catch (const std::out_of_range& e) {
    // Only the argument's name is looked for, which leaves the rest of the message free to change.
    EXPECT_NE(std::string(e.what()).find("chestRewardType"), std::string::npos);
  }
}

TEST_F(ChestRewardViewTest, TheDoubleButtonShowsExactlyForRewardsThatCanBeDoubled) {
  int clicks = 0;
  auto subscription = card->DoubleRewardButtonClicked().Subscribe([&](auto) { ++clicks; });
  card->SetData(ChestRewardViewData("x150", ChestRewardType::Money, "", true, 150));
  EXPECT_EQ(card->_text->GetText(), "x150");
  EXPECT_TRUE(card->doubleRewardButton->GetGameObject().ActiveSelf());
  // Invoke stands for a press: it runs the handler added in Awake, which feeds the subject
  // subscribed to above.
  card->doubleRewardButton->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  // The same card now gets a reward that cannot be doubled, so the button has to go from shown to
  // hidden.
  card->SetData(ChestRewardViewData("MOSS", ChestRewardType::Skin, "UI/Sprites/Skins/Moss", false, 0));
  EXPECT_FALSE(card->doubleRewardButton->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Kordel::Script::Meta::Chest
