/*
 * Tests the wheel from the bare weighted draw up to whole spins through the real controller and
 * view, over the fixture's account, currencies, ads and panels. The window cases put a reward
 * table on the view, set the tickets where they matter, open the window and then spin or draw.
 * Tables with a single entry of weight 1 make the draw certain, so no case depends on chance.
 * Several cases separate what happens at the draw from what waits until the strip has stopped.
 */
#include "ui/wheel/wheel_of_fortune_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/panels/screen_slot.h"
#include "ui/chest/chest_window.h"
#include "ui/testing/screens_fixture.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::Controller {
namespace {

namespace cfg = Meta::League::Config;
using Meta::testing::MakeAsset;

TEST(WheelDraw, TakesTheFirstEntryWhoseRunningWeightReachesTheDraw) {
  std::vector<cfg::WheelOfFortuneRewardData> table(3);
  table[0].Weight = 1;
  table[1].Weight = 1;
  table[2].Weight = 2;
  // The running weights are 1, 2 and 4. A draw of 3 passes the first two and is reached by the
  // third, which therefore takes both 3 and 4, twice the chance of the others. A draw of 5 lies
  // past the total and finds nothing.
  const std::vector<std::pair<int, std::optional<std::size_t>>> cases = {
      {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, std::nullopt}};
  for (const auto& [r, entry] : cases) EXPECT_EQ(WheelOfFortuneWindowController::PickReward(table, r), entry) << r;
  EXPECT_EQ(WheelOfFortuneWindowController::PickReward({}, 1), std::nullopt);
}

// The shipped wheel over the test account with a table of our own.
class WheelTest : public UI::testing::ScreensTest {
 protected:
  WheelTest() {
    // The slot is static and outlives the fixture, which is why the destructor resets it;
    // otherwise the chest window type would leak into later tests.
    Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::SetPanelType(typeid(ChestWindowController));
    coins = MakeAsset<cfg::CurrencyConfig>("00000000-0000-4000-8000-000000000501", "Coins");
    coins->currencyAmount = 100;
    coins->autoInvoke = false;
    chest = MakeAsset<cfg::ChestConfig>("00000000-0000-4000-8000-000000000502", "Chest");
    BuildScope();
    wheel = panels->LoadPanel<WheelOfFortuneWindowController>();
    Table({{coins, 1}});
  }
  ~WheelTest() override {
    Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::SetPanelType(std::nullopt);
  }

  // Replaces the whole table instead of editing the old one. The tests call it before Open, so the
  // window opens with the new weights.
  void Table(std::vector<std::pair<std::shared_ptr<cfg::RewardConfigBase>, int>> entries) {
    table = std::make_shared<cfg::WheelOfFortuneRewards>();
    for (auto& [reward, weight] : entries)
      table->rewards.push_back({platform::AssetRef<cfg::RewardConfigBase>(reward), weight});
    View().WheelOfFortuneRewards = platform::AssetRef<cfg::WheelOfFortuneRewards>(table);
  }
  View::WheelOfFortuneWindow& View() { return wheel->Panel(); }
  // A missing widget counts as hidden, so a false result alone does not prove that the widget
  // exists.
  bool Shown(const platform::Component* widget) { return widget && widget->GetGameObject().ActiveSelf(); }

