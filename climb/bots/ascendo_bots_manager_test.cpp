// The challenge-to-challenge bots: where they may start, how they are made and sent on, what a
// save point or a fall does to them, and their replacement after the end of the course.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "climb/bots/ascendo_bots_manager.h"
#include "climb/testing/bots_fixture.h"
#include "platform/core/log.h"

namespace climb::testing {
namespace {

using Kordel::Script::Core::Ascendo::Bots::AscendoBotsManager;

class AscendoBotsManagerTest : public BotsFixture {
 protected:
  // A course of `count` challenges whose bots start on (x, y) and skip `blocked`; the location
  // sets its bots up with itself.
  AscendoBotsManager& Built(int count, int maxBots, int x, int y, std::vector<int> blocked = {}) {
    auto& location = Course(count);
    location._challengeSpawnsBot = {x, y, 0};
    location._botBlockedChallenges = std::move(blocked);
    current = &MakeManager<AscendoBotsManager>(maxBots);
    location._botsManager = platform::Ref<AscendoBotsManager>(current);
    this->location = &location;
    return *current;
  }
  AscendoBotsManager& Started(int count, int maxBots, int x, int y, std::vector<int> blocked = {}) {
    Built(count, maxBots, x, y, std::move(blocked));
    location->Initialize(&account, nullptr, nullptr, nullptr);
    return *current;
  }
  // Another course in the same test.
  void Reset() {
    for (RecordingBot* old : Bots()) platform::Object::DestroyNow(old->GetGameObject());
    if (current) platform::Object::DestroyNow(current->GetGameObject());
    if (location) platform::Object::DestroyNow(location->GetGameObject());
    current = nullptr;
    location = nullptr;
    challenges.clear();
    savePoints.clear();
  }
  GameObject* StartObject(int id) { return &challenges[static_cast<std::size_t>(id - 1)]->StartPoint()->GetGameObject(); }
  Vector3 Start(int id) { return challenges[static_cast<std::size_t>(id - 1)]->StartPoint()->Position(); }
  // Into save point id's volume, and the physics reports it.
  void Enter(RecordingBot& bot, int id) {
    bot.GetTransform().SetPosition(SavePointCentre(id) + Vector3{1, 0, 0});
    Steps(2);
  }
  int Record(AscendoBotsManager& manager, RecordingBot& bot) { return manager.SpawnedBots.at(&bot); }

  A::AscendoLocation* location = nullptr;
  AscendoBotsManager* current = nullptr;
};

TEST_F(AscendoBotsManagerTest, BotsStartOnTheAllowedChallengesOnly) {
  struct Case {
    int x, y;
    std::vector<int> blocked;
    std::vector<int> available;
  };
  const Case cases[] = {
      {4, 4, {4}, {4}},           // one challenge: blocked or not
      {2, 6, {3}, {2, 4, 5}},     // y itself never
      {5, 2, {}, {}},             // an empty range
      {1, 4, {1, 2, 3}, {}},      // all of it blocked
  };
  auto& manager = MakeManager<AscendoBotsManager>(0);
  auto& course = Course(6);
  manager.CurrentLocation = &course;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ".." + std::to_string(c.y));
    manager.ChallengeSpawns = {c.x, c.y};
    course._botBlockedChallenges = c.blocked;
    EXPECT_EQ(manager.GetAvailableChallenge(), c.available);
  }
}

// One bot a second on a random allowed challenge, walking to the next challenge's start; the
// first exists as soon as the location is set up.
TEST_F(AscendoBotsManagerTest, BotsAreMadeOneASecondWithARandomTemplateNameAndColour) {
  auto& manager = Started(6, 3, 2, 5, {3});
  ASSERT_EQ(Bots().size(), 1u);
  Seconds(0.9);
  EXPECT_EQ(Bots().size(), 1u);
  Seconds(0.2);
  EXPECT_EQ(Bots().size(), 2u);
  Seconds(1);
  EXPECT_EQ(Bots().size(), 3u);
  Seconds(3);
  ASSERT_EQ(Bots().size(), 3u) << "no more than the maximum";

  for (RecordingBot* bot : Bots()) {
    const int at = Record(manager, *bot);
    EXPECT_TRUE(at == 2 || at == 4) << at;
    // Bodies that share a start point push each other apart a little.
    EXPECT_LT(Vector3::Distance(bot->At(), Start(at)), 2.0f);
    EXPECT_EQ(bot->Path(), std::vector<GameObject*>{StartObject(at + 1)});
    EXPECT_EQ(bot->characteristics, 1);
    EXPECT_EQ(bot->brain, brain.get());
    EXPECT_NE(std::find(names->_botNames.begin(), names->_botNames.end(), bot->Name()), names->_botNames.end());
    EXPECT_TRUE(bot->Color() == names->_botNameColors[0] || bot->Color() == names->_botNameColors[1]);
  }
}

