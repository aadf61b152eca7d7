// What the lava session puts on stage: spawn points, coins and safe points of a level, the lava's
// damage, the bots' walk, the screens' texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "minigames/lava/testing/lava_fixture.h"
#include "platform/content/instantiate.h"
#include "ui/widgets/texts.h"

namespace minigames::lava_testing {
namespace {

// These tests build single parts and do not call StartSession, so the session pointers they
// inherit, such as manager and player, stay null here.
class LavaWorld : public LavaFixture {
 protected:
  // The shipped first level, set up as a session sets it up.
  L::LavaLocation& InstallLevel() {
    auto& go = GameObject::Create("Levels");
    auto& manager = go.AddComponent<L::LavaLocationManager>();
    manager._locationContainer = platform::Ref<Transform>(&go.GetTransform());
    // Initialize hands over the level list and the currency provider that the coins pay into, so
    // it has to come before InstallLocation picks level 1.
    manager.Initialize(settings->_lavaLocations, &currencies);
    auto* level = manager.InstallLocation(1);
    Steps(1);
    return *level;
  }
};

TEST_F(LavaWorld, TheLevelIdFallsBackToTheSmallestAndTheNextOneWraps) {
  // Levels numbered 1, 2 and 5, made from the shipped level.
  auto source = Level(kLevel1);
  ASSERT_TRUE(source);
  std::vector<platform::AssetRef<platform::Template>> levels;
  // The ids are out of order on purpose: with 5 first, a fall-back to the smallest id cannot be
  // mistaken for a fall-back to the first entry.
  for (int id : {5, 1, 2}) {
    auto document = source->Document();
    // Only the root object's components are searched. The stored type carries a long prefix, so
    // the match is on its end, which also keeps LavaLocationManager out.
    for (auto& component : document["objects"][0]["components"])
      if (component["type"].get<std::string>().ends_with("LavaLocation")) component["fields"]["_locationId"] = id;
    levels.emplace_back(std::make_shared<platform::Template>("Level" + std::to_string(id), "", "", document));
  }
  struct Case {
    int saved;
    int played;
    int next;
  };
  // Saved 0 and 3 have no level, so 1 is played. The next id is the played one plus one, with no
  // check for gaps: 2 gives 3, which falls back to 1 when it is loaded in turn. After 5, the
  // largest, it wraps to 1.
  const Case cases[] = {{0, 1, 2}, {1, 1, 2}, {2, 2, 3}, {3, 1, 2}, {5, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    auto& go = GameObject::Create("Levels");
    auto& manager = go.AddComponent<L::LavaLocationManager>();
    manager.Initialize(levels, &currencies);
    EXPECT_EQ(manager.InstallLocation(c.saved)->LocationID(), c.played);
    EXPECT_EQ(manager.GetNextLocationId(), c.next);
    // The old level and its manager go, and a frame passes, before the next case installs a level
    // of its own.
    manager.Dispose();
    platform::Object::Destroy(go);
    Steps(1);
  }
}

TEST_F(LavaWorld, SpawnPointsComeOnceEachUntilAllAreUsed) {
  // Four points at two depths, a player and five bots.
  auto& container = GameObject::Create("Points");
  // This makes P0, P0a, P1 and P1a, so a search of the direct children alone would find two points
  // and miss the other two.
  for (int i = 0; i < 2; ++i) {
    auto& point = GameObject::Create("P" + std::to_string(i), &container.GetTransform());
    GameObject::Create("P" + std::to_string(i) + "a", &point.GetTransform());
  }
  auto& spawn = GameObject::Create("Spawns").AddComponent<L::LavaCharacterSpawn>();
  spawn._container = platform::Ref<Transform>(&container.GetTransform());
  spawn.LoadSpawnPoints();
  EXPECT_EQ(spawn.FreeCount(), 4u);
  // The draw is random, so one round could pass by luck; twenty make a repeated point very likely
  // to show.
  for (int round = 0; round < 20; ++round) {
    // Six draws use up four points, reload, and take two more, so two are still free here. Loading
    // must replace that rest: adding to it would make six entries with repeats, and the first four
    // draws could then match.
    spawn.LoadSpawnPoints();
    std::vector<Transform*> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(spawn.GetSpawnPoint());
    EXPECT_EQ(std::set<Transform*>(taken.begin(), taken.begin() + 4).size(), 4u) << "the first four differ";
    EXPECT_NE(taken[4], taken[5]) << "the fifth and the sixth share a point with the first four, not each other";
    for (auto* point : taken) EXPECT_NE(point, &container.GetTransform());
  }
}

TEST_F(LavaWorld, EachSaveZoneHoldsACoinThatGoesWhenCollectedOrWithTheLevel) {
  auto& level = InstallLevel();
  ASSERT_EQ(level.SaveZones().size(), 3u);
  ASSERT_EQ(level.SpawnedCoins().size(), 3u);
  // The coin lies on the zone's bottom face and keeps 1.8 from its sides on X and Z, the inset
  // these bounds check.
  for (std::size_t i = 0; i < 3; ++i) {
    const auto bounds = level.SaveZones()[i]->Bounds();
    const Vector3 at = level.SpawnedCoins()[i]->GetTransform().Position();
    EXPECT_NEAR(at.y, bounds.Min().y, 1e-4f);
    EXPECT_GE(at.x, bounds.Min().x + 1.8f);
    EXPECT_LE(at.x, bounds.Max().x - 1.8f);
    EXPECT_GE(at.z, bounds.Min().z + 1.8f);
    EXPECT_LE(at.z, bounds.Max().z - 1.8f);
  }
  const int coins = account->Currency();
  // The collector starts high above the zones, so no coin is picked up before the balance has been
  // read and the move is made.
  auto& collector = Member("Player", true, {0, 20, 0});
  MoveTo(collector, level.SpawnedCoins()[1]->GetTransform().Position());
  EXPECT_GT(account->Currency(), coins) << "the coin pays into the level's currency provider";
  EXPECT_EQ(level.SpawnedCoins().size(), 2u);
  level.Dispose();
  StepSeconds(3);
  EXPECT_TRUE(level.SpawnedCoins().empty());
  EXPECT_TRUE(engine->FindObjectsOfType<Kordel::Script::Core::Collectables::BaseCollectibleItem>(true).empty());
}

TEST_F(LavaWorld, SafePointsReportThePlayerOnEveryEntryUntilTheLevelGoes) {
  auto& level = InstallLevel();
  int reports = 0;
  level.OnPlayerActivateSafePoint.Add([&reports] { ++reports; });
  auto& bot = Member("Bot", false, {0, 20, 0});
  auto& player = Member("Player", true, {0, 20, 0});
  // The positions are copied as values because the player goes back to the first one after
  // Dispose, when the zones should no longer be asked.
  const Vector3 first = level.SaveZones()[0]->GetTransform().Position();
  const Vector3 second = level.SaveZones()[2]->GetTransform().Position();
  MoveTo(bot, first);
  EXPECT_EQ(reports, 0) << "only the player";
  // The player leaves for the air between visits, so each arrival is a new entry. The first zone
  // comes twice to show that a safe point is not used up by one visit.
  for (Vector3 at : {first, second, first}) {
    MoveTo(player, at);
    MoveTo(player, {0, 20, 0});
  }
  EXPECT_EQ(reports, 3);
  level.Dispose();
  MoveTo(player, first);
  EXPECT_EQ(reports, 3);
}

TEST_F(LavaWorld, TheLavaHitsOnEntryThenEveryDelayUntilLeftOrSwitchedOff) {
  // With its top at 1 the lava reaches from -7 to 1, so a member at height 0 stands in it and one
  // at 20 is well clear.
  auto& lava = MakeLava(1.0f);
  auto& member = Member("Bot", false, {0, 20, 0});
  auto health = [&member] { return member.health->currentHealth(); };
  // Ten per hit in place of the fixture's 34 leaves health for several hits: 90 on entry, then 80
  // and 70 after two delays.
  lava._damage = Pelorn::qCharacterController::qDamage(10);
  MoveTo(member, {0, 0, 0});
  EXPECT_EQ(health(), 90) << "the first hit on entry";
  StepSeconds(1.0);  // two more delays of 0.5 s
  EXPECT_EQ(health(), 70);
  MoveTo(member, {0, 20, 0});
  StepSeconds(1.0);
  EXPECT_EQ(health(), 70) << "out of the lava";
  MoveTo(member, {0, 0, 0});
  EXPECT_EQ(health(), 60) << "a new entry hits at once";
  lava.Deactivate();
  StepSeconds(1.0);
  EXPECT_EQ(health(), 60);
  MoveTo(member, {0, 20, 0});
  MoveTo(member, {0, 0, 0});
  EXPECT_EQ(health(), 60) << "switched off for good";

  // A collider without health is ignored; a character destroyed in the lava is hit no more.
  MoveTo(member, {0, 20, 0});
  auto& lava2 = MakeLava(1.0f);
  // The rock has a collider and a body, so it can set off the trigger; it is left out of
  // DamagedCount for its lack of a health controller alone.
  auto& plain = GameObject::Create("Rock");
  plain.AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
  plain.AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
  auto& doomed = Member("Doomed", false, {0, 0, 0});
  Steps(2);
  EXPECT_EQ(lava2.DamagedCount(), 1u);
  // The character is destroyed while inside and never moved out, so its damage routine has to end
  // without the test causing an exit.
  platform::Object::Destroy(doomed.GetGameObject());
  StepSeconds(1.0);
  EXPECT_EQ(lava2.DamagedCount(), 0u);
}

TEST_F(LavaWorld, BotsWanderThenWalkToAZoneAndADeadOneGetsNoTarget) {
  auto& level = InstallLevel();
  auto& bots = GameObject::Create("Bots").AddComponent<TestBotsManager>();
  // Two separate empty brains are enough, since the members only record addresses and the test
  // compares those to see which brain was set when.
  auto wander = std::make_shared<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour>();
  auto brain = std::make_shared<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour>();
  bots._wanderBrain = platform::AssetRef<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour>(wander);
  bots._aiBrain = platform::AssetRef<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour>(brain);
  bots._maxBotsCount = 3;
  std::vector<LavaMember*> made;
  bots.make = [&](Transform& point) -> L::IGameMember* {
    // The bots stand 20 above their spawn points, and each is kept in made so that the test can
    // reach it by index.
    made.push_back(&Member("Bot", false, point.Position() + Vector3{0, 20, 0}));
    return made.back();
  };
  bots.Initialize(level);
  ASSERT_EQ(made.size(), 3u);
  bots.GameStart();
  EXPECT_EQ(bots.TargetCount(), 3u) << "one walk target each";
  for (auto* bot : made) EXPECT_EQ(bot->brains, std::vector<const void*>{wander.get()});
  made[0]->OnDead().Invoke(made[0]);  // before its wander ends
  // Just over WANDER_MAX, so the longest random wander has ended and both living bots have been
  // given the walking brain.
  StepSeconds(2.1);
  EXPECT_TRUE(made[0]->targets.empty());
  EXPECT_EQ(made[0]->brains.size(), 1u);
  for (auto* bot : {made[1], made[2]}) {
    EXPECT_EQ(bot->brains, (std::vector<const void*>{wander.get(), brain.get()}));
    // One entry means the targets were set once, and its value 1 means the list held a single
    // point.
    EXPECT_EQ(bot->targets, std::vector<std::size_t>{1});
  }
  // One bot died while wandering and one dies while walking, so GameEnd has to leave out both
  // kinds and let only the third dance.
  made[1]->OnDead().Invoke(made[1]);  // after its walk began
  bots.GameEnd();
  EXPECT_EQ(made[2]->dances, std::vector<float>{-1});
  EXPECT_TRUE(made[0]->dances.empty());
  EXPECT_TRUE(made[1]->dances.empty());
  bots.ClearBots();
  Steps(1);
  EXPECT_TRUE(engine->FindObjectsOfType<LavaMember>(true).empty());
  EXPECT_EQ(engine->Find("SavePoint"), nullptr);
}

TEST_F(LavaWorld, ScreensShowTimeCoinsAndTheAdMark) {
  auto windowController = panels.LoadPanel<L::LavaGameWindowController>();
  auto& view = windowController->Panel();
  // A negative time clears the text while 0 is still shown, and 1000 has no thousands separator.
  for (auto [time, shown] : std::vector<std::pair<int, std::string>>{{-1, ""}, {0, "0"}, {12, "12"}, {1000, "1000"}}) {
    windowController->SetTime(time);
    EXPECT_EQ(Text(view._timeText), shown) << time;
  }
  windowController->ShowInfo(false);
  EXPECT_FALSE(view._infoPanel->ActiveSelf());
  windowController->ShowJoystick(true);
  EXPECT_TRUE(view._joystick->ActiveSelf());

  auto victory = panels.LoadPanel<L::LavaGameVictoryOverlayController>();
  victory->SetCoins(250);
  EXPECT_EQ(victory->Panel()._rewardText->GetText(), "+ 250");
  // The mark and the video icon exclude each other; going from true back to false shows that the
  // switch works both ways.
  for (bool collected : {true, false}) {
    victory->ShowAdCollected(collected);
    EXPECT_EQ(victory->Panel()._adCollected->ActiveSelf(), collected);
    EXPECT_EQ(victory->Panel()._videoAdIcon->ActiveSelf(), !collected);
  }
}

}  // namespace
}  // namespace minigames::lava_testing
