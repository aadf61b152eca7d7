// Cost of one fixed step (with its frame) of 21 characters on a course of 500 boxes: the
// player through the kit's input, 20 bots' motors driven directly (ground checks, slopes,
// steps, jumps and air control every step), against the same capsules with their velocity
// written by a bare runner (the plain counterpart: physics alone). Aim: well under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "characters/kit/q_third_person_input.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace platform;
using namespace platform::physics;
using Pelorn::qCharacterController::qThirdPersonController;
using Pelorn::qCharacterController::qThirdPersonInput;

constexpr int kBots = 20;
constexpr double kStep = 0.02;

void BuildCourse() {
  for (int i = 0; i < 500; ++i) {
    auto& go = GameObject::Create("block");
    float x = static_cast<float>(i % 10) * 6.0f - 27.0f;
    float z = static_cast<float>(i / 10) * 6.0f;
    go.GetTransform().SetPosition({x, static_cast<float>(i / 10) * 0.25f - 0.5f, z});
    go.AddComponent<BoxCollider>().SetSize({5.5f, 1, 5.5f});
    go.SetStatic(true);
  }
}

GameObject& Capsule(const char* name, Vector3 feet) {
  auto& go = GameObject::Create(name);
  go.GetTransform().SetPosition(feet);
  auto& capsule = go.AddComponent<CapsuleCollider>();
  capsule.SetCenter({0, 1, 0});
  capsule.SetRadius(0.4f);
  go.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  return go;
}

Vector3 BotStart(int i) { return {static_cast<float>(i % 5) * 6.0f - 12.0f, 1, static_cast<float>(i / 5) * 6.0f + 6}; }

// A bot's motor driven the way its AI will: a heading, now and then a jump.
struct BotDriver : Behaviour {
  qThirdPersonController* cc = nullptr;
  float heading = 0;
  int steps = 0;
  void FixedUpdate() override {
    heading += 0.01f;
    cc->input = {std::sin(heading), 0, std::cos(heading)};
    cc->UpdateMoveDirection(nullptr);
    if (++steps % 60 == 0 && cc->canJump()) cc->Jump();
    cc->UpdateMotor();
    cc->ControlLocomotionType();
    cc->ControlRotationType();
  }
};

// The plain counterpart: the same capsules, velocity written, nothing else.
struct Runner : Behaviour {
  Rigidbody* body = nullptr;
  float heading = 0;
  void FixedUpdate() override {
    Vector3 v = body->Velocity();
    heading += 0.01f;
    body->SetVelocity({std::sin(heading) * 4.0f, std::max(v.y, -15.0f), std::cos(heading) * 4.0f});
  }
};

void BM_CharactersStep(benchmark::State& state) {
  std::optional<Engine> engine(std::in_place);
  BuildCourse();
  auto& player = Capsule("Player", {0, 1, 0});
  player.AddComponent<qThirdPersonController>();
  player.AddComponent<qThirdPersonInput>();
  for (int i = 0; i < kBots; ++i) {
    auto& bot = Capsule("Bot", BotStart(i));
    auto& driver = bot.AddComponent<BotDriver>();
    driver.cc = &bot.AddComponent<qThirdPersonController>();
    driver.heading = static_cast<float>(i);
  }
  input::Input::SetAxis("Vertical", 1);
  engine->AdvanceFrames(50, kStep);  // settled on the course
  // One iteration is one fixed step and its frame: the time shown is µs per step.
  for (auto _ : state) engine->Tick(kStep);
}
BENCHMARK(BM_CharactersStep)->Unit(benchmark::kMicrosecond);

void BM_PlainCapsulesStep(benchmark::State& state) {
  std::optional<Engine> engine(std::in_place);
  BuildCourse();
  for (int i = 0; i <= kBots; ++i) {
    auto& go = Capsule("Runner", i == kBots ? Vector3{0, 1, 0} : BotStart(i));
    auto& runner = go.AddComponent<Runner>();
    runner.body = go.GetComponent<Rigidbody>();
    runner.heading = static_cast<float>(i);
  }
  engine->AdvanceFrames(50, kStep);
  for (auto _ : state) engine->Tick(kStep);
}
BENCHMARK(BM_PlainCapsulesStep)->Unit(benchmark::kMicrosecond);

}  // namespace
