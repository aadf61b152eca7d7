// One frame (one fixed step) of a climb map's 20 route bots: the shipped bot template and
// brain on a course of 5 x 5 m blocks joined by jump links, an AscendoBotsRouteManager with
// four weighted tracks of two routes each (six route-point volumes a route), pauses and
// wanders at a third of the points, and every bot sent round its track again at the end. The
// counterpart runs the same 20 bots over the same points fed straight to their AI (no manager,
// no route volumes, no behaviours): the navigation and the kit alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "bench/block_course.h"
#include "characters/bots/bot_shooter_game_member.h"
#include "characters/bots/bots_config.h"
#include "characters/emotions/i_emotion_catalogue.h"
#include "characters/kit/q_ragdoll.h"
#include "climb/bots/ascendo_bots_route_manager.h"
#include "climb/bots/bot_behaviors.h"
#include "climb/climb_types.h"
#include "climb/course/ascendo_challenge.h"
#include "climb/course/ascendo_location.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"

namespace {

using namespace platform;
namespace nav = platform::navigation;
namespace R = Kordel::Script::Core::Ascendo::Bots::RouteManager;
namespace A = Kordel::Script::Core::Ascendo;
using Kordel::Script::Core::Bot::View::BotsConfig;
using Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour;

constexpr int kBots = 20;
constexpr int kTracks = 4;
constexpr int kPointsPerRoute = 6;
constexpr double kStep = 0.02;

// The emotions list is a meta-layer asset; the bots dance a stand-in.
class BenchEmotions : public ConfigAsset, public Kordel::Script::Core::Emotions::IEmotionCatalogue {
 public:
  bool HasEmotion(const std::string&) const override { return true; }
  std::string GetAnimationName(const std::string&) const override { return "Dance_Wave"; }
  std::string RandomEmotionGuid() const override { return "bench"; }
};

void UseShippedBots() {
  static const bool once = [] {
    Kordel::Script::RegisterFoundationTypes();
    Kordel::Script::RegisterClimbTypes();
    TypeRegistry::Asset<BenchEmotions>("_Bench.Emotions");
    return true;
  }();
  (void)once;
  Content::ResetRoot();
  AssetDatabase::Instance().AddDocument("Configs/Emotions/DanceAnimationConfig",
                                        Json{{"$type", "_Bench.Emotions"}, {"guid", "0c9b8a7d-6e5f-4a3b-9c2d-1e0f9a8b7c6e"}});
}

using bench::BlockTop;

// A route up the course: one block column per track, zigzagging to the next one.
std::vector<Vector3> RouteTops(int track, int variant) {
  std::vector<Vector3> tops;
  for (int p = 0; p < kPointsPerRoute; ++p) tops.push_back(BlockTop(track * 2 + (p + variant) % 2, 1 + p));
  return tops;
}

// The location the manager is set up with: two challenges and a fall volume under the course
// (a bot that misses a jump is back at its track's first spawn point a second later).
A::AscendoLocation& Location() {
  auto& root = GameObject::Create("Location");
  auto& location = root.AddComponent<A::AscendoLocation>();
  for (int id = 1; id <= 2; ++id) {
    auto& go = GameObject::Create("C", &root.GetTransform());
    auto& challenge = go.AddComponent<A::AscendoChallenge>();
    challenge._id = id;
    location._challenges.emplace_back(&challenge);
  }
  auto& fall = GameObject::Create("FallVolume", &root.GetTransform());
  fall.GetTransform().SetPosition({0, -10, 30});
  auto& box = fall.AddComponent<physics::BoxCollider>();
  box.SetSize({200, 4, 200});
  box.SetIsTrigger(true);
  fall.AddComponent<A::AscendoObstacle>().Init(&location);
  return location;
}

// Shows the bots are out on the course: walking, or in the air on a link's arc.
void Report(benchmark::State& state, Engine& engine) {
  int out = 0;
  for (auto* bot : engine.FindObjectsOfType<Kordel::Script::Core::GameMember::BotGameMemberBase>()) {
    auto* agent = bot->NavMeshAgent();
    out += bot->AIController()->isJumping || (agent && agent->Velocity().Magnitude() > 0.5f) ? 1 : 0;
  }
  state.counters["out"] = out;
}

void BM_ClimbBotsOnRoutesFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  std::optional<Engine> engine(std::in_place);
  Random::Service().Seed(3);
  UseShippedBots();
  bench::BlockCourse();
  auto& manager = GameObject::Create("Bots").AddComponent<R::AscendoBotsRouteManager>();
  manager._botsConfig = Resources::Load<BotsConfig>("Configs/Bots/BotsConfig");
  manager._aiBrain = Resources::Load<qFSMBehaviour>("Configs/Bots/BotBrain");
  manager._maxBotsCount = kBots;
  manager._spawnInterval = 0;
  for (int t = 0; t < kTracks; ++t) {
    R::TrackRoutes track;
    track.TrackName = "track" + std::to_string(t);
    track.Weight = static_cast<float>(t + 1);
    auto& spawn = GameObject::Create("spawn");
    spawn.GetTransform().SetPosition(BlockTop(t * 2, 0));
    track.SpawnPoints.emplace_back(&spawn.GetTransform());
    for (int variant = 0; variant < 2; ++variant) {
      R::Route route;
      for (Vector3 top : RouteTops(t, variant)) {
        auto& go = GameObject::Create("point");
        go.GetTransform().SetPosition(top);
        auto& box = go.AddComponent<physics::BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetCenter({0, 1, 0});
        route.Points.emplace_back(&go.AddComponent<R::RoutePointTrigger>());
      }
      track.Routes.push_back(route);
    }
    manager._botTracks.Tracks.push_back(track);
  }
  auto pause = std::make_shared<R::PauseInTriggerBehavior>();
  pause->Chance = 0.2f;
  auto wander = std::make_shared<R::WanderInTriggerBehavior>();
  wander->Chance = 0.15f;
  auto behaviours = std::make_shared<R::BotBehaviorConfig>();
  behaviours->Behaviors = {AssetRef<R::BotBehavior>(pause), AssetRef<R::BotBehavior>(wander)};
  manager._behaviorConfig = AssetRef<R::BotBehaviorConfig>(behaviours);
  manager.Initialize(&Location());
  engine->AdvanceFrames(300, kStep);
  for (auto _ : state) engine->Tick(kStep);
  state.counters["bots"] = static_cast<double>(manager.SpawnedBots.size());
  Report(state, *engine);
}
BENCHMARK(BM_ClimbBotsOnRoutesFrame)->Unit(benchmark::kMicrosecond);

