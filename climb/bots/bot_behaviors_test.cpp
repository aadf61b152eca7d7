// What needs the navigation mesh: random reachable spots, the pause and wander behaviours, the
// gap-link tool, and a shipped bot walking a route on the mesh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/testing/shipped_content.h"
#include "climb/bots/ascendo_bots_route_manager.h"
#include "climb/bots/bot_behaviors.h"
#include "climb/bots/bot_dev_tools.h"
#include "climb/testing/bots_fixture.h"
#include "foundation/utility/nav_mesh_extensions.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"

namespace climb::testing {
namespace {

namespace R = Kordel::Script::Core::Ascendo::Bots::RouteManager;
namespace nav = platform::navigation;
using Kordel::Script::Core::Extensions::NavMeshExtensions;

float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

class NavigationBotsTest : public BotsFixture {
 protected:
  // Static blocks whose tops are at y = 0, then the mesh built from them.
  void Blocks(std::vector<std::pair<Vector3, Vector3>> blocks) {
    for (auto [centre, size] : blocks) {
      auto& go = GameObject::Create("Block");
      go.GetTransform().SetPosition(centre - Vector3{0, 0.5f, 0});
      go.AddComponent<platform::physics::BoxCollider>().SetSize({size.x, 1, size.z});
      go.SetStatic(true);
    }
    GameObject::Create("Surface").AddComponent<nav::NavMeshSurface>();
  }
  R::RoutePointTrigger& Point(const std::string& name, Vector3 at) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    auto& box = go.AddComponent<platform::physics::BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetCenter({0, 1, 0});
    return go.AddComponent<R::RoutePointTrigger>();
  }
  RecordingBot& Bot(Vector3 at) {
    auto& go = GameObject::Create("Bot");
    go.GetTransform().SetPosition(at);
    auto& bot = go.AddComponent<RecordingBot>();
    bot.arrived = true;
    return bot;
  }
  platform::Behaviour& Host() { return GameObject::Create("Host").AddComponent<platform::Behaviour>(); }
  // A route manager with the shipped bot, names and brain, and one track.
  R::AscendoBotsRouteManager& ShippedManager(Vector3 spawnAt, std::vector<R::RoutePointTrigger*> points) {
    characters::testing::UseShippedContent();
    auto& spawn = GameObject::Create("Spawn");
    spawn.GetTransform().SetPosition(spawnAt);
    auto& manager = GameObject::Create("Bots").AddComponent<R::AscendoBotsRouteManager>();
    manager._botsConfig = platform::Resources::Load<Kordel::Script::Core::Bot::View::BotsConfig>("Configs/Bots/BotsConfig");
    manager._botNameViewConfig =
        platform::Resources::Load<Kordel::Script::Core::Bot::View::BotNameViewConfig>("Configs/Bots/BotNameViewConfig");
    manager._aiBrain =
        platform::Resources::Load<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour>("Configs/Bots/BotBrain");
    EXPECT_TRUE(manager._botsConfig && manager._aiBrain);
    manager._maxBotsCount = 1;
    R::TrackRoutes track;
    track.TrackName = "only";
    track.Weight = 1;
    track.SpawnPoints.emplace_back(&spawn.GetTransform());
    R::Route route;
    for (auto* p : points) route.Points.emplace_back(p);
    track.Routes.push_back(route);
    manager._botTracks.Tracks = {track};
    return manager;
  }
  // Names of the route points as bots enter them.
  void Record(std::vector<R::RoutePointTrigger*> points) {
    for (auto* p : points)
      p->OnBotEnter().Subscribe([this, p](GMI::IGameMember*) { entries.push_back(p->GetGameObject().Name()); });
  }
  std::vector<std::string> entries;
};

TEST_F(NavigationBotsTest, ARandomReachablePointIsOnTheMeshAndReachable) {
  // The main floor, and an island 3 m off it that no path joins.
  Blocks({{{0, 0, 0}, {20, 0, 20}}, {{14, 0, 0}, {2, 0, 2}}});
  struct Case {
    const char* name;
    Vector3 centre;
    float radius;
    int attempts;
    bool found;
  };
  const Case cases[] = {
      {"on the floor", {0, 0, 0}, 2, 8, true},
      {"no attempts", {0, 0, 0}, 2, 0, false},
      {"far off the mesh", {100, 0, 100}, 1, 8, false},
  };
  for (const Case& c : cases) {
    Vector3 result{7, 7, 7};
    EXPECT_EQ(NavMeshExtensions::TryFindRandomReachablePoint(c.centre, c.radius, result, c.attempts), c.found) << c.name;
    if (c.found) {
      EXPECT_LE(Flat(result, c.centre), c.radius + 0.01f) << c.name;
      EXPECT_NEAR(result.y, 0, 0.3f) << c.name;
    } else {
      EXPECT_EQ(result, c.centre) << c.name;
    }
  }
  // From the island the floor lies within reach of a draw but not of a path.
  int found = 0;
  for (int i = 0; i < 40; ++i) {
    Vector3 result;
    if (!NavMeshExtensions::TryFindRandomReachablePoint({14, 0, 0}, 5, result, 8)) continue;
    ++found;
    EXPECT_GT(result.x, 12.5f) << "a point off the island";
  }
  EXPECT_GT(found, 0);
}

// Three walks around the point, a third of a second apart; no spot ends it at once.
TEST_F(NavigationBotsTest, WanderWalksItsStepsAroundThePoint) {
  Blocks({{{0, 0, 0}, {20, 0, 20}}});
  auto& point = Point("P", {2, 0, 2});
  auto& bot = Bot({2, 0, 2});
  R::WanderInTriggerBehavior wander;
  wander.SearchRadius = 1.5f;
  auto& host = Host();
  platform::RoutineHandle running = host.StartRoutine(wander.Execute(&bot, &point, {}));
  Seconds(0.9);
  EXPECT_TRUE(running.IsRunning());
  Seconds(0.3);
  EXPECT_FALSE(running.IsRunning());
  ASSERT_EQ(bot.moves.size(), 3u);
  for (Vector3 m : bot.moves) EXPECT_LE(Flat(m, {2, 0, 2}), 1.51f);

  auto& away = Point("Away", {200, 0, 0});
  bot.moves.clear();
  running = host.StartRoutine(wander.Execute(&bot, &away, {}));
  EXPECT_FALSE(running.IsRunning());
  EXPECT_TRUE(bot.moves.empty());
}

TEST_F(NavigationBotsTest, PauseStepsNearThePointAndStandsItsWhile) {
  Blocks({{{0, 0, 0}, {20, 0, 20}}});
  auto& point = Point("P", {0, 0, 0});
  auto& bot = Bot({0, 0, 0});
  R::PauseInTriggerBehavior pause;
  auto& host = Host();
  platform::RoutineHandle running = host.StartRoutine(pause.Execute(&bot, &point, {}));
  Seconds(0.5);
  EXPECT_TRUE(running.IsRunning()) << "at least the shortest pause";
  ASSERT_EQ(bot.moves.size(), 1u);
  EXPECT_LE(Flat(bot.moves[0], {0, 0, 0}), 1.01f);
  Seconds(1.1);
  EXPECT_FALSE(running.IsRunning()) << "at most the longest";
}

// Two floors with a 2 m gap between them along z: the tool links them, and a path crosses.
TEST_F(NavigationBotsTest, TheGapToolLinksBothSidesOrSaysWhichIsMissing) {
  Blocks({{{0, 0, -5.5f}, {10, 0, 9}}, {{0, 0, 5.5f}, {10, 0, 9}}});
  nav::NavMeshPath before;
  nav::NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, nav::NavMesh::AllAreas, before);
  ASSERT_NE(before.status, nav::NavMeshPathStatus::PathComplete);
  struct Case {
    Vector3 start;
    const char* log;
    bool linked;
  };
  const Case cases[] = {
      {{100, 0, 0}, "Не удалось найти точку слева от разрыва.", false},
      {{0, 0, -13}, "Не удалось найти точку справа от разрыва.", false},
      {{0, 0, 0}, "Right Point: ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    platform::LogCapture logs(true);
    auto& go = GameObject::Create("Gap");
    auto& start = GameObject::Create("Start");
    start.GetTransform().SetPosition(c.start);
    auto& tool = go.AddComponent<R::NavMeshLinkGenerator>();
    tool.startingPoint = platform::Ref<platform::Transform>(&start.GetTransform());
    tool.FindEdgePoints();
    EXPECT_TRUE(logs.Contains(c.log));
    auto links = go.GetComponentsInChildren<nav::NavMeshLink>();
    ASSERT_EQ(links.size(), c.linked ? 1u : 0u);
    if (!c.linked) continue;
    EXPECT_TRUE(logs.Contains("Left Point: "));
    nav::NavMeshLink& link = *links[0];
    EXPECT_EQ(link.GetGameObject().Name(), "NavMeshLink");
    EXPECT_TRUE(link.Bidirectional());
    EXPECT_EQ(link.Area(), 2);
    EXPECT_NEAR(link.WorldStart().z, 5, 0.5f);
    EXPECT_NEAR(link.WorldEnd().z, -5, 0.5f);
    nav::NavMeshPath across;
    nav::NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, nav::NavMesh::AllAreas, across);
    EXPECT_EQ(across.status, nav::NavMeshPathStatus::PathComplete);
  }
}

