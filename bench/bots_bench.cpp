// One frame (one fixed step) of 20 bots on a climb-sized course: 10 x 10 blocks of 5 x 5 m
// with 1 m gaps bridged by jump links, each bot a capsule body with its navigation AI, agent
// and a brain (CanMoveToTarget, MoveToTarget) walking challenge points across the course and
// jumping the links on its arcs; a bot that runs out of points gets new ones. The plain
// counterpart steers 20 bare agents to the same kind of points (the navigation alone).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "bench/block_course.h"
#include "characters/bots/brain_nodes.h"
#include "characters/kit/ai/fsm/q_fsm_behaviour_controller.h"
#include "characters/kit/ai/q_control_ai.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace platform;
using namespace platform::navigation;
using Pelorn::qCharacterController::AI::qAIMovementSpeed;
using Pelorn::qCharacterController::AI::qControlAI;
using namespace Pelorn::qCharacterController::AI::FSMBehaviour;

constexpr int kBots = 20;
constexpr double kStep = 0.02;

using bench::BlockTop;

Vector3 RandomTop() { return BlockTop(Random::Range(0, 10), Random::Range(0, 10)); }

std::shared_ptr<qFSMBehaviour> Brain() {
  auto can = std::make_shared<Kordel::Script::Core::Bot::FSMDecisions::CanMoveToTarget>();
  auto move = std::make_shared<Kordel::Script::Core::Bot::CustomFSMActions::MoveToTarget>();
  move->speed = qAIMovementSpeed::Running;
  auto brain = std::make_shared<qFSMBehaviour>();
  qStateDecisionObject decision{AssetRef<qStateDecision>(can), true};
  brain->states = {qFSMState{"Idle", {}, {qStateTransition{{decision}, "Move", ""}}},
                   qFSMState{"Move", {AssetRef<qStateAction>(move)}, {qStateTransition{{decision}, "", "Idle"}}}};
  return brain;
}

// Hands a bot three new points whenever it has none left.
struct PointFeeder : Behaviour {
  qControlAI* ai = nullptr;
  std::vector<Ref<GameObject>> points;
  void Update() override {
    if (ai->CurrentChallengePoint) return;
    for (auto& point : points) point->GetTransform().SetPosition(RandomTop());
    ai->SetMovePoints(points);
    ai->NeedMoveToChallengePoint = true;
  }
};

void BM_BotsFrame(benchmark::State& state) {
  std::optional<Engine> engine(std::in_place);
  Random::Service().Seed(3);
  bench::BlockCourse();
  auto brain = Brain();
  std::vector<qControlAI*> bots;
  for (int b = 0; b < kBots; ++b) {
    auto& go = GameObject::Create("Bot");
    go.SetActive(false);
    go.GetTransform().SetPosition(BlockTop(b % 10, b / 10 * 5));
    auto& capsule = go.AddComponent<physics::CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    capsule.SetRadius(0.4f);
    go.AddComponent<physics::Rigidbody>();
    go.AddComponent<NavMeshAgent>().radius = 0.4f;
    auto& ai = go.AddComponent<qControlAI>();
    ai.jumpHeight = 0.5f;
    ai.JumpFall = true;
    ai.ChanceToFall = 0;
    ai._noMissJump = true;  // every bot keeps walking for the whole run
    auto& fsm = go.AddComponent<qFSMBehaviourController>();
    fsm.fsmBehaviour = AssetRef<qFSMBehaviour>(brain);
    auto& feeder = go.AddComponent<PointFeeder>();
    feeder.ai = &ai;
    for (int p = 0; p < 3; ++p) feeder.points.emplace_back(&GameObject::Create("point"));
    go.SetActive(true);
    bots.push_back(&ai);
  }
  engine->AdvanceFrames(100, kStep);
  int jumpFrames = 0;
  for (auto _ : state) {
    engine->Tick(kStep);
    for (auto* ai : bots) jumpFrames += ai->isJumping ? 1 : 0;
  }
  // Shows the bots are out on the course: moving now, and in the air a share of the time.
  int moving = 0;
  for (auto* ai : bots) moving += ai->isJumping || ai->navMeshAgent()->Velocity().Magnitude() > 0.5f ? 1 : 0;
  state.counters["moving"] = moving;
  state.counters["jump_share"] = static_cast<double>(jumpFrames) / (static_cast<double>(state.iterations()) * kBots);
}
BENCHMARK(BM_BotsFrame)->Unit(benchmark::kMicrosecond);

// The plain counterpart: bare agents sent to random block tops, nothing else.
struct AgentFeeder : Behaviour {
  NavMeshAgent* agent = nullptr;
  void Update() override {
    if (!agent->PathPending() && agent->RemainingDistance() < 0.5f) agent->SetDestination(RandomTop());
  }
};

void BM_PlainAgentsFrame(benchmark::State& state) {
  std::optional<Engine> engine(std::in_place);
  Random::Service().Seed(3);
  bench::BlockCourse();
  for (int b = 0; b < kBots; ++b) {
    auto& go = GameObject::Create("Agent");
    go.GetTransform().SetPosition(BlockTop(b % 10, b / 10 * 5));
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.radius = 0.4f;
    agent.autoTraverseOffMeshLink = true;
    go.AddComponent<AgentFeeder>().agent = &agent;
  }
  engine->AdvanceFrames(100, kStep);
  for (auto _ : state) engine->Tick(kStep);
}
BENCHMARK(BM_PlainAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
