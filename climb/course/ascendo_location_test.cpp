// The course: where a run resumes, save points in order, falls and respawns on game time,
// and what follows a newly reached save point.
#include <gtest/gtest.h>

#include <tuple>

#include "climb/testing/climb_fixture.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"

namespace climb::testing {
namespace {

// Gathers what the location reports, so a test can check events beside the stored progress: player
// checkpoints as tuples, bot arrivals by id, bot falls as journal entries.
class AscendoLocationTest : public ClimbFixture {
 protected:
  // The stored id is written before Initialize, which picks the save point to resume from. The
  // handlers are added after it, so they take in the events of play and not those of the set-up.
  A::AscendoLocation& Started(int count, int storedId = 0) {
    account.GetAscendoLocationData(kMap).CurrentAscendoChallengeId = storedId;
    auto& location = Course(count);
    location.Initialize(&account, nullptr, nullptr, nullptr);
    location.OnTriggerCheckPoint.Subscribe([this](const std::tuple<int, int, int>& c) { checkPoints.push_back(c); });
    location.OnSavePointActivated.Subscribe([this](const A::AscendoChallengeSavePointInfo& i) { botPoints.push_back(i.Id); });
    location.OnGameMemberFall.Subscribe([this](GMI::IGameMember*) { journal.push_back("BotFall"); });
    return location;
  }
  Vector3 Inside(int id) { return SavePointCentre(id); }
  // Ids start at 1 and the list at 0, so id 2 reads savePoints[1]. The result is the teleport
  // target that a save point hands out as its Transform, not the centre of its volume as in
  // Inside.
  Vector3 Spawn(int id) { return savePoints[static_cast<std::size_t>(id - 1)]->Transform()->Position(); }
  std::vector<bool> Reached() {
    std::vector<bool> out;
    for (auto* sp : savePoints) out.push_back(sp->IsActivated());
    return out;
  }

  std::vector<std::tuple<int, int, int>> checkPoints;
  std::vector<int> botPoints;
};

TEST_F(AscendoLocationTest, ARunResumesAtTheStoredChallenge) {
  struct Case {
    int stored;
    int current;
    int leaguePoints;
    std::vector<bool> reached;
    bool logged;
  };
  // Ids up to the resumed one count as reached: stored 3 on this course of four gives three lit
  // points and no new league point.
  const Case cases[] = {
      {0, 1, 1, {true, false, false, false}, false},  // fresh run: 1 is written and earns a point
      {3, 3, 0, {true, true, true, false}, false},
      {7, 4, 0, {true, true, true, true}, true},  // the course was shortened: highest id below
  };
  A::AscendoLocation* previous = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The last row's course goes at once, before the next is built, and its entries leave both
    // lists, because Spawn and Reached find a save point by its place in them.
    if (previous) platform::Object::DestroyNow(previous->GetGameObject());
    savePoints.clear();
    challenges.clear();
    // Without this reset the league point earned by the fresh run would still be there in the row
    // that expects 0.
    account.Data = {};
    platform::LogCapture log{true};
    auto& location = Started(4, c.stored);
    previous = &location;
    EXPECT_EQ(location.CurrentSavePointInfo().Id, c.current);
    EXPECT_EQ(location.CurrentSavePointInfo().SpawnPoint, savePoints[static_cast<std::size_t>(c.current - 1)]->Transform());
    EXPECT_EQ(StoredId(), c.current);
    EXPECT_EQ(account.LeaguePoint(), c.leaguePoints);
    EXPECT_EQ(Reached(), c.reached);
    EXPECT_EQ(log.Contains("names no challenge"), c.logged);
    // Restored points take the active look through ActivateWithOutAnimation, which leaves this
    // count alone; Activate would raise it.
    for (auto* sp : savePoints) EXPECT_EQ(sp->AnimatedActivations(), 0);
  }
}

TEST_F(AscendoLocationTest, ACourseOfFewerThanTwoChallengesIsRefused) {
  auto& location = Course(1);
  EXPECT_THROW(location.Initialize(&account, nullptr, nullptr, nullptr), std::logic_error);
  // The refusal comes before progress is written, so the id is still 0.
  EXPECT_EQ(StoredId(), 0);
}

TEST_F(AscendoLocationTest, SavePointsCountOnlyForwardAndEachNewOneEarnsALeaguePoint) {
  auto& location = Started(4);
  auto& player = Member("Player", true, Spawn(1));
  Steps(2);
  // Drops whatever standing at the first point left in the journal, so the comparison below sees
  // the move to point 2 alone.
  journal.clear();
  MoveTo(player, Inside(2));
  EXPECT_EQ(journal, (std::vector<std::string>{"StartDance"}));
  EXPECT_EQ(player.dances, std::vector<float>{-1});
  EXPECT_EQ(StoredId(), 2);
  EXPECT_EQ(account.LeaguePoint(), 2);
  EXPECT_EQ(savePoints[1]->AnimatedActivations(), 1);
  ASSERT_EQ(checkPoints.size(), 1u);
  EXPECT_EQ(std::get<0>(checkPoints[0]), 2);

  // Going from 2 straight to 4 is one new save point and earns one league point, 2 + 1 = 3. Point
  // 3 then lies behind the player and counts no more.
  MoveTo(player, Inside(4));
  MoveTo(player, Inside(2));  // walking back: nothing at all
  MoveTo(player, Inside(3));
  EXPECT_EQ(StoredId(), 4);
  EXPECT_EQ(account.LeaguePoint(), 3);
  EXPECT_EQ(checkPoints.size(), 2u);
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 4);
  EXPECT_EQ(savePoints[1]->AnimatedActivations(), 1);
  EXPECT_TRUE(botPoints.empty());
}