// The counterpart: the same bots, each handed its route's points again whenever it has none
// left, and put back on its start when it fell off the course.
struct PointFeeder : Behaviour {
  Kordel::Script::Core::GameMember::BotGameMemberBase* bot = nullptr;
  Transform* start = nullptr;
  std::vector<Ref<GameObject>> points;
  void Update() override {
    if (bot->GetTransform().Position().y < -8) {
      bot->Teleport(*start, true);
      bot->SetChallengePoints(points);
    }
    if (bot->AIController()->CurrentChallengePoint) return;
    bot->SetChallengePoints(points);
  }
};

void BM_FedBotsFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  std::optional<Engine> engine(std::in_place);
  Random::Service().Seed(3);
  UseShippedBots();
  bench::BlockCourse();
  auto config = Resources::Load<BotsConfig>("Configs/Bots/BotsConfig");
  auto brain = Resources::Load<qFSMBehaviour>("Configs/Bots/BotBrain");
  for (int b = 0; b < kBots; ++b) {
    const int track = b % kTracks;
    auto made = Instantiate(*config->Bots().at(0).ShooterController, BlockTop(track * 2, 0), Quaternion::Identity());
    auto* bot = made->GetComponent<Kordel::Script::Core::GameMember::BotGameMemberBase>();
    bot->Initialization();
    bot->SetFSM(brain.get());
    auto& feeder = made->AddComponent<PointFeeder>();
    feeder.bot = bot;
    auto& start = GameObject::Create("start");
    start.GetTransform().SetPosition(BlockTop(track * 2, 0));
    feeder.start = &start.GetTransform();
    for (Vector3 top : RouteTops(track, b % 2)) {
      auto& go = GameObject::Create("point");
      go.GetTransform().SetPosition(top);
      feeder.points.emplace_back(&go);
    }
  }
  engine->AdvanceFrames(300, kStep);
  for (auto _ : state) engine->Tick(kStep);
  Report(state, *engine);
}
BENCHMARK(BM_FedBotsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
