/*
 * Checks the ladder queries and the session reward lookup against small hand-built configs. The
 * main table runs every point query for the same points, because the answers follow different
 * rules and their differences on a milestone, between two and past the end are what matters. The
 * other tests cover empty data and fallbacks. A log capture in each test shows whether an error
 * was reported, so a fallback can be told from a normal answer.
 */
#include <gtest/gtest.h>

#include "meta/league/league_rewards_config.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/core/log.h"

namespace Kordel::Script::Meta::League::Config {
namespace {

using testing::MakeAsset;

std::shared_ptr<LeagueData> MakeLeague(const std::string& name, int point, LeagueTypeEnum type) {
  // The GUID ends in 10 + point, which gives two digits and thus a full last group for points 0 to
  // 89. Leagues with equal points would share a GUID.
  auto league = MakeAsset<LeagueData>("00000000-0000-4000-8000-0000000001" + std::to_string(10 + point), name);
  league->LeaguePoint = point;
  league->LeagueType = type;
  league->LeagueIcon = name + "Icon";
  return league;
}

// League 1 with milestones 5 and 10, league 2 (from 8 points) with milestone 20.
struct Ladder {
  std::shared_ptr<LeagueData> wood = MakeLeague("Wood", 3, LeagueTypeEnum::Wood);
  std::shared_ptr<LeagueData> bronze = MakeLeague("Bronze", 8, LeagueTypeEnum::Bronze);
  LeagueRewardsConfig config;
  Ladder() {
    // Bronze opens at 8, below Wood's milestone at 10. This overlap lets the rows tell the current
    // league from the league of the next milestone.
    config.rewardsOnLeague.push_back({platform::AssetRef<LeagueData>(wood), {{5, {}}, {10, {}}}});
    config.rewardsOnLeague.push_back({platform::AssetRef<LeagueData>(bronze), {{20, {}}}});
  }
};

// At 10 points the queries split: the milestone at 10 still belongs to league 1 and has place 2,
// the current league is already Bronze, and the next reward is 20.
TEST(LeagueRewardsConfigTest, LookupsOnMilestonesBetweenThemAndPastTheEnd) {
  platform::LogCapture log(true);
  Ladder ladder;
  const auto& config = ladder.config;
  struct Row {
    int points;
    int next;
    float percent;
    // Counts the milestone itself: 5 points give place 1 and 6 points give place 2.
    int place;
    int league;
    // Icon of the league the next reward leads to. It turns to Bronze at 6 points, because 10 is
    // Wood's last milestone.
    std::string icon;
    std::string current;
  };
  const Row rows[] = {
      {0, 5, 0.0f, 1, 1, "WoodIcon", "Wood"},
      {5, 10, 0.0f, 1, 1, "WoodIcon", "Wood"},
      // Between two milestones the nearer one is next.
      {6, 10, 0.6f, 2, 1, "BronzeIcon", "Wood"},
      {10, 20, 0.0f, 2, 1, "BronzeIcon", "Bronze"},
      {11, 20, 0.55f, 3, 2, "BronzeIcon", "Bronze"},
      {20, 20, 0.0f, 3, 2, "BronzeIcon", "Bronze"},
      // Past the last milestone: the ladder's last one, and the fraction never above 1.
      {21, 20, 1.0f, 4, 0, "BronzeIcon", "Bronze"},
      {900, 20, 1.0f, 4, 0, "BronzeIcon", "Bronze"},
  };
  for (const Row& row : rows) {
    // Adds the row's points to a failure message, since all rows share the same checks.
    SCOPED_TRACE(row.points);
    EXPECT_EQ(config.GetNextRewardOnPoint(row.points), row.next);
    EXPECT_FLOAT_EQ(config.GetPercentForNextReward(row.points), row.percent);
    EXPECT_EQ(config.GetPlaceOnLeague(row.points), row.place);
    EXPECT_EQ(config.GetNumberLeague(row.points), row.league);
    EXPECT_EQ(config.GetSpriteOnNextReward(row.points), row.icon);
    // An assertion, not an expectation, because the next line dereferences the result.
    ASSERT_NE(config.GetCurrentRewardsOnLeagueType(row.points), nullptr);
    EXPECT_EQ(config.GetCurrentRewardsOnLeagueType(row.points)->AssetName(), row.current);
  }
  EXPECT_EQ(config.GetMaxPoint(), 20);
  EXPECT_EQ(config.GetCountReward(), 3);
  EXPECT_EQ(config.GetLeagueCount(), 2);
  EXPECT_TRUE(config.CheckRewardOnPoint(10));
  EXPECT_FALSE(config.CheckRewardOnPoint(11));
  // Points past the end are a normal case and must not log an error.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST(LeagueRewardsConfigTest, EmptyLaddersAndLeaguesAnswerNeutralValuesWithALog) {
  platform::LogCapture log(true);
  LeagueRewardsConfig empty;
  EXPECT_EQ(empty.GetMaxPoint(), 0);
  EXPECT_EQ(empty.GetNextRewardOnPoint(3), 0);
  EXPECT_FLOAT_EQ(empty.GetPercentForNextReward(3), 0.0f);
  EXPECT_EQ(empty.GetCurrentRewardsOnLeagueType(3), nullptr);
  EXPECT_EQ(empty.GetSpriteOnNextReward(3), "");
  // No milestones are counted, so the place past the end is 0 + 1.
  EXPECT_EQ(empty.GetPlaceOnLeague(3), 1);
  EXPECT_EQ(empty.GetNumberLeague(3), 0);
  // A lower bound rather than an exact count, since one query may log through another:
  // GetNextRewardOnPoint and GetPercentForNextReward both end up in GetMaxPoint.
  EXPECT_GE(log.Count(platform::LogLevel::Error), 3u);

  LeagueRewardsConfig noMilestones;
  auto wood = MakeLeague("Wood", 0, LeagueTypeEnum::Wood);
  // A league exists but has no milestones, so the milestone queries stay neutral while the league
  // itself and its icon are still found.
  noMilestones.rewardsOnLeague.push_back({platform::AssetRef<LeagueData>(wood), {}});
  EXPECT_EQ(noMilestones.GetMaxPoint(), 0);
  EXPECT_EQ(noMilestones.GetCurrentRewardsOnLeagueType(0), wood.get());
  EXPECT_EQ(noMilestones.GetSpriteOnNextReward(0), "WoodIcon");

  LeaguesDataList list;
  EXPECT_EQ(list.GetLeagueData(5), nullptr);
  list.leaguesData = {platform::AssetRef<LeagueData>(wood)};
  // At -1 points the league opening at 0 is not reached, so the first entry is returned as the
  // fallback.
  EXPECT_EQ(list.GetLeagueData(-1), wood.get());
}

TEST(LeagueRewardsConfigTest, SessionRewardsFallBackToTheFirstEntryWithAnError) {
  platform::LogCapture log(true);
  auto wood = MakeAsset<RewardForSessionOnType>("00000000-0000-4000-8000-000000000201", "WoodSession");
  wood->leagueType = LeagueTypeEnum::Wood;
  // The numbers are place, league points and currency. The currency differs in every record, so it
  // identifies the one that was returned.
  wood->rewards = {{1, 3, 100}, {2, 2, 60}};
  auto gold = MakeAsset<RewardForSessionOnType>("00000000-0000-4000-8000-000000000202", "GoldSession");
  gold->leagueType = LeagueTypeEnum::Gold;
  gold->rewards = {{1, 5, 300}};
  // Wood comes first and is therefore the fallback table.
  RewardsForSession table;
  table.rewardForSessionOnType = {platform::AssetRef<RewardForSessionOnType>(wood),
                                  platform::AssetRef<RewardForSessionOnType>(gold)};

  EXPECT_EQ(table.GetRewardForSessionOnType(LeagueTypeEnum::Gold, 1)->Currency, 300);
  EXPECT_EQ(table.GetRewardForSessionOnType(LeagueTypeEnum::Wood, 2)->Currency, 60);
  // Checked before the fallbacks below, which do log errors.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  // Champion has no table, so Wood's is used, and place 2 is still respected there: 60, not the
  // first record's 100.
  EXPECT_EQ(table.GetRewardForSessionOnType(LeagueTypeEnum::Champion, 2)->Currency, 60);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Reward for session on type not found Champion"));
  // Here the league is found but place 9 is not, so the first record of Gold's own table is
  // returned.
  EXPECT_EQ(table.GetRewardForSessionOnType(LeagueTypeEnum::Gold, 9)->Currency, 300);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Reward for place not found 9"));
  EXPECT_EQ(RewardsForSession().GetRewardForSessionOnType(LeagueTypeEnum::Gold, 1), nullptr);
}

}  // namespace
}  // namespace Kordel::Script::Meta::League::Config