// A map sets its bots up while the loading scene of the switch is still the active one; the
// bots belong to the map and stay when the loading scene goes.
TEST_F(AscendoBotsManagerTest, ABotMadeWhileTheLoadingSceneIsActiveStaysWithTheMap) {
  platform::Scene& map = engine.ActiveScene();
  auto& manager = Built(3, 1, 1, 2);
  platform::Scene& loading = engine.CreateScene("Loading");
  engine.SetActiveScene(loading);
  location->Initialize(&account, nullptr, nullptr, nullptr);
  ASSERT_EQ(Bots().size(), 1u);
  EXPECT_EQ(Bots()[0]->GetGameObject().GetScene(), &map);
  EXPECT_EQ(Bots()[0]->GetTransform().Parent(), nullptr);
  EXPECT_LT(Vector3::Distance(Bots()[0]->At(), Start(1)), 0.01f);
  engine.SetActiveScene(map);
  engine.UnloadSceneNow(loading);
  ASSERT_EQ(Bots().size(), 1u);
  EXPECT_EQ(Record(manager, *Bots()[0]), 1);
}

TEST_F(AscendoBotsManagerTest, NoBotWithoutACountOrAnAllowedChallenge) {
  const std::tuple<int, int, int> cases[] = {{0, 1, 3}, {4, 5, 2}, {4, 1, 2}};
  for (auto [maxBots, x, y] : cases) {
    Reset();
    Started(4, maxBots, x, y, {1});
    Seconds(5);
    EXPECT_TRUE(Bots().empty()) << maxBots << " bots on " << x << ".." << y;
  }
}

// The same seed makes the same bots in the same places.
TEST_F(AscendoBotsManagerTest, ASeedReplaysTheSameBots) {
  auto run = [this](std::uint32_t seed) {
    Reset();
    platform::Random::Service().Seed(seed);
    auto& bots = Started(8, 6, 1, 8);
    Seconds(6);
    std::vector<std::tuple<int, std::string, float>> made;
    for (RecordingBot* bot : Bots()) made.emplace_back(Record(bots, *bot), bot->Name(), bot->Color().r);
    return made;
  };
  const auto first = run(21);
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(run(21), first);
}

// Save points move a bot's record forward; a blocked challenge is jumped over by a teleport
// that leaves the record past it, so a fall returns the bot beyond the blocked part.
TEST_F(AscendoBotsManagerTest, ABotClimbsJumpsABlockedChallengeAndFallsBackToItsRecord) {
  auto& manager = Started(6, 1, 1, 1, {3});
  RecordingBot& bot = *Bots().at(0);
  Steps(2);
  EXPECT_EQ(Record(manager, bot), 1) << "its own start point's save point changes nothing";
  EXPECT_EQ(bot.paths.size(), 1u);

  Enter(bot, 2);
  EXPECT_EQ(Record(manager, bot), 2);
  EXPECT_EQ(bot.Path(), std::vector<GameObject*>{StartObject(3)});

  Enter(bot, 3);
  ASSERT_EQ(bot.teleports.size(), 1u);
  EXPECT_EQ(bot.teleports.back(), Start(4));
  EXPECT_EQ(Record(manager, bot), 4);
  EXPECT_EQ(bot.Path(), std::vector<GameObject*>{StartObject(5)});
  Steps(3);
  EXPECT_EQ(bot.paths.size(), 3u) << "landing in save point 4's volume sends it nowhere new";

  bot.GetTransform().SetPosition(Start(4) + Vector3{0, 0, 4});
  location->GameMemberFall(&bot);
  Seconds(0.9);
  EXPECT_EQ(bot.teleports.size(), 1u) << "back only after the fall delay";
  Seconds(0.2);
  ASSERT_EQ(bot.teleports.size(), 2u);
  EXPECT_EQ(bot.teleports.back(), Start(4));
  EXPECT_EQ(bot.Path(), std::vector<GameObject*>{StartObject(5)}) << "a fall keeps the way ahead";
}

