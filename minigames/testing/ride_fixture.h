/*
 * Sets up a scene in which a ride can be entered and observed. The constructor registers the
 * minigame types, resets the content root, and creates the event system and a rider; a test then
 * adds points, seats and a gate for the ride it builds. MakeRider and MakeGate leave pointers to
 * the components they create in the fixture's fields, which tests and derived fixtures use
 * afterwards. Both build their objects inactive and switch them on once wired, so start-up code
 * finds its references filled.
 */
#pragma once

// A ride's scene on the analytics test hub: the player's character with its kit (body,
// animator, controller, input, ragdoll) and a member that records teleports, the real panel
// manager over the shipped screen templates, and ads the test answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/kit/q_ragdoll.h"
#include "characters/kit/q_third_person_controller.h"
#include "characters/kit/q_third_person_input.h"
#include "climb/testing/climb_session_fixture.h"
#include "foundation/panels/panel_manager.h"
#include "minigames/attractions/attraction_adv_booster.h"
#include "minigames/attractions/attraction_base.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "minigames/minigames_types.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/content/content.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace minigames::testing {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;
namespace kit = Pelorn::qCharacterController;
namespace AB = Kordel::Script::Core::MiniGames::Attractions::Base;
namespace G = Kordel::Script::Core::Ascendo::Boosters;
namespace Trig = Kordel::Script::Core::Ascendo::Triggers::Base;

// The player's member: the fixture's recording member with the character's ragdoll.
class RideMember : public climb::testing::FakeMember {
 public:
  // Not owned: the ragdoll is a component on the same object, and MakeRider fills this in before
  // activation.
  kit::qRagdoll* ragdoll = nullptr;
  kit::qRagdoll* Ragdoll() const override { return ragdoll; }
};

inline std::shared_ptr<platform::animation::AnimatorController> RiderAnimator() {
  auto controller = std::make_shared<platform::animation::AnimatorController>();
  using Type = platform::animation::AnimatorControllerParameterType;
  for (const char* name : {"IsGrounded", "IsStrafing", "IsSprinting"}) controller->parameters.push_back({name, Type::Bool});
  platform::animation::AnimatorControllerLayer layer;
  layer.defaultState = "Free Locomotion";
  for (const char* name : {"Free Locomotion", "Falling", "Sitting", "Horse Riding", "Aim"}) {
    platform::animation::AnimatorState state;
    state.name = name;
    layer.states.push_back(state);
  }
  controller->layers.push_back(layer);
  return controller;
}

// Holds the scene's shared pieces. The component pointers don't own what they point to; the
// scene's objects do.
class RideFixture : public climb::testing::ClimbSessionFixture {
 protected:
  RideFixture() {
    // Comes first, before the constructor creates any objects of its own.
    Kordel::Script::RegisterMinigamesTypes();
    platform::Content::ResetRoot();
    GameObject::CreateWith<platform::ui::RectTransform>("[EventSystem]").AddComponent<platform::ui::EventSystem>();
    // Puts the rider 30 units back from the origin, leaving space for whatever a test places
    // there.
    MakeRider({0, 0, -30});
  }

  // The player at `feet`, handed out by the scene's player manager.
  RideMember& MakeRider(Vector3 feet) {
    auto& go = GameObject::Create("Player");
    // Components added to an inactive object don't wake yet. The SetActive(true) below starts them
    // together, after the animator has its controller and the member its ragdoll.
    go.SetActive(false);
    go.SetTag("Player");
    go.GetTransform().SetPosition(feet);
    auto& capsule = go.AddComponent<platform::physics::CapsuleCollider>();
    // A capsule 2 high centred at y 1 has its bottom at the object's own position, so `feet`
    // really is where the soles stand: with y 0 it spans 0 to 2.
    capsule.SetCenter({0, 1, 0});
    capsule.SetHeight(2);
    capsule.SetRadius(0.4f);
    body = &go.AddComponent<platform::physics::Rigidbody>();
    // Keeps physics from tipping the upright capsule over.
    body->SetConstraints(platform::physics::RigidbodyConstraints::FreezeRotation);
    animator = &go.AddComponent<platform::animation::Animator>();
    animator->SetController(RiderAnimator());
    cc = &go.AddComponent<kit::qThirdPersonController>();
    input = &go.AddComponent<kit::qThirdPersonInput>();
    ragdoll = &go.AddComponent<kit::qRagdoll>();
    rider = &go.AddComponent<RideMember>();
    rider->player = true;
    rider->ragdoll = ragdoll;
    go.SetActive(true);
    // The manager is created once. A second MakeRider call reuses it and points it, and the
    // fixture's fields, at the new rider; the earlier Player object stays in the scene.
    if (!players) players = &GameObject::Create("PlayerManager").AddComponent<climb::testing::FakePlayerManager>();
    players->member = rider;
    return *rider;
  }