TEST_F(AscendoLocationTest, BotsAndBotOnlySavePointsLeaveThePlayersProgressAlone) {
  auto& location = Started(4);
  // Index 2 is the save point with id 3. With this flag its CharacterTriggered returns for a
  // player before the manager hears of it, while a bot passes.
  savePoints[2]->_onlyBots = true;
  auto& bot = Member("Bot", false, {50, 0, 0});
  auto& player = Member("Player", true, {-50, 0, 0});
  Steps(2);
  MoveTo(bot, Inside(2));
  MoveTo(bot, Inside(3));
  MoveTo(player, Inside(3));
  EXPECT_EQ(botPoints, (std::vector<int>{2, 3}));
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 1);
  EXPECT_EQ(StoredId(), 1);
  EXPECT_EQ(account.LeaguePoint(), 1);
  EXPECT_TRUE(checkPoints.empty());
  EXPECT_TRUE(bot.dances.empty());
}

TEST_F(AscendoLocationTest, AFallRagdollsOnceAndRespawnsAtTheSavePointOfTheFallOneSecondLater) {
  auto& location = Started(4);
  auto& player = Member("Player", true, Spawn(1));
  Steps(2);
  MoveTo(player, Inside(2));
  // Taken before the moves, since they use up game time themselves. The wait below subtracts that:
  // if they took 0.1 s it lasts 0.8 s and ends 0.9 s after this mark, just short of the delay.
  const double fallAt = platform::Time::GameTime();
  MoveTo(player, obstacle->Transform()->Position());  // the bar, then the fall volume at once
  MoveTo(player, {0, -20, 0});
  // Two volumes were touched, but the second touch came while the player was already pending, so
  // there is one ragdoll and one counted fall.
  EXPECT_EQ(player.ragdolls, std::vector<float>{10});
  EXPECT_EQ(location.PlayerFallCount(), 1);
  EXPECT_TRUE(location.IsPending(&player));
  Seconds(0.9 - (platform::Time::GameTime() - fallAt));
  EXPECT_TRUE(player.teleports.empty());
  Seconds(0.2);
  ASSERT_EQ(player.teleports.size(), 1u);
  EXPECT_EQ(player.teleports[0], Spawn(2));
  EXPECT_FALSE(location.IsPending(&player));
}

TEST_F(AscendoLocationTest, TheBackButtonDuringTheDelayPutsThePlayerBackAtOnceAndTheDelayThenDoesNothing) {
  // A template built in memory with a single object, so the effect shows up as exactly one child
  // of the player.
  auto fx = std::make_shared<platform::Template>(
      "Fx", "Fx.json", "",
      platform::Json::parse(R"({"objects": [{"id": 1, "name": "FallFx", "transform": {}}]})"));
  auto& location = Started(4);
  location._fallParticleSystem = platform::AssetRef<platform::Template>(fx);
  auto& player = Member("Player", true, Spawn(1));
  Steps(2);
  MoveTo(player, {0, -20, 0});
  ASSERT_EQ(player.GetGameObject().GetTransform().ChildCount(), 1);
  location.TeleportOnCurrentSavePoint(&player);
  EXPECT_EQ(player.teleports.size(), 1u);
  // Longer than the one-second delay, so its end has passed when the teleports are counted again;
  // a second respawn would show here.
  Seconds(1.2);
  EXPECT_EQ(player.teleports.size(), 1u);
  // The effect goes with the delay on this branch too.
  EXPECT_EQ(player.GetGameObject().GetTransform().ChildCount(), 0);
}