  std::shared_ptr<WheelOfFortuneWindowController> wheel;
  std::shared_ptr<cfg::CurrencyConfig> coins;
  std::shared_ptr<cfg::ChestConfig> chest;
  std::shared_ptr<cfg::WheelOfFortuneRewards> table;
};


TEST_F(WheelTest, OpensWithTwentyCellsCentredOnTheMiddleOneAndButtonsByTickets) {
  struct Case {
    int tickets;
    bool roll, ads, timer;
  };
  // Both cases use the same window, so the second also checks reopening: cells left over from the
  // first would raise the count above 20.
  for (const Case c : {Case{0, false, true, true}, Case{1, true, false, false}}) {
    account->Data.Tickets = c.tickets;
    wheel->Open();
    EXPECT_EQ(View().RewardElements().size(), 20u);
    EXPECT_EQ(View()._slot->CurrentPanel(), 10);
    EXPECT_EQ(Shown(View()._rollTheWheelButton.Get()), c.roll) << c.tickets;
    EXPECT_EQ(Shown(View()._spinOnAdsMenuButton.Get()), c.ads) << c.tickets;
    EXPECT_TRUE(Shown(View()._toMainMenuButton.Get()));
    EXPECT_EQ(Shown(View()._challengeTicketsTimerView->_timerText.Get()), c.timer) << c.tickets;
    wheel->Close();
    EXPECT_TRUE(View().RewardElements().empty());
  }
}

TEST_F(WheelTest, ATicketSpinCreditsCoinsAtOnceAndPublishesThemWhenTheStripStopsOnCellZero) {
  account->Data.Tickets = 1;
  std::vector<int> published;
  auto sub = currencies->GetCurrency(Currencies::CurrencyType::Coin).OnCurrencyChanged.Subscribe(
      [&](int amount) { published.push_back(amount); });
  int completions = 0;
  auto done = View().OnSpinComplete.Subscribe([&](auto) { ++completions; });
  wheel->Open();
  // Raises the command directly, skipping the shrink animation that normally comes before it, so
  // the spin starts within this call.
  View()._rollTheWheelButton->OnClick.Execute();
  EXPECT_EQ(account->Tickets(), 0);
  EXPECT_EQ(account->Currency(), 100);
  // The balance is already 100 here, but subscribers hear of it only at the stop; otherwise the
  // counter would give the result away during the run.
  EXPECT_TRUE(published.empty());
  EXPECT_TRUE(View().IsSpin());
  EXPECT_FALSE(Shown(View()._rollTheWheelButton.Get()));
  EXPECT_FALSE(Shown(View()._toMainMenuButton.Get()));
  // Ignored while the strip runs.
  wheel->Refresh();
  EXPECT_FALSE(Shown(View()._toMainMenuButton.Get()));

  Frames(7);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(View().IsSpin());
  EXPECT_EQ(View()._slot->CurrentPanel(), 0);
  EXPECT_EQ(published.size(), 1u);
  // The only ticket is spent, so the ad button takes the place of the ticket button.
  EXPECT_TRUE(Shown(View()._spinOnAdsMenuButton.Get()));
  EXPECT_TRUE(Shown(View()._toMainMenuButton.Get()));
}

TEST_F(WheelTest, TheRunEndsOnCellZeroFromTheMiddleCell) {
  const float w = 260, total = 20 * w;
  // The content position that centres cell 10: ten cells of 260 plus half a cell, so -2730.
  const float x0 = -(10 * w + 0.5f * w);
  const float target = View::WheelOfFortuneWindow::SpinTarget(x0, total, 3);
  EXPECT_FLOAT_EQ(target, -(total - x0) - 3 * total - 0.5f * total);
  // Centre of cell 0 under that content position, modulo the strip.
  const float centre = std::fmod(target + 0.5f * w, total);
  // The target is -26130, and adding half a cell gives -26000, exactly five strips of 5200. These
  // whole numbers are exact in float, which matters: an error towards zero would make fmod return
  // nearly -5200 instead of 0.
  EXPECT_NEAR(centre, 0, 0.01);
}

TEST_F(WheelTest, AChestOpensItsWindowOnlyOnceTheStripHasSettled) {
  Table({{chest, 1}});
  account->Data.Tickets = 1;
  wheel->Open();
  wheel->SpinOnTicket();
  auto chestWindow = panels->LoadPanel<ChestWindowController>();
  // The chest is drawn and the ticket is gone, but the reward is still held back.
  EXPECT_TRUE(wheel->IsAwaitApply());
  EXPECT_FALSE(chestWindow->IsOpened());
  Frames(7);
  EXPECT_TRUE(chestWindow->IsOpened());
  EXPECT_EQ(chestWindow->WhereGetting(), "FortuneWheel");
}

TEST_F(WheelTest, OwnedSkinsAndEmotionsAreDrawnAsTheirReplacements) {
  auto consolation = MakeAsset<cfg::CurrencyConfig>("00000000-0000-4000-8000-000000000503", "Consolation");
  auto ninja = MakeAsset<cfg::SkinRewardConfig>("00000000-0000-4000-8000-000000000504", "NinjaReward");
  ninja->characterSkin = platform::AssetRef<Meta::CharacterSkinAssetData>(skinsConfig->_skins[0].Shared());
  ninja->onSkinCollected = platform::AssetRef<cfg::CurrencyConfig>(consolation);
  auto emotion = MakeAsset<cfg::EmotionRewardConfig>("00000000-0000-4000-8000-000000000505", "WaveReward");
  emotion->emotionConfig = platform::AssetRef<Core::Emotions::EmotionDataConfig>(wave);
  emotion->onEmotionCollected = platform::AssetRef<cfg::CurrencyConfig>(consolation);
  // The emotion goes first because it starts out not owned and is expected as itself. It is then
  // opened on the account and the same draw must give the consolation. The skin is expected as the
  // consolation from its first draw.
  for (const std::shared_ptr<cfg::RewardConfigBase>& reward : std::vector<std::shared_ptr<cfg::RewardConfigBase>>{emotion, ninja}) {
    Table({{reward, 1}});
    wheel->Open();
    // The cast is needed because the two branches point to different config types, which share
    // only their base.
    const cfg::RewardConfigBase* expected = reward == emotion ? static_cast<const cfg::RewardConfigBase*>(emotion.get()) : consolation.get();
    EXPECT_EQ(wheel->GetRewardItem(), expected);
    account->OpenEmotion(wave->Guid(), "Test", "Wave");
    EXPECT_EQ(wheel->GetRewardItem(), consolation.get());
    wheel->Close();
  }
}

TEST_F(WheelTest, ATableWithoutWeightHidesBothSpinButtonsAndSpendsNothing) {
  // The table has an entry, but its weight of 0 makes the total 0, so there is nothing to draw.
  Table({{coins, 0}});
  account->Data.Tickets = 1;
  wheel->Open();
  EXPECT_FALSE(Shown(View()._rollTheWheelButton.Get()));
  EXPECT_FALSE(Shown(View()._spinOnAdsMenuButton.Get()));
  // Called directly, since hidden buttons alone would not show that the controller itself refuses
  // the spin.
  wheel->SpinOnTicket();
  EXPECT_EQ(account->Tickets(), 1);
  EXPECT_FALSE(View().IsSpin());
}

TEST_F(WheelTest, AFailedAdLeavesNoPendingRewardSoOneAdGrantsOnce) {
  account->Data.Tickets = 0;
  wheel->Open();
  wheel->HandleAdsSpin();
  ads.rewarded.Fail();
  wheel->HandleAdsSpin();
  ads.rewarded.Reward();
  // A reward left over from the failed attempt would make this 200.
  EXPECT_EQ(account->Currency(), 100);
  EXPECT_EQ(ads.rewarded.shows, (std::vector<std::string>{"WheelOfFortune manual=0", "WheelOfFortune manual=0"}));
  // A reward after the close of the attempt grants nothing more.
  ads.rewarded.reward.Execute();
  EXPECT_EQ(account->Currency(), 100);
}

TEST_F(WheelTest, ClosingMidSpinStillGivesTheChestAlreadyPaidFor) {
  Table({{chest, 1}});
  account->Data.Tickets = 1;
  wheel->Open();
  wheel->SpinOnTicket();
  wheel->Close();
  // No frames have passed, so the chest can only have been opened by Close itself.
  EXPECT_TRUE(panels->LoadPanel<ChestWindowController>()->IsOpened());
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
