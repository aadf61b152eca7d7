// Cost of one fixed step of a climb-sized scene: 500 static boxes, 40 kinematic platforms
// moving back and forth, 20 capsule characters whose velocity is written every step, and
// 200 trigger volumes. 3000 steps are 60 s of game time.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace platform;
using namespace platform::physics;

struct Platform : Behaviour {
  Vector3 origin;
  float phase = 0;
  Rigidbody* body = nullptr;
  void FixedUpdate() override {
    float t = static_cast<float>(Time::FixedTime()) + phase;
    body->MovePosition(origin + Vector3{std::sin(t) * 3.0f, 0, 0});
    body->MoveRotation(Quaternion::Euler(0, t * 30.0f, 0));
  }
};

struct Runner : Behaviour {
  Rigidbody* body = nullptr;
  float heading = 0;
  void FixedUpdate() override {
    Vector3 v = body->Velocity();
    Vector3 dir{std::sin(heading), 0, std::cos(heading)};
    body->SetVelocity({dir.x * 4.0f, std::max(v.y, -15.0f), dir.z * 4.0f});
    heading += 0.01f;
  }
};

int g_enters = 0;
struct Counter : Behaviour {
  void OnTriggerEnter(Collider&) override { ++g_enters; }
};

void BuildCourse() {
  // Course blocks on a rising grid along +z.
  for (int i = 0; i < 500; ++i) {
    auto& go = GameObject::Create("block");
    float x = static_cast<float>(i % 10) * 6.0f - 27.0f;
    float z = static_cast<float>(i / 10) * 6.0f;
    go.GetTransform().SetPosition({x, static_cast<float>(i / 10) * 0.5f, z});
    go.AddComponent<BoxCollider>().SetSize({5, 1, 5});
    go.SetStatic(true);
  }
  for (int i = 0; i < 40; ++i) {
    auto& go = GameObject::Create("platform");
    Vector3 origin{static_cast<float>(i % 4) * 12.0f - 18.0f, static_cast<float>(i) + 3.0f,
                   static_cast<float>(i) * 7.0f};
    go.GetTransform().SetPosition(origin);
    go.AddComponent<BoxCollider>().SetSize({4, 0.5f, 4});
    auto& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    auto& mover = go.AddComponent<Platform>();
    mover.origin = origin;
    mover.phase = static_cast<float>(i);
    mover.body = &body;
  }
  for (int i = 0; i < 200; ++i) {
    auto& go = GameObject::Create("volume");
    go.GetTransform().SetPosition(
        {static_cast<float>(i % 10) * 6.0f - 27.0f, static_cast<float>(i / 10) * 0.5f + 1.5f, static_cast<float>(i / 10) * 15.0f});
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize({3, 2, 3});
    box.SetIsTrigger(true);
    go.AddComponent<Counter>();
  }
  for (int i = 0; i < 20; ++i) {
    auto& go = GameObject::Create("character");
    go.GetTransform().SetPosition({static_cast<float>(i % 10) * 6.0f - 27.0f, 3.0f, static_cast<float>(i / 10) * 6.0f});
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    auto& body = go.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    auto& runner = go.AddComponent<Runner>();
    runner.body = &body;
    runner.heading = static_cast<float>(i);
  }
}

void BM_ClimbSceneFixedStep(benchmark::State& state) {
  Engine engine;
  engine.Subsystem<PhysicsWorld>();
  BuildCourse();
  engine.Tick(0.02);
  for (auto _ : state) {
    engine.Tick(0.02);  // exactly one fixed step
  }
  state.counters["steps"] = static_cast<double>(state.iterations());
  state.counters["trigger_enters"] = g_enters;
}
BENCHMARK(BM_ClimbSceneFixedStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
