/*
 * Drives reward configurations through two paths, directly by GetReward and Apply and through
 * RewardController, and compares the result with tables of expected holdings and analytics lines.
 * Make builds a configuration from a short name, Holdings flattens the account into one string,
 * and RunRows joins them on a new account for each row. The remaining tests cover queued coins,
 * amounts of zero and below, unregistered types, persistence and the swap of owned rewards for
 * consolations.
 */
#include <gtest/gtest.h>

#include "meta/rewards/reward_controller.h"
#include "meta/rewards/rewards.h"
#include "meta/testing/meta_test_fixture.h"

namespace Kordel::Script::Meta {
namespace {

using namespace League::Config;
using RewardSystem::RewardSourceType;
using testing::MakeAsset;

class RewardTest : public testing::MetaTest {
 protected:
  RewardTest() {
    MakeSkinManager();
    // Set-up may report events of its own; clearing here lets a test without RunRows compare the
    // full list of lines.
    analytics.lines.clear();
    coins50 = MakeAsset<CurrencyConfig>("00000000-0000-4000-8000-0000000000a1", "Coins50");
    coins50->currencyAmount = 50;
    map = MakeAsset<MapViewDataConfig>("00000000-0000-4000-8000-0000000000a2", "Beach");
    map->_mapName = "Beach";
  }

  // Each reward kind, built from a short description.
  std::shared_ptr<RewardConfigBase> Make(const std::string& kind) {
    const std::string guid = "00000000-0000-4000-8000-0000000000b0";
    // Returns the fixture's own asset, not a new one, because the skin and emotion kinds use the
    // same object as their consolation and tests compare it by pointer.
    if (kind == "coins") return coins50;
    if (kind == "coins-queued") {
      auto queued = MakeAsset<CurrencyConfig>(guid, kind);
      queued->currencyAmount = 30;
      // With autoInvoke off the coins are added but the change event waits for SendQueueInvoke;
      // see QueuedCoinsAreCountedAtOnceAndPublishedLater.
      queued->autoInvoke = false;
      return queued;
    }
    if (kind == "stars") {
      auto stars = MakeAsset<StarConfig>(guid, kind);
      stars->starAmount = 3;
      return stars;
    }
    if (kind == "tickets") {
      auto tickets = MakeAsset<TicketRewardConfig>(guid, kind);
      tickets->ticketCount = 2;
      return tickets;
    }
    if (kind == "map") {
      auto unlock = MakeAsset<MapRewardConfig>(guid, kind);
      unlock->mapViewDataConfig = platform::AssetRef<MapViewDataConfig>(map);
      return unlock;
    }
    if (kind == "no-ads") {
      auto noAds = MakeAsset<NoAdsRewardConfig>(guid, kind);
      noAds->adsStatus = Data::AdsStatus::NoAdsPlus;
      return noAds;
    }
    if (kind == "chest") return MakeAsset<ChestConfig>(guid, kind);
    if (kind == "skin" || kind == "skin-owned") {
      auto skin = MakeAsset<SkinRewardConfig>(guid, kind);
      // Index 0 is Ninja, which a new account already owns, and index 1 is Pirate, which it does
      // not. The "-owned" kind therefore needs no unlock step for skins.
      skin->characterSkin = skinsConfig->_skins[kind == "skin" ? 1 : 0];
      skin->onSkinCollected = platform::AssetRef<CurrencyConfig>(coins50);
      return skin;
    }
    if (kind == "concrete-skin" || kind == "concrete-skin-owned") {
      auto skin = MakeAsset<ConcreteSkinRewardConfig>(guid, kind);
      // Index 2 is Robot, so a concrete skin leaves a different id in the holdings (03) than a
      // plain one (02). No consolation is set on this type.
      skin->characterSkin = skinsConfig->_skins[kind == "concrete-skin" ? 2 : 0];
      return skin;
    }
    if (kind == "emotion" || kind == "emotion-owned") {
      // Unlike the default skin, Spin has to be unlocked first, so merely making this kind changes
      // the account. That is why the expected holdings list e2 even where the reward itself grants
      // nothing.
      if (kind == "emotion-owned") account->OpenEmotion(SpinId, "Shop", "Spin");
      auto emotion = MakeAsset<EmotionRewardConfig>(guid, kind);
      emotion->emotionConfig = platform::AssetRef<Core::Emotions::EmotionDataConfig>(kind == "emotion" ? wave : spin);
      emotion->onEmotionCollected = platform::AssetRef<CurrencyConfig>(coins50);
      return emotion;
    }
    if (kind == "concrete-emotion" || kind == "concrete-emotion-owned") {
      if (kind == "concrete-emotion-owned") account->OpenEmotion(SpinId, "Shop", "Spin");
      auto emotion = MakeAsset<ConcreteEmotionRewardConfig>(guid, kind);
      emotion->emotionConfig =
          platform::AssetRef<Core::Emotions::EmotionDataConfig>(kind == "concrete-emotion" ? wave : spin);
      return emotion;
    }
    // Records a failure without returning, since the fatal gtest macros need a function that
    // returns void.
    ADD_FAILURE() << "no reward kind " << kind;
    return nullptr;
  }

