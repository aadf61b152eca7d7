/*
 * Checks the league window through its real controller: building the ladder, collecting
 * milestones, placing the strip and locking the close button. The fixture builds a small ladder,
 * loads the panel and generates its rows, and the tests then set points on the account and open
 * the window. Opening is what collects, so the account is read right after it. Tests that open
 * more than once rely on collected milestones staying recorded, or clear that record themselves.
 */
#include "ui/league/league_reward_window.h"

#include <gtest/gtest.h>

#include "foundation/panels/screen_slot.h"
#include "ui/chest/chest_window.h"
#include "ui/testing/screens_fixture.h"

namespace Kordel::Script::UI::Controller {
namespace {

namespace cfg = Meta::League::Config;
using Meta::testing::MakeAsset;

// The shipped window over a ladder of two leagues: Wood (opens at 0) with milestones at 5
// (100 coins) and 10 (the Ninja skin, owned: 250 coins instead), Bronze (opens at 20) with two
// chests at 25 and 30. Icons are 200 wide, slots 180.
class LeagueWindowTest : public UI::testing::ScreensTest {
 protected:
  LeagueWindowTest() {
    // The slot is static and outlives the test, so the destructor empties it again.
    Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::SetPanelType(typeid(ChestWindowController));
    coins = MakeAsset<cfg::CurrencyConfig>("00000000-0000-4000-8000-000000000601", "Coins");
    coins->currencyAmount = 100;
    consolation = MakeAsset<cfg::CurrencyConfig>("00000000-0000-4000-8000-000000000602", "Consolation");
    consolation->currencyAmount = 250;
    ninja = MakeAsset<cfg::SkinRewardConfig>("00000000-0000-4000-8000-000000000603", "NinjaReward");
    ninja->characterSkin = platform::AssetRef<Meta::CharacterSkinAssetData>(skinsConfig->_skins[0].Shared());
    // Granted in place of the skin when the player owns it already, which is what the 350 coins
    // below rest on.
    ninja->onSkinCollected = platform::AssetRef<cfg::CurrencyConfig>(consolation);
    chest = MakeAsset<cfg::ChestConfig>("00000000-0000-4000-8000-000000000604", "Chest");
    auto wood = MakeAsset<cfg::LeagueData>("00000000-0000-4000-8000-000000000605", "Wood");
    wood->LeagueName = "Wood";
    auto bronze = MakeAsset<cfg::LeagueData>("00000000-0000-4000-8000-000000000606", "Bronze");
    bronze->LeagueName = "Bronze";
    bronze->LeaguePoint = 20;
    ladder = std::make_shared<cfg::LeagueRewardsConfig>();
    auto reward = [](auto& config) { return std::vector{platform::AssetRef<cfg::RewardConfigBase>(config)}; };
    // Wood sets no LeaguePoint of its own, and both Bronze milestones share one chest asset.
    ladder->rewardsOnLeague = {
        {platform::AssetRef<cfg::LeagueData>(wood), {{5, reward(coins)}, {10, reward(ninja)}}},
        {platform::AssetRef<cfg::LeagueData>(bronze), {{25, reward(chest)}, {30, reward(chest)}}}};
    BuildScope();
    league = panels->LoadPanel<LeagueRewardWindowController>();
    // The config has to be in place before the rows are generated. The window holds a plain
    // pointer, and the ladder member keeps the config alive.
    league->SetLeagueRewardsConfig(ladder.get());
    league->GenerateRewardItems();
  }
  ~LeagueWindowTest() override {
    Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::SetPanelType(std::nullopt);
  }

  View::LeagueRewardWindow& View() { return league->Panel(); }
  // The indices follow the config: Slot(0, 0) is the milestone at 5 and Slot(1, 0) the one at 25.
  // Nothing is checked, so both must exist.
  View::Component::Item::RewardItem& Slot(std::size_t row, std::size_t slot) {
    return *View().leagueViewer->GetViewItems()[row]->RewardItemsViewer()->GetViewItems()[slot];
  }
  float ContentX() { return View().scrollRect->content->AnchoredPosition().x; }
  bool CloseShown() { return View().closeButton->GetGameObject().ActiveSelf(); }