  static Transform& Point(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.GetTransform().SetPosition(position);
    return go.GetTransform();
  }
  // Uses one transform for both parts of the place, so they coincide.
  static AB::AttractionPlace Seat(Transform& at) { return {platform::Ref<Transform>(&at), platform::Ref<Transform>(&at)}; }

  // The gate of a ride, with its walk-in button and the scene's pointer.
  G::AttractionAdvBooster& MakeGate(AB::AttractionControllerBase& ride, bool startWithAd = false,
                                   const std::string& name = "Carousel") {
    // Each call makes a new pointer and button, and the `pointer` and `button` fields follow the
    // latest gate.
    auto& pointerGo = GameObject::Create("TargetPointer");
    pointer = &pointerGo.AddComponent<Trig::TargetPointer>();
    auto& go = GameObject::Create("Gate");
    // The button is created as a child of this inactive object, so it stays asleep as well until
    // the gate is switched on.
    go.SetActive(false);
    auto& buttonGo = GameObject::Create("Button", &go.GetTransform());
    auto& volume = buttonGo.AddComponent<platform::physics::BoxCollider>();
    volume.SetSize({2, 2, 2});
    volume.SetIsTrigger(true);
    button = &buttonGo.AddComponent<Kordel::Script::Core::MiniGames::Attractions::AttractionTriggerButton>();
    // The button and the gate get the same pointer object.
    button->_targetPointer = platform::Ref<Trig::TargetPointer>(pointer);
    auto& gate = go.AddComponent<G::AttractionAdvBooster>();
    gate._targetPointer = platform::Ref<Trig::TargetPointer>(pointer);
    gate._attractionController = platform::Ref<AB::AttractionControllerBase>(&ride);
    gate._playerTriggerButton = platform::Ref<Trig::PlayerTriggerButton>(button);
    gate._analyticsEventName = name;
    // The default name gives the event name "Carousel" and the booster id "Carousel-gate".
    gate._boosterId = name + "-gate";
    gate._startWithAd = startWithAd;
    // Has to precede SetActive(true), so that the gate already holds the ads and panel managers
    // when it wakes.
    gate.Construct(adsManager, panels);
    go.SetActive(true);
    // One step lets the gate finish starting before the test touches it.
    Steps(1);
    return gate;
  }

  // The names of the states the animator was asked to fade to, in order.
  std::vector<std::string> Fades() const {
    // Repeated fades are kept, so a state requested twice appears twice. Other kinds of animator
    // call are left out.
    std::vector<std::string> out;
    for (const auto& call : animator->Calls())
      if (call.kind == platform::animation::AnimatorCall::Kind::CrossFadeFixed) out.push_back(call.Name());
    return out;
  }
  Vector3 RiderPosition() const { return rider->GetTransform().Position(); }

  Corvane::PanelManager::PanelManager panels;
  // The constructor's MakeRider call fills the rider's pointers; `pointer` and `button` stay null
  // until MakeGate runs.
  RideMember* rider = nullptr;
  platform::physics::Rigidbody* body = nullptr;
  platform::animation::Animator* animator = nullptr;
  kit::qThirdPersonController* cc = nullptr;
  kit::qThirdPersonInput* input = nullptr;
  kit::qRagdoll* ragdoll = nullptr;
  Trig::TargetPointer* pointer = nullptr;
  Kordel::Script::Core::MiniGames::Attractions::AttractionTriggerButton* button = nullptr;
};

}  // namespace minigames::testing
