// Bots on weighted tracks: the draw by weight, the first spawns, walking a route point by point
// with a behaviour at a point, the end of a route and a fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "climb/bots/ascendo_bots_route_manager.h"
#include "climb/bots/bot_behaviors.h"
#include "climb/bots/route_point_trigger.h"
#include "climb/testing/bots_fixture.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace climb::testing {
namespace {

namespace R = Kordel::Script::Core::Ascendo::Bots::RouteManager;

// Builds tracks in code and drives a real manager with recording bots. A test places its points
// first, hands the tracks to Manager and then calls Start, which creates the first bot before it
// returns.
class RouteManagerTest : public BotsFixture {
 protected:
  // A box 2 units wide centred on the given position: a bot put at that position is inside, and
  // points 6 units apart do not overlap. The collider is added first so that it is there when the
  // trigger component is created.
  R::RoutePointTrigger& Point(const std::string& name, Vector3 at) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    go.AddComponent<platform::physics::BoxCollider>().SetSize({2, 2, 2});
    return go.AddComponent<R::RoutePointTrigger>();
  }
  platform::Transform& Spawn(Vector3 at) {
    auto& go = GameObject::Create("Spawn");
    go.GetTransform().SetPosition(at);
    return go.GetTransform();
  }
  // Neither spawns nor routes are required: the tests that only draw or list tracks pass both
  // empty, since those calls read just the weights and the number of tracks.
  static R::TrackRoutes Track(const std::string& name, float weight, std::vector<platform::Transform*> spawns,
                              std::vector<std::vector<R::RoutePointTrigger*>> routes) {
    R::TrackRoutes track;
    track.TrackName = name;
    track.Weight = weight;
    for (auto* s : spawns) track.SpawnPoints.emplace_back(s);
    for (const auto& points : routes) {
      R::Route route;
      for (auto* p : points) route.Points.emplace_back(p);
      track.Routes.push_back(route);
    }
    return track;
  }
  // The tracks are moved in before the location starts the manager, because from then on spawning
  // bots hold pointers into this list.
  R::AscendoBotsRouteManager& Manager(int maxBots, std::vector<R::TrackRoutes> tracks) {
    auto& manager = MakeManager<R::AscendoBotsRouteManager>(maxBots);
    manager._botTracks.Tracks = std::move(tracks);
    return manager;
  }
  // The location sets the bots up at the end of its own set-up.
  void Start(R::AscendoBotsRouteManager& manager) {
    location = &Course(2);
    location->_botsManager = platform::Ref<Kordel::Script::Core::Ascendo::Bots::AscendoBotsManager>(&manager);
    location->Initialize(&account, nullptr, nullptr, nullptr);
  }
  static std::vector<GameObject*> Objects(std::vector<R::RoutePointTrigger*> points) {
    std::vector<GameObject*> out;
    for (auto* p : points) out.push_back(&p->GetGameObject());
    return out;
  }
  // Sets the position directly and runs two steps, so that the physics can report the entry before
  // the test looks at the result.
  void MoveTo(RecordingBot& bot, Vector3 at) {
    bot.GetTransform().SetPosition(at);
    Steps(2);
  }
  std::shared_ptr<R::BotBehaviorConfig> Behaviours(std::vector<std::shared_ptr<R::BotBehavior>> list) {
    auto config = std::make_shared<R::BotBehaviorConfig>();
    for (auto& b : list) config->Behaviors.emplace_back(b);
    return config;
  }

  // Null until Start; tests that only draw or list tracks leave it so.
  A::AscendoLocation* location = nullptr;
};

// The draw is a value in [0, 1] times the total weight; "not above the weight" takes a track.
TEST_F(RouteManagerTest, ATrackIsDrawnByItsWeight) {
  struct Case {
    std::vector<float> weights;
    float draw;
    int chosen;
  };
  const Case cases[] = {
      {{1, 0, 3}, 0.5f, 2},  // r = 2: past the first (2 > 1), past the empty one, the third
      {{0, 0}, 0.7f, 0},     // all empty: the first, r = 0
      {{1, 1}, 1.0f, 1},
      {{1, 1}, 0.0f, 0},
      {{1, 1}, 0.5f, 0},     // the boundary belongs to the earlier track
  };
  for (const Case& c : cases) {
    std::vector<R::TrackRoutes> tracks;
    for (float w : c.weights) tracks.push_back(Track("t", w, {}, {}));
    auto& manager = Manager(1, tracks);
    const R::TrackRoutes* picked = manager.PickTrackByWeight(c.draw);
    ASSERT_NE(picked, nullptr);
    // The returned pointer points into the manager's own list, so the difference from its first
    // element is the track's index.
    EXPECT_EQ(picked - manager._botTracks.Tracks.data(), c.chosen) << "draw " << c.draw;
  }
  // Without tracks the call returns before it asks the random service for a value.
  auto& empty = Manager(1, {});
  EXPECT_EQ(empty.PickTrackByWeight(), nullptr);
}