  std::shared_ptr<LeagueRewardWindowController> league;
  std::shared_ptr<cfg::CurrencyConfig> coins, consolation;
  std::shared_ptr<cfg::SkinRewardConfig> ninja;
  std::shared_ptr<cfg::ChestConfig> chest;
  std::shared_ptr<cfg::LeagueRewardsConfig> ladder;
};

TEST_F(LeagueWindowTest, BuildsOneRowPerLeagueWithASlotPerMilestoneOnce) {
  // The fixture has already generated the rows, so this second call must add none.
  league->GenerateRewardItems();
  ASSERT_EQ(View().leagueViewer->GetViewItems().size(), 2u);
  EXPECT_EQ(View().leagueViewer->GetViewItems()[0]->RewardItemsViewer()->GetViewItems().size(), 2u);
  EXPECT_FALSE(View().leagueViewer->GetViewItems()[0]->_leagueLine->ActiveSelf());
  EXPECT_TRUE(View().leagueViewer->GetViewItems()[1]->_leagueLine->ActiveSelf());
}

TEST_F(LeagueWindowTest, AMilestoneIsCollectedAtItsValueWrittenFirstAndNotBelowIt) {
  struct Case {
    int points;
    int coins;
    bool collected;
  };
  // One point below the milestone and exactly on it: 4 gives nothing, 5 gives the 100 coins.
  for (const Case c : {Case{4, 0, false}, Case{5, 100, true}}) {
    // Coins and record are reset, so that the passes do not build on each other.
    account->LeagueRewardsForPointCollected().clear();
    account->Data.Currency = 0;
    account->Data.LeaguePoint = c.points;
    bool writtenBeforeGrant = false;
    // Looks at the record at the moment the coins change, which shows the order of the two writes.
    // With 4 points no coins arrive and the flag stays false.
    auto sub = currencies->GetCurrency(Currencies::CurrencyType::Coin).OnCurrencyChanged.Subscribe(
        [&](int) { writtenBeforeGrant = account->CheckCollectedRewardCollected(5); });
    league->Open();
    EXPECT_EQ(account->Currency(), c.coins) << c.points;
    EXPECT_EQ(account->CheckCollectedRewardCollected(5), c.collected) << c.points;
    EXPECT_EQ(writtenBeforeGrant, c.collected) << c.points;
    EXPECT_EQ(league->NeedCollectRewardAnimation(), c.collected) << c.points;
    league->Close();
  }
}

TEST_F(LeagueWindowTest, AnOwnedSkinGivesItsConsolationAndASecondOpeningCollectsNothing) {
  account->Data.LeaguePoint = 10;
  league->Open();
  // 100 from the milestone at 5 plus 250 in place of the owned skin at 10.
  EXPECT_EQ(account->Currency(), 350);
  EXPECT_TRUE(league->NeedCollectRewardAnimation());
  // Gives the fill time to finish growing, so the width taken next is the final one.
  Frames(3);
  const float fill = View().FillWidth();
  league->Close();

  league->Open();
  EXPECT_EQ(account->Currency(), 350);
  EXPECT_FALSE(league->NeedCollectRewardAnimation());
  // The second opening sets the width directly from the walk. It must equal the animated end: 90 +
  // (470 - 90) plus the part towards the next milestone.
  EXPECT_FLOAT_EQ(View().FillWidth(), fill);
  // With nothing new there is no animation, and so no lock.
  EXPECT_TRUE(CloseShown());
}

TEST_F(LeagueWindowTest, TheStripStartsAtTheFirstNewMilestoneOrElseAtTheLastReached) {
  account->Data.LeaguePoint = 10;
  // Wood's icon counts in the fill but not in the way to the first new slot: first = 90 (half
  // of slot 5), last = 200 + 90 + 90 + 90.
  league->Open();
  EXPECT_FLOAT_EQ(View().sizeForFirstCanCollect, 90);
  EXPECT_FLOAT_EQ(View().sizeForLastCollect, 470);
  EXPECT_FLOAT_EQ(ContentX(), 200 - 90);
  league->Close();
  league->Open();
  // Nothing is new this time, so the strip goes to the last reached slot and x is -270.
  EXPECT_FLOAT_EQ(ContentX(), 200 - 470);
  EXPECT_TRUE(Slot(0, 0).IsCollected());
  // Bronze starts paying at 25, above the 10 points set here.
  EXPECT_FALSE(Slot(1, 0).IsCollected());
}

TEST_F(LeagueWindowTest, BothChestsOfOnePassAreGrantedAtOnceEvenWhenTheWindowClosesEarly) {
  account->Data.LeaguePoint = 30;
  league->Open();
  auto chests = panels->LoadPanel<ChestWindowController>();
  EXPECT_TRUE(chests->IsOpened());
  // The milestones at 25 and 30 are granted in the same walk and must add up in one chest window.
  EXPECT_EQ(chests->CountChest(), 2);
  EXPECT_EQ(chests->WhereGetting(), "League");
  // Closed without advancing a frame, so the records below cannot depend on the animation.
  league->Close();
  EXPECT_TRUE(account->CheckCollectedRewardCollected(25));
  EXPECT_TRUE(account->CheckCollectedRewardCollected(30));
}

TEST_F(LeagueWindowTest, TheCloseButtonHidesWhileTheParticlesFlyAndComesBackEvenWithoutThem) {
  // With a count of 0 no particle arrives, which leaves the timeout as the way to get the button
  // back.
  for (int count : {12, 0}) {
    account->LeagueRewardsForPointCollected().clear();
    account->Data.LeaguePoint = 5;
    View().particle->count = count;
    league->Open();
    EXPECT_FALSE(CloseShown()) << count;
    // The timeout is set to the emitter's duration; the extra 0.2 carries the test past it.
    Frames(View().EmitterDuration() + 0.2);
    EXPECT_TRUE(CloseShown()) << count;
    league->Close();
  }
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