  // What the account holds, as one line: coins, stars, tickets, owned skins and emotions, map, ads.
  std::string Holdings() {
    std::string skinsOwned, emotionsOwned;
    // A GUID has 36 characters, so substr(34) keeps the last two: an id ending in "01" becomes
    // "01,". The comma follows every entry, the last one too, and the expected strings must carry
    // it.
    for (const auto& skin : account->OpenedCharacterSkins()) skinsOwned += skin.SkinId.substr(34) + ",";
    for (const auto& emotion : account->OpenedEmotion()) emotionsOwned += emotion.substr(34) + ",";
    return "coins " + std::to_string(account->Currency()) + " stars " + std::to_string(account->StarCurrency()) +
           " tickets " + std::to_string(account->Tickets()) + " skins " + skinsOwned + " emotions " + emotionsOwned +
           " map " + (account->GetAscendoLocationData("Beach").IsUnlocked ? "open" : "locked") + " ads " +
           std::to_string(static_cast<int>(account->AdsStatus()));
  }

  // One row of a grant table: the reward kind, what the account holds afterwards, the reports.
  struct Row {
    std::string kind;
    std::string holdings;
    std::vector<std::string> reports;
  };
  // Each row on a new account; `grant` applies the row's configuration.
  template <std::size_t N, typename Grant>
  void RunRows(const Row (&rows)[N], Grant grant) {
    for (const Row& row : rows) {
      // Adds the row's kind to each failure message inside the loop, as all rows share the same
      // two comparisons.
      SCOPED_TRACE(row.kind);
      NewAccount();
      auto config = Make(row.kind);
      // Runs after NewAccount and Make, so the skin manager is built with the row's account and
      // any unlock Make has done already in place.
      MakeSkinManager();
      // Must follow Make and MakeSkinManager: the owned emotion kinds unlock Spin through the
      // account, and a line from that would otherwise count as the reward's report.
      analytics.lines.clear();
      panels.chest->calls.clear();
      // The configuration stays alive in this scope while grant runs, which the reward needs
      // because it only refers to it.
      grant(row, *config);
      EXPECT_EQ(Holdings(), row.holdings);
      EXPECT_EQ(analytics.lines, row.reports);
    }
  }