TEST_F(AscendoBotsManagerTest, SavePointReportsThatChangeNothing) {
  auto& manager = Started(5, 1, 2, 2);
  RecordingBot& bot = *Bots().at(0);
  auto& stranger = Member("Stranger", false, {50, 0, 0});
  const auto before = bot.paths.size();
  struct Case {
    const char* name;
    GMI::IGameMember* member;
    int id;
  };
  for (const Case& c : {Case{"the recorded save point", &bot, 2}, Case{"a member of no manager", &stranger, 3}}) {
    A::AscendoChallengeSavePointInfo info = challenges[static_cast<std::size_t>(c.id - 1)]->SavePointInfo();
    info.GameMember = c.member;
    manager.BotActivateSavePoint(info);
    EXPECT_EQ(Record(manager, bot), 2) << c.name;
    EXPECT_EQ(bot.paths.size(), before) << c.name;
    EXPECT_TRUE(bot.teleports.empty()) << c.name;
  }
  manager.BotFall(&stranger);
  EXPECT_TRUE(stranger.teleports.empty());
}

// The end of the course: the bot stops and dances, is removed 5 s later and replaced by a new
// bot 1 to 3 s after that. Reaching a flagged last save point, or a blocked last challenge,
// ends the climb the same way.
TEST_F(AscendoBotsManagerTest, AFinishedBotDancesAndIsReplaced) {
  struct Case {
    const char* name;
    int count;
    int finishAt;
    std::vector<int> blocked;
    bool lastFlag;
  };
  const Case cases[] = {
      {"the last challenge", 4, 4, {}, false},
      {"a flagged save point", 5, 3, {}, true},
      {"a blocked last challenge", 4, 4, {4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    auto& manager = Built(c.count, 1, 1, 1, c.blocked);
    challenges[static_cast<std::size_t>(c.finishAt - 1)]->_isBotLastSavePoint = c.lastFlag;
    location->Initialize(&account, nullptr, nullptr, nullptr);
    RecordingBot* bot = Bots().at(0);
    for (int id = 2; id <= c.finishAt; ++id) Enter(*bot, id);
    EXPECT_EQ(bot->stops, 1);
    EXPECT_EQ(bot->dances, std::vector<float>{-1});
    EXPECT_TRUE(manager.IsFinished(bot));
    const int record = Record(manager, *bot);
    EXPECT_EQ(record, c.finishAt - 1) << "the finish leaves the record as it was";

    Enter(*bot, 2);
    Enter(*bot, c.finishAt);
    EXPECT_EQ(bot->dances.size(), 1u) << "a finished bot ignores further save points";
    EXPECT_EQ(Record(manager, *bot), record);

    // The finish was 5 frames ago.
    platform::Ref<RecordingBot> finished(bot);
    Seconds(4.8);
    EXPECT_TRUE(finished);
    Seconds(0.2);
    EXPECT_FALSE(finished) << "removed 5 s after the finish";
    EXPECT_TRUE(Bots().empty());
    EXPECT_EQ(manager.FinishedCount(), 0u);
    EXPECT_TRUE(manager.SpawnedBots.empty());
    Seconds(0.9);
    EXPECT_TRUE(Bots().empty()) << "at least 1 s before the new bot";
    Seconds(2.2);
    ASSERT_EQ(Bots().size(), 1u) << "at most 3 s";
    EXPECT_EQ(Record(manager, *Bots().at(0)), 1);
    EXPECT_LT(Vector3::Distance(Bots().at(0)->At(), Start(1)), 0.01f);
  }
}

}  // namespace
}  // namespace climb::testing
