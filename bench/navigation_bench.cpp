// Navigation costs of a climb-sized map: building the navmesh of a course of 500 static boxes
// (a rising grid of 5 x 5 m blocks with 1 m gaps bridged by 450 jump links), and one frame of 20
// agents steering across a floor with pillars, each sent to a new point when it arrives. The
// plain counterpart of steering moves 20 points straight toward their targets.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"

namespace {

using namespace platform;
using namespace platform::navigation;

// The size is the full extent of the box, so its top lies at center.y + size.y / 2.
void Block(Vector3 center, Vector3 size) {
  auto& go = GameObject::Create("block");
  go.GetTransform().SetPosition(center);
  go.SetStatic(true);
  go.AddComponent<physics::BoxCollider>().SetSize(size);
}

// Lays 50 rows of ten blocks along z, each row 0.5 m higher than the last. Block 23 is in column 3
// of row 2, which puts it at x = 3 * 6 - 27 = -9, y = 1, z = 12.
void Course() {
  for (int i = 0; i < 500; ++i) {
    float x = static_cast<float>(i % 10) * 6.0f - 27.0f;
    float z = static_cast<float>(i / 10) * 6.0f;
    Block({x, static_cast<float>(i / 10) * 0.5f, z}, {5, 1, 5});
  }
}

// Joins each block to its right-hand neighbour with the same position formulas as Course, so the
// two must change together. Nine links in each of 50 rows make 450.
void Links() {
  for (int i = 0; i < 500; ++i) {
    // The last block of a row has no neighbour on its right.
    if (i % 10 == 9) continue;
    // The added 0.5 is half the block height, which puts the link ends on the top face.
    float x = static_cast<float>(i % 10) * 6.0f - 27.0f, y = static_cast<float>(i / 10) * 0.5f + 0.5f;
    float z = static_cast<float>(i / 10) * 6.0f;
    auto& go = GameObject::Create("NavMeshLink");
    // The object stays inactive until the points and the area are set, so the link does not become
    // active half configured.
    go.SetActive(false);
    auto& link = go.AddComponent<NavMeshLink>();
    // A block reaches 2.5 m from its centre, so the link starts 0.7 m inside the right edge. It
    // ends at 4.2, which is 0.7 m inside the next block, whose near edge is at 3.5.
    link.SetStartPoint({x + 1.8f, y, z});
    link.SetEndPoint({x + 4.2f, y, z});
    link.SetArea(NavMeshAreas::Jump);
    go.SetActive(true);
  }
}

void BM_NavMeshBuild(benchmark::State& state) {
  Engine engine;
  Course();
  std::size_t layers = 0;
  for (auto _ : state) {
    // Collecting the sources is inside the loop, so the time covers both the gathering of
    // colliders and the build.
    auto sources = NavMeshSurface::CollectSources(engine.ActiveScene(), NavMeshCollectGeometry::PhysicsColliders,
                                                  LayerMask{~0u});
    NavMeshData data = BuildNavMeshData(sources, {});
    layers = data.layers.size();
    benchmark::DoNotOptimize(data.layers.data());
  }
  state.counters["tile_layers"] = static_cast<double>(layers);
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// The whole start of a map: the surface builds, the world sets up tiles, links and queries.
void BM_NavMeshSceneLoad(benchmark::State& state) {
  for (auto _ : state) {
    // The engine lives for one iteration, so its set-up and tear-down are timed too, and no
    // objects pile up between iterations.
    Engine engine;
    Course();
    Links();
    auto& go = GameObject::Create("surface");
    go.AddComponent<NavMeshSurface>();
    NavMeshPath path;
    // The two points lie on top of blocks 0 and 1 with the 1 m gap between them, so a complete
    // path shows that the links were taken up.
    NavMesh::CalculatePath({-27, 0.5f, 0}, {-21, 0.5f, 0}, NavMesh::AllAreas, path);
    if (path.status != NavMeshPathStatus::PathComplete) state.SkipWithError("the links do not join the blocks");
  }
}
BENCHMARK(BM_NavMeshSceneLoad)->Unit(benchmark::kMillisecond);

constexpr int kAgents = 20;
// The corners are listed in order around the floor, so going from one leg to the next follows a
// side, not a diagonal.
const std::array<Vector3, 4> kCorners = {Vector3{-22, 0, -22}, Vector3{22, 0, -22}, Vector3{22, 0, 22},
                                         Vector3{-22, 0, 22}};
// Each agent has its own spot at a corner, so that they cross and pass rather than queue.
Vector3 Goal(int agent, int leg) {
  // The 20 agents form a 5 by 4 pattern around the corner. Agent 7 on leg 2 gets x = 22 + 2 * 2.5
  // - 5 = 22 and z = 22 + 1 * 2.5 - 3.75 = 20.75. The largest offset, 5, keeps goals inside the
  // floor's half width of 30.
  return kCorners[static_cast<std::size_t>(leg)] +
         Vector3{static_cast<float>(agent % 5) * 2.5f - 5.0f, 0, static_cast<float>(agent / 5) * 2.5f - 3.75f};
}

void BM_AgentsSteering(benchmark::State& state) {
  Engine engine;
  // With its centre at -0.5 and a height of 1, the floor's top is at y = 0, where agents and goals
  // are placed.
  Block({0, -0.5f, 0}, {60, 1, 60});
  for (int i = 0; i < 30; ++i)
    Block({static_cast<float>(i % 6) * 8.0f - 20.0f, 1, static_cast<float>(i / 6) * 8.0f - 20.0f}, {1.5f, 2, 1.5f});
  // The surface is added once the floor and the pillars stand, so that its build can take them in.
  GameObject::Create("surface").AddComponent<NavMeshSurface>();
  std::vector<NavMeshAgent*> agents;
  std::vector<int> leg(kAgents, 0);
  for (int i = 0; i < kAgents; ++i) {
    auto& go = GameObject::Create("agent");
    // Agents start in a line along z = 0, between the pillar rows at z = -4 and z = 4.
    go.GetTransform().SetPosition({static_cast<float>(i) * 2.4f - 23.0f, 0, 0});
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.stoppingDistance = 1.0f;
    agent.SetDestination(Goal(i, i % 4));
    leg[static_cast<std::size_t>(i)] = i % 4;
    agents.push_back(&agent);
  }
  std::int64_t arrivals = 0, moving = 0, refused = 0;
  for (auto _ : state) {
    engine.Tick(1.0 / 60);
    for (int i = 0; i < kAgents; ++i) {
      auto& a = *agents[static_cast<std::size_t>(i)];
      // The speed is compared squared: 0.25 stands for 0.5 m/s.
      if (a.Velocity().SqrMagnitude() > 0.25f) ++moving;
      if (!a.PathPending() && a.RemainingDistance() <= a.stoppingDistance) {
        int& l = leg[static_cast<std::size_t>(i)];
        l = (l + 1) % 4;
        // The leg advances even when the destination is refused, so an agent that still counts as
        // arrived tries the following corner on the next frame.
        ++(a.SetDestination(Goal(i, l)) ? arrivals : refused);
      }
    }
  }
  state.counters["arrivals"] = static_cast<double>(arrivals);
  state.counters["refused"] = static_cast<double>(refused);
  // The share is 1 when every agent is above the speed limit in every frame.
  state.counters["moving_share"] = static_cast<double>(moving) / (static_cast<double>(state.iterations()) * kAgents);
}
BENCHMARK(BM_AgentsSteering)->Unit(benchmark::kMicrosecond);

void BM_AgentsSteering_Plain(benchmark::State& state) {
  std::vector<Vector3> positions, targets;
  for (int i = 0; i < kAgents; ++i) {
    positions.push_back({static_cast<float>(i) * 2.4f - 23.0f, 0, 0});
    targets.push_back(Goal(i, i % 4));
  }
  const float step = 3.5f / 60.0f;
  for (auto _ : state) {
    for (int i = 0; i < kAgents; ++i) {
      auto& p = positions[static_cast<std::size_t>(i)];
      Vector3 to = targets[static_cast<std::size_t>(i)] - p;
      float d = to.Magnitude();
      // This also keeps d away from zero for the division below.
      if (d <= 1.0f) {
        // The mask gives an index from 0 to 3 for negative sums too, where % could give a negative
        // one: agent 2 at x = -5.7 has 2 - 5 = -3, and -3 & 3 is 1.
        targets[static_cast<std::size_t>(i)] = Goal(i, (i + static_cast<int>(p.x)) & 3);
        continue;
      }
      p = p + to * (std::min(step, d) / d);
    }
    benchmark::DoNotOptimize(positions.data());
  }
}
BENCHMARK(BM_AgentsSteering_Plain)->Unit(benchmark::kMicrosecond);

}  // namespace