// The shipped bot and brain on a mesh: it walks its route's points in order, wanders at each,
// and from the last one starts its track again.
TEST_F(NavigationBotsTest, AShippedBotWalksItsRouteToTheEndAndAgain) {
  platform::LogCapture logs(true);
  Blocks({{{0, 0, 0}, {40, 0, 40}}});
  auto* p1 = &Point("P1", {0, 0, -2});
  auto* p2 = &Point("P2", {6, 0, 4});
  auto* p3 = &Point("P3", {-4, 0, 8});
  auto& manager = ShippedManager({0, 0, -8}, {p1, p2, p3});
  auto wander = std::make_shared<R::WanderInTriggerBehavior>();
  wander->Chance = 2;
  auto config = std::make_shared<R::BotBehaviorConfig>();
  config->Behaviors.emplace_back(wander);
  manager._behaviorConfig = platform::AssetRef<R::BotBehaviorConfig>(config);
  Record({p1, p2, p3});
  manager.Initialize(&Course(2));
  for (int i = 0; i < 3000 && entries.size() < 4; ++i) Steps(1);
  ASSERT_GE(entries.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 4),
            (std::vector<std::string>{"P1", "P2", "P3", "P1"}));
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

// A bot that falls off mid-jump is put back by the course and takes the jump link again.
TEST_F(NavigationBotsTest, AShippedBotThatFellJumpsItsLinkAgain) {
  // Two blocks 1 m apart along z, away from the course's save points, and a jump link.
  Blocks({{{30, 0, 0}, {5, 0, 5}}, {{30, 0, 6}, {5, 0, 5}}});
  auto& linkObject = GameObject::Create("Link");
  linkObject.SetActive(false);
  auto& link = linkObject.AddComponent<nav::NavMeshLink>();
  link.SetStartPoint({30, 0, 1.8f});
  link.SetEndPoint({30, 0, 4.2f});
  link.SetArea(nav::NavMeshAreas::Jump);
  linkObject.SetActive(true);
  auto* p1 = &Point("P1", {30, 0, 6});
  auto* p2 = &Point("P2", {30, 0, 7.5f});
  auto& manager = ShippedManager({30, 0, -1.5f}, {p1, p2});
  auto& location = Course(2);
  location._botsManager = platform::Ref<Kordel::Script::Core::Ascendo::Bots::AscendoBotsManager>(&manager);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  auto* bot = engine.FindFirstObjectOfType<Kordel::Script::Core::GameMember::BotGameMemberBase>();
  ASSERT_NE(bot, nullptr);
  auto* ai = bot->AIController();
  ai->_noMissJump = true;
  for (int i = 0; i < 250 && !ai->isJumping; ++i) Steps(1);
  ASSERT_TRUE(ai->isJumping);
  Record({p1, p2});
  bot->GetTransform().SetPosition({30, -20, 0});  // into the course's fall volume
  Seconds(1.1);
  EXPECT_GT(bot->GetTransform().Position().y, -1) << "back on the course";
  for (int i = 0; i < 500 && entries.size() < 2; ++i) Steps(1);
  EXPECT_EQ(entries, (std::vector<std::string>{"P1", "P2"}));
}

}  // namespace
}  // namespace climb::testing