// Against the seeded service: shares follow the weights, an empty weight is never drawn.
TEST_F(RouteManagerTest, SeededDrawsFollowTheWeights) {
  auto& manager = Manager(1, {Track("a", 1, {}, {}), Track("b", 0, {}, {}), Track("c", 3, {}, {})});
  std::map<const R::TrackRoutes*, int> count;
  platform::Random::Service().Seed(9);
  for (int i = 0; i < 4000; ++i) ++count[manager.PickTrackByWeight()];
  const auto& tracks = manager._botTracks.Tracks;
  // With a draw r between 0 and 4, any r up to 1 goes to the first track and what is left after
  // that is above 0, so the weight of 0 in the middle can't take it.
  EXPECT_EQ(count[&tracks[1]], 0);
  // The shares are 1/4 and 3/4 of the total weight. A tolerance of 0.03 is 120 of the 4000 draws,
  // more than four standard deviations, so another seed should pass as well.
  EXPECT_NEAR(count[&tracks[0]] / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(count[&tracks[2]] / 4000.0, 0.75, 0.03);
}

TEST_F(RouteManagerTest, TheFirstSpawnsGiveEachTrackABotBeforeAnyGetsASecond) {
  struct Case {
    int tracks;
    int maxBots;
    std::vector<int> expected;  // before shuffling
  };
  const Case cases[] = {
      {3, 5, {0, 1, 2, 1, 1}},  // each once, then two draws (only track 1 weighs)
      {5, 3, {0, 1, 2}},        // the first three in configured order
      {2, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<R::TrackRoutes> tracks;
    // Track 1 holds the whole weight, so the extra draws land on it without a seed; only a draw of
    // exactly 0 would stop at track 0.
    for (int i = 0; i < c.tracks; ++i) tracks.push_back(Track("t" + std::to_string(i), i == 1 ? 1.0f : 0.0f, {}, {}));
    auto& manager = Manager(c.maxBots, tracks);
    std::vector<int> got;
    for (const R::TrackRoutes* t : manager.BuildSpawnList()) got.push_back(static_cast<int>(t - manager._botTracks.Tracks.data()));
    EXPECT_EQ(got, c.expected) << c.tracks << " tracks, " << c.maxBots << " bots";
  }
}

// Five bots over three tracks, one every interval, each on its track's spawn point and route;
// the same seed spawns and routes them the same way.
TEST_F(RouteManagerTest, BotsSpawnOneAnIntervalOnTheirTracks) {
  // Builds the whole map anew, plays it until all the bots are out and returns one line for each
  // bot, so that two runs can be compared as lists.
  auto run = [this](std::uint32_t seed) {
    for (RecordingBot* old : Bots()) platform::Object::DestroyNow(old->GetGameObject());
    platform::Random::Service().Seed(seed);
    // The shuffle of the spawn list is seeded by a call of its own, apart from the random service
    // that draws spawn points and routes. Both are needed for a replay.
    Kordel::Script::Core::Extensions::EnumerableExtensions::InitState(static_cast<int>(seed));
    std::vector<R::TrackRoutes> tracks;
    std::vector<std::vector<R::RoutePointTrigger*>> routes;
    for (int t = 0; t < 3; ++t) {
      // The tracks stand at x = 40, 60 and 80, far enough apart that a bot can't touch another
      // track's points.
      const float x = 40.0f + 20.0f * static_cast<float>(t);
      auto* a = &Point("A", {x, 0, 0});
      auto* b = &Point("B", {x, 0, 6});
      auto* c = &Point("C", {x + 6, 0, 6});
      // Both spawn points lie outside the volume of A, so a bot keeps its full path while it
      // stands there. The two routes share A and differ in their last point, which is how the
      // trace tells them apart.
      tracks.push_back(Track("t" + std::to_string(t), t == 2 ? 1.0f : 0.0f, {&Spawn({x, 0, -4}), &Spawn({x, 0, -8})},
                             {{a, b}, {a, c}}));
    }
    auto& manager = Manager(5, tracks);
    manager._spawnInterval = 0.5f;
    Start(manager);
    // The spawn routine runs up to its first wait during set-up, so the first bot needs no step.
    EXPECT_EQ(Bots().size(), 1u);
    Steps(2);
    EXPECT_EQ(Bots().size(), 1u);
    Seconds(0.5);
    EXPECT_EQ(Bots().size(), 2u);
    // With 0.5 s between spawns the fifth bot comes about 2 s after the first, so it is out by
    // now. The further 2 s below show that the list is not started again.
    Seconds(2);
    EXPECT_EQ(Bots().size(), 5u);
    Seconds(2);
    EXPECT_EQ(Bots().size(), 5u);

    std::vector<std::string> trace;
    std::map<std::string, int> perTrack;
    for (RecordingBot* bot : Bots()) {
      const R::TrackRoutes* track = manager.TrackOf(bot);
      EXPECT_NE(track, nullptr);
      if (!track) continue;
      ++perTrack[track->TrackName];
      bool onSpawn = false;
      // Bodies that share a spawn point push each other apart a little.
      for (const auto& s : track->SpawnPoints) onSpawn |= Vector3::Distance(s->Position(), bot->At()) < 1.5f;
      EXPECT_TRUE(onSpawn) << track->TrackName << " " << bot->At().x << "," << bot->At().y << "," << bot->At().z;
      bool onRoute = false;
      for (const auto& route : track->Routes) {
        std::vector<GameObject*> points;
        for (const auto& p : route.Points) points.push_back(&p->GetGameObject());
        onRoute |= bot->Path() == points;
      }
      EXPECT_TRUE(onRoute);
      // The z position is written out in full, so even the small push between bodies has to repeat
      // in the second run.
      trace.push_back(track->TrackName + "@" + std::to_string(bot->At().z) + ">" + bot->Path().back()->Name());
    }
    // Each track gets one of the first three bots; the two left over are drawn by weight, and t2
    // alone has any, which makes three for it.
    EXPECT_EQ(perTrack, (std::map<std::string, int>{{"t0", 1}, {"t1", 1}, {"t2", 3}}));
    platform::Object::DestroyNow(manager.GetGameObject());
    platform::Object::DestroyNow(location->GetGameObject());
    // These lists still point at the objects of the course just destroyed; the next run's Start
    // builds a new course.
    challenges.clear();
    savePoints.clear();
    return trace;
  };
  const auto first = run(5);
  EXPECT_EQ(run(5), first);
}

// Point by point: a bot's own entry starts a wait for its arrival, then the points after it
// are its way; other bots' entries and entries while it is busy count for nothing, and a point
// entered while busy stays armed. At the last point the bot goes back to its track's first
// spawn point and takes a route of a newly drawn track.
TEST_F(RouteManagerTest, ABotWalksItsRouteToTheEndAndStartsAnother) {
  // Two ways to have no behaviour at a point: no config at all, and a config whose one behaviour
  // fails its roll. The walk must be the same in both.
  struct Case {
    const char* name;
    bool config;
  };
  for (const Case& c : {Case{"no behaviours", false}, Case{"none passing its chance", true}}) {
    SCOPED_TRACE(c.name);
    auto* p1 = &Point("P1", {30, 0, 0});
    auto* p2 = &Point("P2", {30, 0, 6});
    auto* p3 = &Point("P3", {30, 0, 12});
    auto* q1 = &Point("Q1", {60, 0, 0});
    auto* q2 = &Point("Q2", {60, 0, 6});
    auto& front = Spawn({30, 0, -8});
    auto& back = Spawn({30, 0, -4});
    auto& other = Spawn({60, 0, -4});
    // One bot: only the first track gets it; at the end every draw goes to the second.
    auto& manager = Manager(1, {Track("start", 0, {&front, &back}, {{p1, p2, p3}}), Track("next", 1, {&other}, {{q1, q2}})});
    if (c.config) {
      auto pause = std::make_shared<R::PauseInTriggerBehavior>();
      // A draw is at least 0 and so never below this chance.
      pause->Chance = 0;
      manager._behaviorConfig = platform::AssetRef<R::BotBehaviorConfig>(Behaviours({pause}));
    }
    Start(manager);
    RecordingBot& bot = *Bots().at(0);
    EXPECT_EQ(bot.Path(), Objects({p1, p2, p3}));

    MoveTo(bot, {30, 0, 0});
    EXPECT_TRUE(manager.IsBusy(&bot));
    const auto paths = bot.paths.size();
    Steps(3);
    EXPECT_EQ(bot.paths.size(), paths) << "waits for the bot's arrival";
    // One step is enough for the rest: the wait ends, no behaviour is found, and the points after
    // P1 are set in the same frame.
    bot.arrived = true;
    Steps(1);
    EXPECT_FALSE(manager.IsBusy(&bot));
    EXPECT_EQ(bot.Path(), Objects({p2, p3}));

    bot.arrived = false;
    MoveTo(bot, {30, 0, 6});
    EXPECT_TRUE(manager.IsBusy(&bot));
    // Physics does report this entry, but the filter drops it because the bot is still waiting at
    // P2.
    MoveTo(bot, {30, 0, 12});
    EXPECT_EQ(bot.Path(), Objects({p2, p3})) << "P3 while busy at P2";
    bot.arrived = true;
    Steps(1);
    EXPECT_EQ(bot.Path(), Objects({p3}));
    bot.arrived = false;
    // Out of the volume first, which spans z = 11 to 13: standing inside P3 gives no new entry, so
    // the bot has to leave and come back.
    MoveTo(bot, {30, 0, 20});
    MoveTo(bot, {30, 0, 12});
    EXPECT_TRUE(manager.IsBusy(&bot)) << "P3 stayed armed";
    EXPECT_TRUE(bot.teleports.empty());
    bot.arrived = true;
    Steps(1);
    ASSERT_EQ(bot.teleports.size(), 1u);
    // The bot may have started from either spawn point, but the return goes to the first in the
    // list.
    EXPECT_EQ(bot.teleports.back(), front.Position()) << "the first spawn point of the track it was on";
    EXPECT_EQ(manager.TrackOf(&bot)->TrackName, "next");
    // The draw for the next track has r above 0 in practice, so it passes the weight of 0 and
    // takes the second track with its only route.
    EXPECT_EQ(bot.Path(), Objects({q1, q2}));
    EXPECT_FALSE(manager.IsBusy(&bot));

    bot.arrived = false;
    MoveTo(bot, {30, 0, 0});
    EXPECT_FALSE(manager.IsBusy(&bot)) << "the old route's points are let go";
    MoveTo(bot, {60, 0, 0});
    EXPECT_TRUE(manager.IsBusy(&bot));

    // The next case builds points at the same positions, so the bots, the manager and the location
    // of this one have to be gone first.
    for (RecordingBot* old : Bots()) platform::Object::DestroyNow(old->GetGameObject());
    platform::Object::DestroyNow(manager.GetGameObject());
    platform::Object::DestroyNow(location->GetGameObject());
    challenges.clear();
    savePoints.clear();
  }
}

TEST_F(RouteManagerTest, OtherBotsEnteringAPointAreIgnored) {
  auto* p1 = &Point("P1", {30, 0, 0});
  auto* p2 = &Point("P2", {30, 0, 6});
  // Two tracks and two bots: each track gets one without a draw, so the weights play no part and
  // the bots can be told apart by track. P2 is on both routes, P1 on the first alone.
  auto& manager = Manager(2, {Track("a", 1, {&Spawn({30, 0, -4})}, {{p1, p2}}), Track("b", 1, {&Spawn({50, 0, -4})}, {{p2}})});
  manager._spawnInterval = 0.1f;
  Start(manager);
  Seconds(0.3);
  ASSERT_EQ(Bots().size(), 2u);
  RecordingBot* onA = nullptr;
  RecordingBot* onB = nullptr;
  for (RecordingBot* bot : Bots()) (manager.TrackOf(bot)->TrackName == "a" ? onA : onB) = bot;
  ASSERT_TRUE(onA && onB);
  // Bot A's subscription to P1 sees this entry and rejects it, because the bot that entered is
  // another one.
  MoveTo(*onB, {30, 0, 0});
  EXPECT_FALSE(manager.IsBusy(onA));
  EXPECT_FALSE(manager.IsBusy(onB)) << "P1 is no point of its route";
  // P1 still answers to its own bot: the earlier visit did not use up the single take.
  MoveTo(*onA, {30, 0, 0});
  EXPECT_TRUE(manager.IsBusy(onA));
}

// A fall ends the running behaviour; the bot is back on its track's first spawn point on a new
// route and takes that route's points.
TEST_F(RouteManagerTest, AFallDuringAPauseStartsTheBotAgain) {
  auto* p1 = &Point("P1", {30, 0, 0});
  auto* p2 = &Point("P2", {30, 0, 6});
  auto* q1 = &Point("Q1", {60, 0, 0});
  auto& first = Spawn({30, 0, -4});
  auto& manager = Manager(1, {Track("start", 0, {&first}, {{p1, p2}}), Track("next", 1, {&Spawn({60, 0, -4})}, {{q1}})});
  auto pause = std::make_shared<R::PauseInTriggerBehavior>();
  pause->Chance = 2;  // always a candidate
  // Equal limits make the pause a fixed 10 s, long enough for the fall to come in the middle of
  // it.
  pause->_minPause = pause->_maxPause = 10;
  manager._behaviorConfig = platform::AssetRef<R::BotBehaviorConfig>(Behaviours({pause}));
  Start(manager);
  RecordingBot& bot = *Bots().at(0);
  // Set before the bot enters, so the wait for arrival ends at once and the pause itself is what
  // the fall interrupts.
  bot.arrived = true;
  MoveTo(bot, {30, 0, 0});
  Steps(2);
  EXPECT_TRUE(manager.IsBusy(&bot)) << "pausing";
  EXPECT_TRUE(bot.moves.empty()) << "no mesh: it pauses where it stands";

  location->GameMemberFall(&bot);
  // The location passes a fall on after a delay of about 1 s, so the manager has handled it by
  // now.
  Seconds(1.1);
  ASSERT_EQ(bot.teleports.size(), 1u);
  EXPECT_EQ(bot.teleports.back(), first.Position());
  EXPECT_FALSE(manager.IsBusy(&bot));
  EXPECT_EQ(bot.Path(), Objects({q1}));
  // Longer than what was left of the pause. Had it gone on, its end would have set the path to P2,
  // the point after P1.
  Seconds(10);
  EXPECT_EQ(bot.Path(), Objects({q1})) << "the stopped pause sends it nowhere";
  // Cleared so that the bot stays busy at Q1 long enough to be seen; otherwise it would end the
  // one-point route right away.
  bot.arrived = false;
  MoveTo(bot, {60, 0, 0});
  EXPECT_TRUE(manager.IsBusy(&bot));
}

TEST_F(RouteManagerTest, ARoutePointReportsBotsOnlyAndEndsWithItsObject) {
  auto& point = Point("P", {30, 0, 0});
  auto* box = point.GetGameObject().GetComponent<platform::physics::BoxCollider>();
  EXPECT_TRUE(box->IsTrigger()) << "made a trigger when created";
  std::vector<GMI::IGameMember*> entered;
  bool completed = false;
  point.OnBotEnter().Subscribe([&](GMI::IGameMember* m) { entered.push_back(m); }, [&] { completed = true; });
  auto& walker = Member("Walker", false, {30, 0, -5});
  // A bot made by hand, without a manager, as the point should tell bots from other members by
  // itself. The body takes no gravity, so it stays at the height of the volume.
  auto& bot = GameObject::Create("Bot");
  bot.GetTransform().SetPosition({30, 0, -5});
  bot.AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
  bot.AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
  auto& member = bot.AddComponent<RecordingBot>();
  // One step with both outside, so that the moves below count as entries.
  Steps(1);
  walker.GetGameObject().GetTransform().SetPosition({30, 0, 0});
  bot.GetTransform().SetPosition({30, 0, 0.5f});
  Steps(2);
  EXPECT_EQ(entered, std::vector<GMI::IGameMember*>{&member}) << "a member that is no bot is not reported";
  // Destroy takes effect with the next step, and the end of the object then completes the stream
  // for its subscribers.
  platform::Object::Destroy(&point.GetGameObject());
  Steps(1);
  EXPECT_TRUE(completed);
}

// What a map scene says of its bots reaches the manager: tracks, spawn points, routes of route
// volumes, the behaviour list and the location's bots slot.
TEST_F(RouteManagerTest, AMapReadsItsBotTracksAndBehaviours) {
  // Both documents are registered before the map is built, because the map names the behaviour
  // list by path and the list names the pause in the same way.
  platform::AssetDatabase::Instance().AddDocument(
      "Test/Pause", platform::Json::parse(R"({"$type": "_Kordel.Script.Core.Ascendo.Bots.RouteManager.PauseInTriggerBehavior",
        "guid": "7a1b2c3d-0000-4000-8000-000000000001", "Chance": 0.3, "_minPause": 0.2, "_maxPause": 0.4})"));
  platform::AssetDatabase::Instance().AddDocument(
      "Test/Behaviours", platform::Json::parse(R"({"$type": "_Kordel.Script.Core.Ascendo.Bots.RouteManager.BotBehaviorConfig",
        "guid": "7a1b2c3d-0000-4000-8000-000000000002", "Behaviors": [{"path": "Test/Pause"}]})"));
  // References go by id. The location points to component 3, which comes later in the document, so
  // this also covers a reference to something not yet read. Id 4 is an object used as a transform,
  // while 6 and 8 are the trigger components themselves.
  platform::Template map("Test/BotsMap", "test", "", platform::Json::parse(R"({"objects": [
    {"id": 1, "name": "Location", "components": [
      {"type": "_Kordel.Script.Core.Ascendo.AscendoLocation", "fields": {"_botsManager": {"ref": 3}}}]},
    {"id": 2, "name": "Bots", "components": [
      {"type": "_Kordel.Script.Core.Ascendo.Bots.RouteManager.AscendoBotsRouteManager", "id": 3, "fields": {
        "_maxBotsCount": 4, "_spawnInterval": 0.5, "_behaviorConfig": {"path": "Test/Behaviours"},
        "_botTracks": {"Tracks": [{"TrackName": "left", "Weight": 2, "SpawnPoints": [{"ref": 4}],
                                   "Routes": [{"Points": [{"ref": 6}, {"ref": 8}]}]}]}}}],
     "children": [
      {"id": 4, "name": "Spawn"},
      {"id": 5, "name": "P1", "components": [
        {"type": "Platform.Physics.BoxCollider", "fields": {"size": {"x": 2, "y": 2, "z": 2}}},
        {"type": "_Kordel.Script.Core.Ascendo.Bots.RouteManager.RoutePointTrigger", "id": 6}]},
      {"id": 7, "name": "P2", "components": [
        {"type": "Platform.Physics.BoxCollider", "fields": {"size": {"x": 2, "y": 2, "z": 2}}},
        {"type": "_Kordel.Script.Core.Ascendo.Bots.RouteManager.RoutePointTrigger", "id": 8}]}]}]})"));
  platform::LogCapture logs(true);
  platform::Instantiate(map);
  // A type or field that fails to load should show up as a logged error, even where the checks
  // below do not look at it.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
  auto* location = engine.FindFirstObjectOfType<A::AscendoLocation>();
  auto* manager = engine.FindFirstObjectOfType<R::AscendoBotsRouteManager>();
  ASSERT_TRUE(location && manager);
  EXPECT_EQ(location->_botsManager.Get(), manager);
  EXPECT_EQ(manager->_maxBotsCount, 4);
  EXPECT_FLOAT_EQ(manager->_spawnInterval, 0.5f);
  ASSERT_EQ(manager->_botTracks.Tracks.size(), 1u);
  const R::TrackRoutes& track = manager->_botTracks.Tracks[0];
  EXPECT_EQ(track.TrackName, "left");
  EXPECT_FLOAT_EQ(track.Weight, 2);
  ASSERT_EQ(track.SpawnPoints.size(), 1u);
  EXPECT_EQ(track.SpawnPoints[0]->GetGameObject().Name(), "Spawn");
  ASSERT_EQ(track.Routes.size(), 1u);
  ASSERT_EQ(track.Routes[0].Points.size(), 2u);
  // The second point is checked by name because the order in the list is the walking order.
  EXPECT_EQ(track.Routes[0].Points[1]->GetGameObject().Name(), "P2");
  ASSERT_TRUE(manager->_behaviorConfig);
  ASSERT_EQ(manager->_behaviorConfig->Behaviors.size(), 1u);
  // The list holds the base type, so the cast proves that the type named in the document was
  // created.
  auto* pause = dynamic_cast<R::PauseInTriggerBehavior*>(manager->_behaviorConfig->Behaviors[0].Get());
  ASSERT_NE(pause, nullptr);
  EXPECT_FLOAT_EQ(pause->Chance, 0.3f);
  EXPECT_FLOAT_EQ(pause->SearchRadius, 1) << "the default";
  EXPECT_FLOAT_EQ(pause->_maxPause, 0.4f);
}

}  // namespace
}  // namespace climb::testing