TEST_F(AscendoLocationTest, ABotsFallIsHandedToTheBotsAfterTheDelayWithoutATeleport) {
  auto& location = Started(4);
  auto& bot = Member("Bot", false, {50, 0, 0});
  Steps(2);
  MoveTo(bot, {0, -20, 0});
  EXPECT_EQ(location.PlayerFallCount(), 0);
  Seconds(0.9);
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "BotFall") == journal.end());
  Seconds(0.2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "BotFall"), 1);
  EXPECT_TRUE(bot.teleports.empty());
}

TEST_F(AscendoLocationTest, CheckpointSecondsCountGameTimeFromTheLaterOfSavePointAndRespawn) {
  Started(4);
  auto& player = Member("Player", true, {-50, 0, 0});
  const double start = platform::Time::GameTime();
  // Waits until 30.26 s after start; the move then brings the arrival to about 30.3 s, reported as
  // 30 because the fraction is dropped.
  Seconds(30.3 - (platform::Time::GameTime() - start) - 0.04);
  MoveTo(player, Inside(2));
  Seconds(10);
  MoveTo(player, {0, -20, 0});
  Seconds(1.2);  // back at the save point 0.2 s ago
  ASSERT_EQ(player.teleports.size(), 1u);
  // A paused game adds nothing.
  platform::Time::SetTimeScale(0);
  Seconds(5);
  platform::Time::SetTimeScale(1);
  // The 0.2 s since the respawn, 9.06 s here and the move make about 9.3 s, reported as 9.
  // Counting from save point 2 instead would give over 20 s.
  Seconds(9.3 - 0.2 - 0.04);
  MoveTo(player, Inside(3));
  ASSERT_EQ(checkPoints.size(), 2u);
  EXPECT_EQ(checkPoints[0], std::make_tuple(2, 0, 30));
  EXPECT_EQ(checkPoints[1], std::make_tuple(3, 1, 9));
}

// Records which follow-up a save point chose.
class CountingLocation : public A::AscendoLocation {
 public:
  int interstitials = 0;

 protected:
  void ShowInterstitial() override { ++interstitials; }
};

TEST_F(AscendoLocationTest, ANewSavePointShowsTheInterstitialUnlessItIgnoresAds) {
  auto& location = Course<CountingLocation>(4);
  // Index 2 is id 3, so the count must stand still on the second move and go on at the third.
  challenges[2]->_ignoreAdv = true;
  location.Initialize(&account, nullptr, nullptr, nullptr);
  auto& player = Member("Player", true, {-50, 0, 0});
  Steps(2);
  MoveTo(player, Inside(2));
  EXPECT_EQ(location.interstitials, 1);
  MoveTo(player, Inside(3));
  EXPECT_EQ(location.interstitials, 1);
  MoveTo(player, Inside(4));
  EXPECT_EQ(location.interstitials, 2);
}

TEST_F(AscendoLocationTest, AStageEndOpensTheStageOverlayInsteadOfAnInterstitial) {
  auto& location = Course<CountingLocation>(4);
  auto& stage = challenges[1]->GetGameObject().AddComponent<A::MapStageComponent>();
  stage._stageNumber = 1;
  challenges[1]->_mapStageComponent = platform::Ref<A::MapStageComponent>(&stage);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  auto* overlay = location.GetScreens()->StandIn<A::Screens::ICompleteStageOverlay>();
  ASSERT_NE(overlay, nullptr);
  auto& player = Member("Player", true, {-50, 0, 0});
  Steps(2);
  MoveTo(player, Inside(2));
  EXPECT_TRUE(overlay->IsOpen());
  ASSERT_TRUE(overlay->Data().has_value());
  EXPECT_EQ(overlay->Data()->StageNumber(), 1);
  EXPECT_EQ(location.interstitials, 0);
}

TEST_F(AscendoLocationTest, NextChallengeQueriesNeverLandOnTheFinish) {
  auto& location = Started(4);
  EXPECT_EQ(location.MaxSavePointId(), 3);
  EXPECT_EQ(location.GetNextChallenge(1), challenges[1]);
  EXPECT_EQ(location.GetNextChallenge(3), nullptr);  // 4 is the finish
  auto info = challenges[1]->SavePointInfo();
  EXPECT_EQ(location.GetNextChallengeSavePointInfo(info).Id, 3);
  // After 3 comes the finish, so the given point itself is returned, where GetNextChallenge
  // answers null.
  EXPECT_EQ(location.GetNextChallengeSavePointInfo(challenges[2]->SavePointInfo()).Id, 3);
  EXPECT_EQ(location.GetChallengeSavePoint(2), challenges[1]->StartPoint());
  EXPECT_EQ(location.GetChallengeSavePoint(9), nullptr);
}

}  // namespace
}  // namespace climb::testing
