/*
 * Checks reward slots, wheel sectors, sorted lists and the leaderboard on a simulated canvas. A
 * shared fixture builds the canvas and two inactive reward templates, from which slots make views
 * according to the type of the configuration. The cases then set state through the public setters,
 * advance the engine by hand and read back sprites, texts and flags. Time moves only when a case
 * asks for it, so delays and animations can be checked just before and just after they end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/ui/testing/ui_fixture.h"
#include "ui/items/item_views.h"
#include "ui/items/leaderboard.h"
#include "ui/items/reward_item.h"
#include "ui/items/reward_views.h"
#include "ui/ui_types.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component {
namespace {

using namespace platform;
using Item::RewardItem;
using Meta::SkinType;
using Meta::RewardSystem::RewardSourceType;

namespace cfg = Meta::League::Config;
using Item::AmountRewardItem;
using Item::SkinRewardView;

// Derived types never match the view of their base.
struct BonusCurrencyConfig : cfg::CurrencyConfig {};
// The slot makes no view for this type, but a wheel sector must still give it the skin background.
struct LimitedSkinRewardConfig : cfg::SkinRewardConfig {};

std::shared_ptr<cfg::CurrencyConfig> Coins(int amount) {
  auto coins = std::make_shared<cfg::CurrencyConfig>();
  coins->currencyAmount = amount;
  return coins;
}

class ItemsTest : public ui::testing::UITest {
 protected:
  // Runs after the canvas and templates have been built, since member initializers come before the
  // constructor body.
  ItemsTest() { RegisterUiTypes(); }

  Texts::ShadowedText& MakeText(const std::string& name, Transform& parent) {
    auto& go = MakeNode(name, parent, {100, 40}).GetGameObject();
    // The plain text component goes on before its wrapper and sits on the same object, so a case
    // can read the wrapper's effect from it.
    go.AddComponent<ui::Text>();
    return go.AddComponent<Texts::ShadowedText>();
  }

  template <class View>
  View& MakeTemplate(const std::string& name) {
    ui::RectTransform& node = MakeNode(name, canvas, {100, 100});
    // A template is only a source for views, so it stays inactive and is not part of what the
    // slots show.
    node.GetGameObject().SetActive(false);
    auto& view = node.GetGameObject().AddComponent<View>();
    view._collectedMark = MakeNode(name + "Mark", node, {20, 20}).GetGameObject();
    view._canCollectMarks = {MakeNode(name + "Glow", node, {20, 20}).GetGameObject()};
    return view;
  }

  AmountRewardItem& MakeAmountTemplate() {
    auto& view = MakeTemplate<AmountRewardItem>("AmountTemplate");
    view._backgroundImage = MakeImage("AmountBackground", view.GetTransform(), {100, 100});
    // Two distinct names let a case tell from the sprite alone whether the view is drawn as
    // enabled or disabled.
    view._enabledSprite = "UI/Sprites/Panel";
    view._disabledSprite = "UI/Sprites/ButtonDisabled";
    view._currencyAmountText = MakeText("AmountText", view.GetTransform());
    return view;
  }

  SkinRewardView& MakeSkinTemplate() {
    auto& view = MakeTemplate<SkinRewardView>("SkinTemplate");
    view._unlockMark = MakeNode("Unlock", view.GetTransform(), {20, 20}).GetGameObject();
    // The cell gets no background, border or glow, which also exercises the setters' checks for
    // unset widgets.
    auto& cell = MakeNode("SkinCell", view.GetTransform(), {80, 80}).GetGameObject().AddComponent<Item::SkinItemView>();
    cell._iconSkin = MakeImage("SkinIcon", cell.GetTransform(), {60, 60});
    auto& name = MakeNode("SkinName", cell.GetTransform(), {80, 20}).GetGameObject();
    cell._skinName = name.AddComponent<ui::Text>();
    view._skinItemView = cell;
    return view;
  }

  RewardItem& MakeSlot(const std::string& name) {
    ui::RectTransform& node = MakeNode(name, canvas, {200, 200});
    auto& slot = node.GetGameObject().AddComponent<RewardItem>();
    slot._rectTransform = node;
    // Each slot is offered both templates, so the configuration's type alone decides which one is
    // used.
    slot._rewardView = {Ref<Item::Base::RewardViewBase>(amountTemplate), Ref<Item::Base::RewardViewBase>(skinTemplate)};
    return slot;
  }

  // Members are initialized in the order written. The canvas must stay above the templates,
  // because MakeTemplate attaches their nodes to it.
  ui::RectTransform& canvas = MakeCanvas("Canvas");
  AmountRewardItem& amountTemplate = MakeAmountTemplate();
  SkinRewardView& skinTemplate = MakeSkinTemplate();
};

std::shared_ptr<cfg::SkinRewardConfig> SkinReward(const std::string& name, SkinType type) {
  auto skin = std::make_shared<Meta::CharacterSkinAssetData>();
  skin->_nameSkin = name;
  // The icon path follows from the name: "Ninja" gives "Skins/Ninja", which the slot case expects
  // on the cell.
  skin->_skinIcon = "Skins/" + name;
  skin->_skinType = type;
  auto reward = std::make_shared<cfg::SkinRewardConfig>();
  reward->characterSkin = skin;
  return reward;
}

TEST_F(ItemsTest, SlotMakesOneViewPerConfigurationOfExactlyItsTemplatesType) {
  RewardItem& slot = MakeSlot("Slot");
  auto coins = Coins(50);
  auto skin = SkinReward("Ninja", SkinType::Epic);
  BonusCurrencyConfig bonus;
  // Starts before the views are created, so that the warning about the derived configuration is
  // captured.
  LogCapture log(true);

  // The cast gives null both when no view was made and when it is of the wrong kind, so the
  // assertion covers both.
  auto* first = dynamic_cast<AmountRewardItem*>(slot.CreateRewardItem(*coins));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->_currencyAmountText->GetText(), "50");
  auto* second = dynamic_cast<SkinRewardView*>(slot.CreateRewardItem(*skin));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->SkinItemView()->_skinName->GetText(), "Ninja");
  EXPECT_EQ(second->SkinItemView()->_iconSkin->sprite, "Skins/Ninja");
  EXPECT_EQ(second->SkinItemView()->SkinType(), SkinType::Epic);
  EXPECT_EQ(slot.CreateRewardItem(bonus), nullptr) << "a derived configuration does not match its base's view";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no reward view for"));
  // The refused configuration must leave no entry behind: three calls, two views.
  ASSERT_EQ(slot.Items().size(), 2u);
  EXPECT_EQ(&first->GetTransform().Parent()->GetGameObject(), &slot.GetGameObject());

  int completions = 0;
  slot.OnAnimationComplete().Subscribe([&](auto) { ++completions; });
  slot.SetCollected(true, false);
  EXPECT_TRUE(first->_collectedMark->ActiveSelf());
  // A full second passes so that a late completion would be counted as well.
  engine.AdvanceSeconds(1);
  EXPECT_EQ(completions, 0) << "no animation, no completion";
  slot.SetCollected(true, true);
  engine.AdvanceSeconds(1);
  // The slot holds two views and both are collected, yet subscribers must be told once, not twice.
  EXPECT_EQ(completions, 1) << "the first view's completion only";

  slot.ClearItems();
  // Lets one frame pass before the children are counted, so that their removal can finish within
  // it.
  Frame();
  EXPECT_TRUE(slot.Items().empty());
  EXPECT_EQ(slot.GetTransform().ChildCount(), 0);
}

TEST_F(ItemsTest, TypedViewRefusesAConfigurationOfAnotherType) {
  LogCapture log(true);
  // A known value is set first, so the check below can show that the refused configuration did not
  // change the text.
  amountTemplate.SetCurrencyAmount(7);
  auto skin = SkinReward("Ninja", SkinType::Epic);
  // Goes through the base class, whose SetConfig accepts a skin configuration, so the refusal
  // happens at run time.
  static_cast<Item::Base::RewardViewBase&>(amountTemplate).SetConfig(*skin);
  EXPECT_EQ(amountTemplate._currencyAmountText->GetText(), "7");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "refused a reward configuration"));
}

// What the slot's flags do to an amount view's background and a skin view's open look.
TEST_F(ItemsTest, TypedViewsShowClosedCollectableAndCollectedStates) {
  RewardItem& slot = MakeSlot("Slot");
  auto coins = Coins(20);
  auto skin = SkinReward("Ninja", SkinType::Rare);
  auto& amount = dynamic_cast<AmountRewardItem&>(*slot.CreateRewardItem(*coins));
  auto& skinView = dynamic_cast<SkinRewardView&>(*slot.CreateRewardItem(*skin));
  struct Case {
    const char* label;
    std::function<void()> apply;
    const char* background;
    bool open;
    bool unlockMark;
    bool canCollectMark;
  };
  // The cases share one slot and build on each other, so their order matters. The amount
  // background follows the closed flag alone. The skin looks open if the slot is not closed, is
  // collectable or is collected. In "collectable" the slot is closed, so the background is
  // disabled while the skin is open. In "taken back" only the closed flag remains, and the skin
  // closes again.
  const Case cases[] = {
      {"closed", [&] { slot.SetCanCollect(false).SetCollected(false, false).SetClosed(true); }, "UI/Sprites/ButtonDisabled",
       false, false, false},
      {"opened again", [&] { slot.SetClosed(false); }, "UI/Sprites/Panel", true, false, false},
      {"collectable", [&] { slot.SetClosed(true).SetCanCollect(true); }, "UI/Sprites/ButtonDisabled", true, false, true},
      {"collected", [&] { slot.SetCanCollect(false).SetCollected(true, false); }, "UI/Sprites/ButtonDisabled", true,
       true, false},
      {"taken back", [&] { slot.SetCollected(false, false); }, "UI/Sprites/ButtonDisabled", false, false, false},
  };
  for (const Case& c : cases) {
    // Applied to the same two views each time, so a state that is not undone would show up in a
    // later case.
    c.apply();
    EXPECT_EQ(amount._backgroundImage->sprite, c.background) << c.label;
    EXPECT_EQ(skinView.SkinItemView()->IsOpen(), c.open) << c.label;
    EXPECT_EQ(skinView._unlockMark->ActiveSelf(), c.unlockMark) << c.label;
    EXPECT_EQ(skinView._canCollectMarks[0]->ActiveSelf(), c.canCollectMark) << c.label;
  }

  amount.SetCurrencyAmountWithAnimation(20, 40, 0.5f, 0.25f);
  engine.AdvanceSeconds(0.2);
  EXPECT_EQ(amount._currencyAmountText->GetText(), "20") << "counting waits for its delay";
  // Brings the total to 0.8 seconds, past the 0.75 that 0.5 and 0.25 add up to, so the count must
  // have reached its end value.
  engine.AdvanceSeconds(0.6);
  EXPECT_EQ(amount._currencyAmountText->GetText(), "40");
}

TEST_F(ItemsTest, WheelSectorMarksSkinsAndChestsAndAlternatesTheRest) {
  ui::RectTransform& node = MakeNode("Sector", canvas, {200, 200});
  auto& sector = node.GetGameObject().AddComponent<Item::WheelOfFortuneRewardElement>();
  sector._backgroundImage = MakeImage("SectorBackground", node, {200, 200});
  sector._evenSprite = "even";
  sector._oddSprite = "odd";
  sector._bestSprite = "best";
  sector._chestSprite = "chest";
  // This slot knows only amount and skin views, but the background must be right for the other
  // configurations too.
  sector._rewardItem = MakeSlot("SectorSlot");
  auto& clear = MakeNode("Clear", node, {10, 10}).GetGameObject().AddComponent<ui::UIParticleEffect>();
  sector._clearParticle = clear;

  struct Case {
    std::shared_ptr<cfg::RewardConfigBase> config;
    const char* background;
  };
  // Plain rewards take even or odd from their index, not from how many plain ones came before. The
  // ticket at index 5 is the third plain reward and must be odd. The derived skin at index 4
  // counts as a skin, while ConcreteSkinRewardConfig at index 6 does not and gets the even sprite.
  const Case cases[] = {
      {Coins(10), "even"},
      {std::make_shared<cfg::StarConfig>(), "odd"},
      {SkinReward("Ninja", SkinType::Epic), "best"},
      {std::make_shared<cfg::ChestConfig>(), "chest"},
      {std::make_shared<LimitedSkinRewardConfig>(), "best"},
      {std::make_shared<cfg::TicketRewardConfig>(), "odd"},
      {std::make_shared<cfg::ConcreteSkinRewardConfig>(), "even"},
      {Coins(30), "odd"},
  };
  LogCapture log(true);  // the slot has no view for some of these
  // The bound must match the number of cases, and the index is passed on because it decides the
  // alternation.
  for (int i = 0; i < 8; ++i) {
    // The sector is reused, so the reward of the previous round is removed first.
    sector.ClearItems();
    sector.SetReward(*cases[i].config, i);
    EXPECT_EQ(sector._backgroundImage->sprite, cases[i].background) << "sector " << i;
  }
  EXPECT_TRUE(clear.IsPlaying()) << "clearing plays the clear effect";

  int completions = 0;
  sector.OnAnimationComplete().Subscribe([&](auto) { ++completions; });
  // The last round set Coins(30), for which the slot has a template, so there is a view to animate
  // and complete.
  sector.SetCollected();
  EXPECT_TRUE(sector._rewardItem->IsCollected());
  engine.AdvanceSeconds(1);
  EXPECT_EQ(completions, 1);
}

// One row of shop data holding just the values that the sort reads, plus an id to recognize the
// cell by.
struct ShopCell {
  const char* id;
  bool owned;
  SkinType rarity;
  Currencies::CurrencyType currency;
  RewardSourceType source;
};

TEST_F(ItemsTest, ShopSortsOwnedThenRarerThenCashAndKeepsTheOrderOfEquals) {
  ui::RectTransform& content = MakeNode("Content", canvas, {800, 200});
  auto& cellTemplate = MakeNode("Cell", canvas, {100, 100}).GetGameObject().AddComponent<Item::ShopItemView>();
  auto& viewer = MakeNode("Shop", canvas, {800, 200}).GetGameObject().AddComponent<Viewers::ShopViewer>();
  viewer._itemTemplate = cellTemplate;
  viewer._content = content;
  using C = Currencies::CurrencyType;
  // The rows are out of order on purpose. "rare-offer" costs coins but counts as a cash item
  // through its source, so it ties with "rare-cash". "rare-a" and "rare-b" tie as well, and both
  // pairs must keep the order in which they were added.
  const ShopCell cells[] = {
      {"legendary", false, SkinType::Legendary, C::Coin, RewardSourceType::None},
      {"rare-a", false, SkinType::Rare, C::Coin, RewardSourceType::None},
      {"common-owned", true, SkinType::Common, C::Coin, RewardSourceType::None},
      {"rare-offer", false, SkinType::Rare, C::Coin, RewardSourceType::Offer},
      {"rare-b", false, SkinType::Rare, C::Coin, RewardSourceType::None},
      {"rare-cash", false, SkinType::Rare, C::Cash, RewardSourceType::None},
  };
  for (const ShopCell& c : cells)
    viewer.CreateView()->SetId(c.id).SetRarity(c.rarity).SetCurrencyType(c.currency).SetSourceType(c.source).SetOpen(
        c.owned);
  viewer.SortView();
  std::vector<std::string> order;
  for (const auto& cell : viewer.GetViewItems()) order.push_back(cell->Id());
  // Owning beats rarity, so the Common cell leads. The Legendary one follows, then the two cash
  // items among the Rare cells, then the two plain ones.
  EXPECT_EQ(order, (std::vector<std::string>{"common-owned", "legendary", "rare-offer", "rare-cash", "rare-a", "rare-b"}));
  // The objects under the content node must be in the same order as the list, since sorting the
  // list alone would not move them there.
  for (int i = 0; i < content.ChildCount(); ++i)
    EXPECT_EQ(content.GetChild(i).GetGameObject().GetComponent<Item::ShopItemView>()->Id(), order[i]);

  // Indexes refer to the sorted list: 1 is "legendary" and 2 is "rare-offer". The second call must
  // replace the first selection.
  viewer.SetSelectedItem(viewer.GetViewItems()[1].Get());
  viewer.SetSelectedItem(viewer.GetViewItems()[2].Get());
  EXPECT_EQ(viewer.SelectedItem()->Id(), "rare-offer");
}

TEST_F(ItemsTest, SkinListPutsOwnedThenCommonerFirst) {
  auto& cellTemplate = MakeNode("SkinCell", canvas, {100, 100}).GetGameObject().AddComponent<Item::SkinItemView>();
  auto& viewer = MakeNode("Skins", canvas, {800, 200}).GetGameObject().AddComponent<Viewers::SkinViewer>();
  viewer._itemTemplate = cellTemplate;
  struct Row {
    const char* name;
    bool owned;
    SkinType type;
  };
  // Two Rare rows check that equals keep their order, and the owned Legendary one checks that
  // owning comes before type.
  const Row rows[] = {{"epic", false, SkinType::Epic},
                      {"rare", false, SkinType::Rare},
                      {"owned-legendary", true, SkinType::Legendary},
                      {"rare-2", false, SkinType::Rare}};
  // Skin cells have no id, so their addresses are kept in creation order to recognize them after
  // sorting.
  std::vector<Item::SkinItemView*> made;
  for (const Row& r : rows) made.push_back(&viewer.CreateView()->SetSkinType(r.type).SetOpen(r.owned));
  viewer.SortView();
  const auto& items = viewer.GetViewItems();
  // Creation indexes 2, 1, 3, 0 are expected: the owned Legendary, the two Rare ones in their old
  // order, then Epic.
  EXPECT_EQ(items[0].Get(), made[2]);
  EXPECT_EQ(items[1].Get(), made[1]);
  EXPECT_EQ(items[2].Get(), made[3]);
  EXPECT_EQ(items[3].Get(), made[0]);
}

TEST_F(ItemsTest, CollectingInAListMarksTheFirstSlotOfThatValueAfterTheDelayOfGameTime) {
  ui::RectTransform& slotTemplateNode = MakeNode("SlotTemplate", canvas, {100, 100});
  slotTemplateNode.GetGameObject().SetActive(false);
  auto& slotTemplate = slotTemplateNode.GetGameObject().AddComponent<RewardItem>();
  slotTemplate._rectTransform = slotTemplateNode;
  // Coins are the only reward used here, so the amount template is enough.
  slotTemplate._rewardView = {Ref<Item::Base::RewardViewBase>(amountTemplate)};
  auto& viewer = MakeNode("Milestones", canvas, {800, 200})
                     .GetGameObject()
                     .AddComponent<Viewers::RewardItemsViewerUIItemViewer>();
  viewer._itemTemplate = slotTemplate;
  auto coins = Coins(10);
  // The value 10 appears twice to show that one call collects a single slot.
  for (int value : {5, 10, 10}) {
    RewardItem* slot = viewer.CreateView();
    slot->CreateRewardItem(*coins);
    slot->SetValueForCollect(value).SetCanCollect(true);
  }
  // A reference to the viewer's own list, so the checks below see the slots' current state.
  const auto& slots = viewer.GetViewItems();
  viewer.SetCollected(10, 0.5f);
  // With the scale at zero the second that follows adds no game time, so the half-second delay
  // must not run down.
  Time::SetTimeScale(0);
  engine.AdvanceSeconds(1);
  EXPECT_FALSE(slots[1]->IsCollected()) << "the delay is game time";
  Time::SetTimeScale(1);
  // Game time is now 0.45 seconds, just short of the delay of 0.5.
  engine.AdvanceSeconds(0.45);
  EXPECT_FALSE(slots[1]->IsCollected());
  // Game time is now 0.55 seconds, so the delay has passed and the second slot is collected.
  engine.AdvanceSeconds(0.1);
  EXPECT_TRUE(slots[1]->IsCollected());
  EXPECT_FALSE(slots[1]->CanCollect());
  EXPECT_FALSE(slots[0]->IsCollected());
  EXPECT_FALSE(slots[2]->IsCollected());
  // The third slot has the same value and must keep waiting.
  EXPECT_TRUE(slots[2]->CanCollect());
}

TEST_F(ItemsTest, LeaderboardShowsTheTopThreeWithMedalsAndThePlayersPlace) {
  auto makeRow = [&](const std::string& name) {
    ui::RectTransform& node = MakeNode(name, canvas, {400, 60});
    auto& row = node.GetGameObject().AddComponent<Item::GameMemberScore>();
    auto& label = MakeNode(name + "Name", node, {200, 60}).GetGameObject();
    label.AddComponent<ui::Text>();
    row._nameText = label.AddComponent<Texts::TextWrapper>();
    auto& medalNode = MakeNode(name + "Medal", node, {40, 40}).GetGameObject();
    auto& medal = medalNode.AddComponent<Item::PlaceMedalView>();
    medal._medalImage = medalNode.AddComponent<ui::Image>();
    // Medals exist for places 1 to 3 only, so a row in fourth place has no sprite to show.
    medal._medalSpriteProviders = {{1, "medal_gold"}, {2, "medal_silver"}, {3, "medal_bronze"}};
    row._placeMedalView = medal;
    return &row;
  };
  auto& board = MakeNode("Board", canvas, {400, 400}).GetGameObject().AddComponent<Viewers::GameMembersScoreView>();
  auto& title = MakeNode("PlayerPlace", canvas, {200, 60}).GetGameObject();
  title.AddComponent<ui::Text>();
  board._playerPlaceText = title.AddComponent<Texts::ShadowedText>();
  // Only place 4 has a title, which lets the case check both a place without a title and one with
  // it.
  board._placeTextColorProviders = {{4, "4th place", Color(1, 0, 0, 1)}};
  Item::GameMemberScore* rowTemplate = makeRow("Row");
  // Rows made from it have to be activated by the board, which makes the check of the visible rows
  // meaningful.
  rowTemplate->GetGameObject().SetActive(false);
  board._itemTemplate = *rowTemplate;
  // Sorted from high to low these become 50, 40, 30, 20, 10, which is the 50 - 10 * i checked
  // below.
  const int scores[] = {30, 50, 10, 20, 40};
  std::vector<Item::GameMemberScore*> rows;
  for (int i = 0; i < 5; ++i) {
    rows.push_back(board.CreateView());
    rows.back()->SetScore(scores[i]);
    // The first row, with 30 points, is the player's, and its place decides the title.
    rows.back()->SetPlayerIndicator(i == 0);
  }
  board.SortView();
  const auto& sorted = board.GetViewItems();
  for (int i = 0; i < 5; ++i) {
    // The rows after the third stay in the list with their scores but are hidden.
    EXPECT_EQ(sorted[i]->GetGameObject().ActiveSelf(), i < 3) << i;
    EXPECT_EQ(sorted[i]->Score(), 50 - 10 * i);
  }
  EXPECT_EQ(sorted[0]->_placeMedalView->_medalImage->sprite, "medal_gold");
  EXPECT_FALSE(sorted[3]->_placeMedalView->_medalImage->GetGameObject().ActiveSelf()) << "no medal for fourth";
  auto* playerTitle = title.GetComponent<Texts::ShadowedText>();
  EXPECT_EQ(playerTitle->GetText(), "") << "the player (30) is third; no title for 3";

  // 15 falls between 20 and 10, so the player moves from third to fourth, where a title exists.
  rows[0]->SetScore(15);
  // The title is read only after another sort, which works out the places from the new score.
  board.SortView();
  EXPECT_EQ(playerTitle->GetText(), "4th place");
  // The colour is read from the plain text component on the same object, where the entry's colour
  // must arrive.
  EXPECT_EQ(title.GetComponent<ui::Text>()->color, Color(1, 0, 0, 1));
}

TEST_F(ItemsTest, FirstPlaceViewMirrorsTheLeaderAndGivesTheOldOneBack) {
  // These rows are built directly instead of by the board, so SetFirstPlace is checked without any
  // sorting.
  auto makeRow = [&](const std::string& name, int score) {
    ui::RectTransform& node = MakeNode(name, canvas, {400, 60});
    auto& row = node.GetGameObject().AddComponent<Item::GameMemberScore>();
    node.GetGameObject().AddComponent<ui::Text>();
    row._nameText = node.GetGameObject().AddComponent<Texts::TextWrapper>();
    row.SetMemberName(name);
    row.SetScore(score);
    return &row;
  };
  auto& board = MakeNode("Board", canvas, {400, 400}).GetGameObject().AddComponent<Viewers::GameMembersScoreView>();
  Item::GameMemberScore* leader = makeRow("Leader", 0);
  // A separate row that copies whoever is first, while the copied row itself is hidden.
  board._firstPlaceView = *leader;
  Item::GameMemberScore* a = makeRow("Ann", 90);
  Item::GameMemberScore* b = makeRow("Bob", 95);

  board.SetFirstPlace(a);
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  EXPECT_EQ(leader->MemberName(), "Ann");
  EXPECT_EQ(leader->Score(), 90);
  // Changed after Ann became first, so this checks a lasting link and not just the copy made at
  // that moment.
  a->DisableName(true);
  EXPECT_TRUE(leader->IsNameDisabled()) << "follows the leader's name state";

  // Must show Ann's row again, copy Bob and drop the link to Ann, whose disabled name must not
  // stay on the leader view.
  board.SetFirstPlace(b);
  EXPECT_TRUE(a->GetGameObject().ActiveSelf());
  EXPECT_EQ(leader->MemberName(), "Bob");
  EXPECT_FALSE(leader->IsNameDisabled());
  // Ann's name is already disabled. Switching it off and on again makes a real change, which a
  // leftover link would pass to the leader view.
  a->DisableName(false);
  a->DisableName(true);
  EXPECT_FALSE(leader->IsNameDisabled()) << "no longer follows the old leader";
  // Ann's own row still reacts to the change: only the leader view has stopped following it.
  EXPECT_EQ(a->_nameText->fontStyle(), ui::FontStyle::Strikethrough);
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component
