/*
 * Gives each test a running engine in which a player assembled in code can be driven by input and
 * watched. A test builds its scene with Floor and MakePlayer, gives input through SetMove, Keys or
 * PressJump, and advances time with Steps or Seconds; PressJump is the one input helper that ticks
 * by itself. Player holds plain pointers into the scene, so a test that calls NewWorld has to
 * build its floor and player again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/kit/q_ragdoll.h"
#include "characters/kit/q_third_person_camera.h"
#include "characters/kit/q_third_person_input.h"
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"

namespace characters::testing {

using platform::GameObject;
using platform::Vector3;
namespace physics = platform::physics;
namespace animation = platform::animation;
namespace kit = Pelorn::qCharacterController;

// The animator data of a player: locomotion, falling, the jump states and the get-up.
inline std::shared_ptr<animation::AnimatorController> PlayerAnimatorController() {
  // Built anew on each call, so a test can append states or parameters to its own controller
  // without changing another player's.
  auto controller = std::make_shared<animation::AnimatorController>();
  using Type = animation::AnimatorControllerParameterType;
  for (const char* name : {"InputHorizontal", "InputVertical", "InputMagnitude", "GroundDistance", "VerticalVelocity"})
    controller->parameters.push_back({name, Type::Float});
  for (const char* name : {"IsGrounded", "IsStrafing", "IsSprinting", "Dance", "IsClimbing"})
    controller->parameters.push_back({name, Type::Bool});
  animation::AnimatorControllerLayer layer;
  layer.defaultState = "Free Locomotion";
  for (const char* name : {"Free Locomotion", "Falling", "Jump", "JumpMove", "DoubleJump", "GetUp"}) {
    animation::AnimatorState state;
    state.name = name;
    layer.states.push_back(state);
  }
  controller->layers.push_back(layer);
  return controller;
}

// A small physics scene: a floor and a player character made in code the way the template
// makes it (capsule body, controller, input, animator, ragdoll with hips and chest).
class CharacterFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  // The fixed seed makes random draws repeat from run to run; a derived fixture that overrides
  // SetUp has to call this one to keep that.
  void SetUp() override { platform::Random::Service().Seed(7); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(kStep);
  }
  // The added half rounds to the nearest tick, because the cast alone would cut off a quotient
  // just under a whole number. Seconds(0.7) runs 35 ticks.
  void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }

  // The default box is 1 high around y = -0.5, so its top lies at y = 0 and a player made with
  // feet at y = 0 stands on it.
  GameObject& Floor(Vector3 centre = {0, -0.5f, 0}, Vector3 size = {100, 1, 100}) {
    auto& go = GameObject::Create("Floor");
    go.GetTransform().SetPosition(centre);
    go.AddComponent<physics::BoxCollider>().SetSize(size);
    go.SetStatic(true);
    return go;
  }

  struct Player {
    GameObject* go = nullptr;
    kit::qThirdPersonController* cc = nullptr;
    kit::qThirdPersonInput* input = nullptr;
    kit::qRagdoll* ragdoll = nullptr;
    animation::Animator* animator = nullptr;
    physics::Rigidbody* body = nullptr;
    physics::Rigidbody* hips = nullptr;
    physics::Rigidbody* chest = nullptr;
  };

  Player MakePlayer(Vector3 feet, int maxJumps = 2) {
    Player p;
    auto& go = GameObject::Create("Player");
    go.SetActive(false);  // hooks run once everything is set
    go.SetTag("Player");
    go.GetTransform().SetPosition(feet);
    auto& capsule = go.AddComponent<physics::CapsuleCollider>();
    // Height 2 around y = 1 spans 0 to 2, which puts the object's own position at the feet.
    capsule.SetCenter({0, 1, 0});
    capsule.SetHeight(2);
    capsule.SetRadius(0.4f);
    p.body = &go.AddComponent<physics::Rigidbody>();
    p.body->SetMass(60);
    p.animator = &go.AddComponent<animation::Animator>();
    p.animator->SetController(PlayerAnimatorController());

    auto& hips = GameObject::Create("Hips", &go.GetTransform());
    hips.GetTransform().SetLocalPosition({0, 1, 0});
    hips.AddComponent<physics::BoxCollider>().SetSize({0.5f, 0.4f, 0.3f});
    p.hips = &hips.AddComponent<physics::Rigidbody>();
    p.hips->SetMass(10);
    auto& chest = GameObject::Create("Chest", &hips.GetTransform());
    // Relative to the hips, so the chest sits 1 + 0.45 = 1.45 above the feet. Its box starts at
    // 1.45 - 0.25 = 1.2, where the hips box ends (1 + 0.2).
    chest.GetTransform().SetLocalPosition({0, 0.45f, 0});
    chest.AddComponent<physics::BoxCollider>().SetSize({0.5f, 0.5f, 0.3f});
    p.chest = &chest.AddComponent<physics::Rigidbody>();
    p.chest->SetMass(10);
    auto& joint = chest.AddComponent<physics::CharacterJoint>();
    joint.SetConnectedBody(p.hips);

    p.cc = &go.AddComponent<kit::qThirdPersonController>();
    p.cc->SetMaxJumpCount(maxJumps);
    p.input = &go.AddComponent<kit::qThirdPersonInput>();
    p.ragdoll = &go.AddComponent<kit::qRagdoll>();
    p.ragdoll->hips.Reset(&hips.GetTransform());
    p.ragdoll->chest.Reset(p.chest);
    p.ragdoll->SetRagdollStabilizeTime(1);
    go.SetActive(true);
    p.go = &go;
    return p;
  }

  platform::input::QueuedInputDevice& Keys() { return platform::input::Input::Device(); }
  void SetMove(float x, float z) {
    platform::input::Input::SetAxis("Horizontal", x);
    platform::input::Input::SetAxis("Vertical", z);
  }
  // One press of the jump button: down for one frame, then up.
  void PressJump() {
    Keys().KeyDown(platform::input::KeyCode::Space);
    // This tick is the frame with the key down; the whole press costs two ticks, 0.04 s of test
    // time.
    Steps(1);
    Keys().KeyUp(platform::input::KeyCode::Space);
    Steps(1);
  }
  // The names of the states the animator was asked to fade to, in order.
  static std::vector<std::string> Fades(const animation::Animator& animator) {
    std::vector<std::string> out;
    // Other kinds of call are left out, and a state faded to twice appears twice.
    for (const auto& call : animator.Calls())
      if (call.kind == animation::AnimatorCall::Kind::CrossFadeFixed) out.push_back(call.Name());
    return out;
  }

  // A fresh world, for table cases that each need their own scene.
  void NewWorld() {
    // The old engine is gone before the next is built, so the two never exist side by side. The
    // random seed is not set again here.
    engine.reset();
    engine.emplace();
  }

  std::optional<platform::Engine> engine{std::in_place};
};

}  // namespace characters::testing