  std::shared_ptr<CurrencyConfig> coins50;
  std::shared_ptr<MapViewDataConfig> map;
};

// Holdings of a new account after its first start: Ninja owned (the default), one ticket, the
// default emotion.
const std::string kStart = "coins 0 stars 0 tickets 1 skins 01, emotions d7,";

// Must match the format of Holdings character for character, spaces and commas included.
// Expect("50", "0", "1", "01,", "d7,", "locked", "0") gives "coins 50 stars 0 tickets 1 skins 01,
// emotions d7, map locked ads 0".
std::string Expect(const std::string& coins, const std::string& stars, const std::string& tickets,
                   const std::string& skinsOwned, const std::string& emotions, const std::string& mapState,
                   const std::string& ads) {
  return "coins " + coins + " stars " + stars + " tickets " + tickets + " skins " + skinsOwned + " emotions " +
         emotions + " map " + mapState + " ads " + ads;
}

// The direct path: the reward does not look for a consolation, so an owned skin or emotion gives
// no coins here, while the bundle test below expects 50 for the same kinds.
TEST_F(RewardTest, EachRewardAppliesItsAccountOperationThenReportsIt) {
  // Tickets start at 1, so a grant of 2 ends at 3. Map and no-ads change the account but expect an
  // empty report list.
  const Row rows[] = {
      {"coins", Expect("50", "0", "1", "01,", "d7,", "locked", "0"),
       {"currency Coins add 50 leagueReward Meta CurrencyReward", "collected Currency 50 League"}},
      {"coins-queued", Expect("30", "0", "1", "01,", "d7,", "locked", "0"),
       {"currency Coins add 30 leagueReward Meta CurrencyReward", "collected Currency 30 League"}},
      {"stars", Expect("0", "3", "1", "01,", "d7,", "locked", "0"),
       {"currency Stars add 3 leagueReward Meta StarReward", "collected Star 3 League"}},
      // The source name goes to the account, not the where-getting text.
      {"tickets", Expect("0", "0", "3", "01,", "d7,", "locked", "0"),
       {"add_ticket League 2", "collected Ticket 2 League"}},
      {"map", Expect("0", "0", "1", "01,", "d7,", "open", "0"), {}},
      {"no-ads", Expect("0", "0", "1", "01,", "d7,", "locked", "2"), {}},
      {"chest", kStart + " map locked ads 0", {"collected Chest Chest League"}},
      {"skin", Expect("0", "0", "1", "01,02,", "d7,", "locked", "0"),
       {"open_skin Pirate leagueReward", "collected Skin Pirate League"}},
      // Owned: no second unlock, the report still goes out (the windows swap it beforehand).
      {"skin-owned", Expect("0", "0", "1", "01,", "d7,", "locked", "0"), {"collected Skin Ninja League"}},
      {"emotion", Expect("0", "0", "1", "01,", "d7,e1,", "locked", "0"),
       {"open_emotion Wave League", "collected Emotion Wave League"}},
      {"emotion-owned", Expect("0", "0", "1", "01,", "d7,e2,", "locked", "0"), {"collected Emotion Spin League"}},
  };
  RunRows(rows, [&](const Row& row, RewardConfigBase& config) {
    auto reward = config.GetReward(RewardSourceType::League, provider);
    EXPECT_EQ(reward->AwaitApply(), row.kind == "chest");
    reward->Apply("leagueReward");
    if (row.kind == "chest") {
      // Order matters in this comparison: the source is set and both ad kinds are turned off
      // before the window opens. The extra parentheses keep the commas of the list from splitting
      // the macro's arguments.
      EXPECT_EQ(panels.chest->calls, (std::vector<std::string>{"source League", "banner off", "interstitial off", "open"}));
    }
  });
}

TEST_F(RewardTest, QueuedCoinsAreCountedAtOnceAndPublishedLater) {
  int published = 0;
  auto& coins = currencies->GetCurrency(Currencies::CurrencyType::Coin);
  auto subscription = coins.OnCurrencyChanged.Subscribe([&](int) { ++published; });
  // The configuration is a temporary that lives until the end of this statement, so the reward's
  // reference to it holds through Apply.
  Make("coins-queued")->GetReward(RewardSourceType::FortuneWheel, provider)->Apply("FortuneWheel");
  EXPECT_EQ(coins.Amount(), 30);
  EXPECT_EQ(account->Currency(), 30);
  // The balance is already 30 in both the currency and the account, yet no subscriber has heard of
  // it.
  EXPECT_EQ(published, 0);
  coins.SendQueueInvoke();
  EXPECT_EQ(published, 1);
}

// An amount of 0 leaves no currency line but is still reported as collected. Taking 5 tickets from
// the 1 at the start stops at 0 instead of reaching -4.
TEST_F(RewardTest, EmptyAndNegativeAmountsChangeNothingBelowZero) {
  auto none = MakeAsset<CurrencyConfig>("00000000-0000-4000-8000-0000000000b1", "None");
  none->GetReward(RewardSourceType::League, provider)->Apply("leagueReward");
  EXPECT_EQ(analytics.lines, (std::vector<std::string>{"collected Currency 0 League"}));
  auto takeTickets = MakeAsset<TicketRewardConfig>("00000000-0000-4000-8000-0000000000b2", "Minus");
  takeTickets->ticketCount = -5;
  takeTickets->GetReward(RewardSourceType::League, provider)->Apply("leagueReward");
  EXPECT_EQ(account->Tickets(), 0);
}

// The controller path: it checks ownership first and grants the consolation in place of an owned
// skin or emotion. The report then names the currency, with no line for the skin or emotion.
TEST_F(RewardTest, BundleGrantGivesEveryKindOnceWithConsolationsForWhatIsOwned) {
  const Row rows[] = {
      {"coins", Expect("50", "0", "1", "01,", "d7,", "locked", "0"),
       {"currency Coins add 50 InAppPurchase Meta CurrencyReward", "collected Currency 50 InAppPurchase"}},
      {"stars", Expect("0", "3", "1", "01,", "d7,", "locked", "0"),
       {"currency Stars add 3 InAppPurchase Meta StarReward", "collected Star 3 InAppPurchase"}},
      {"tickets", Expect("0", "0", "3", "01,", "d7,", "locked", "0"),
       {"add_ticket InAppPurchase 2", "collected Ticket 2 InAppPurchase"}},
      {"map", Expect("0", "0", "1", "01,", "d7,", "open", "0"), {}},
      {"no-ads", Expect("0", "0", "1", "01,", "d7,", "locked", "2"), {}},
      {"chest", kStart + " map locked ads 0", {"collected Chest Chest InAppPurchase"}},
      {"skin", Expect("0", "0", "1", "01,02,", "d7,", "locked", "0"),
       {"open_skin Pirate InAppPurchase", "collected Skin Pirate InAppPurchase"}},
      {"skin-owned", Expect("50", "0", "1", "01,", "d7,", "locked", "0"),
       {"currency Coins add 50 InAppPurchase Meta CurrencyReward", "collected Currency 50 InAppPurchase"}},
      {"concrete-skin", Expect("0", "0", "1", "01,03,", "d7,", "locked", "0"),
       {"open_skin Robot InAppPurchase", "collected Skin Robot InAppPurchase"}},
      // No consolation configured: nothing granted, nothing reported.
      {"concrete-skin-owned", kStart + " map locked ads 0", {}},
      {"emotion", Expect("0", "0", "1", "01,", "d7,e1,", "locked", "0"),
       {"open_emotion Wave InAppPurchase", "collected Emotion Wave InAppPurchase"}},
      {"emotion-owned", Expect("50", "0", "1", "01,", "d7,e2,", "locked", "0"),
       {"currency Coins add 50 InAppPurchase Meta CurrencyReward", "collected Currency 50 InAppPurchase"}},
      {"concrete-emotion", Expect("0", "0", "1", "01,", "d7,e1,", "locked", "0"),
       {"open_emotion Wave InAppPurchase", "collected Emotion Wave InAppPurchase"}},
      {"concrete-emotion-owned", Expect("0", "0", "1", "01,", "d7,e2,", "locked", "0"), {}},
  };
  RunRows(rows, [&](const Row& row, RewardConfigBase& config) {
    // Built anew for each row, because RunRows has just replaced the account and the skin manager.
    Reward::RewardController controller(Reward::MakeRewardRegistry(provider), provider);
    // The text passed here appears in no expected line; the reports carry InAppPurchase as both
    // source and place.
    const bool granted = controller.ApplyReward(&config, "ignored");
    // Map and no-ads are named apart because they count as granted without a report. That leaves
    // the two owned concrete kinds as the ones expected to return false.
    EXPECT_EQ(granted, !row.reports.empty() || row.kind == "map" || row.kind == "no-ads");
  });
  EXPECT_FALSE(log.Contains("No ApplyRewardController"));
}

// The base class is itself a valid asset, but the registry has no entry for it, only for the types
// derived from it.
TEST_F(RewardTest, AnUnknownConfigurationTypeIsLoggedAndGrantsNothing) {
  auto base = MakeAsset<SkinRewardConfigBase>("00000000-0000-4000-8000-0000000000b3", "Base");
  base->characterSkin = skinsConfig->_skins[1];
  Reward::RewardController controller(Reward::MakeRewardRegistry(provider), provider);
  // One content that cannot be granted makes the whole result false, although the coins after it
  // are still given.
  EXPECT_FALSE(controller.ApplyRewards({base.get(), coins50.get()}, "offer"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No ApplyRewardController for reward type "));
  EXPECT_EQ(account->Currency(), 50);  // the next content still comes
  EXPECT_FALSE(skins->CheckUnlockSkin(PirateId));
}

// Covers the four kinds of unlock a purchase can hold. Each must be in the save by the time
// ApplyRewards returns, as nothing later in the test asks for one.
TEST_F(RewardTest, APurchaseSurvivesAKillRightAfterTheGrant) {
  Reward::RewardController controller(Reward::MakeRewardRegistry(provider), provider);
  auto noAds = Make("no-ads");
  auto unlock = Make("map");
  auto skin = Make("skin");
  auto emotion = Make("emotion");
  EXPECT_TRUE(controller.ApplyRewards({noAds.get(), unlock.get(), skin.get(), emotion.get()}, "offer"));
  // No pause, no focus change: the process dies and the next one reads the save folder.
  LoadAccount();
  // Coins stay at 0 because neither the skin nor the emotion was owned, so no consolation was due.
  EXPECT_EQ(Holdings(), Expect("0", "0", "1", "01,02,", "d7,e1,", "open", "2"));
}

// The result is compared by pointer: a reward not owned, or owned without a consolation, comes
// back as the same object, and the others become coins50.
TEST_F(RewardTest, OwnedDrawsTurnIntoConsolationsBeforeTheyAreShown) {
  auto skin = Make("skin");
  auto owned = Make("skin-owned");
  auto concrete = Make("concrete-skin-owned");
  // Making this kind unlocks Spin on the account, which is what the check below relies on.
  auto emotionOwned = Make("emotion-owned");
  EXPECT_EQ(Reward::ReplaceOwnedReward(skin.get(), *skins, *account), skin.get());
  EXPECT_EQ(Reward::ReplaceOwnedReward(owned.get(), *skins, *account), coins50.get());
  EXPECT_EQ(Reward::ReplaceOwnedReward(concrete.get(), *skins, *account), concrete.get());
  EXPECT_EQ(Reward::ReplaceOwnedReward(emotionOwned.get(), *skins, *account), coins50.get());
  EXPECT_EQ(skins->CheckCollectedSkin(nullptr), nullptr);
  // The skin manager handles skins alone: null and an emotion pass through unchanged, even when
  // the emotion is owned.
  EXPECT_EQ(skins->CheckCollectedSkin(emotionOwned.get()), emotionOwned.get());
}

TEST(RewardSourceTypeTest, MemberNamesAreTheSourceTexts) {
  EXPECT_EQ(RewardSystem::ToString(RewardSourceType::CollectibleItem), "CollectibleItem");
  EXPECT_EQ(RewardSystem::ToString(RewardSourceType::Interstitial), "Interstitial");
  // A value with no member name falls back to its number as text.
  EXPECT_EQ(RewardSystem::ToString(static_cast<RewardSourceType>(40)), "40");
}

}  // namespace
}  // namespace Kordel::Script::Meta
