// The air stream: its phases and lights, the push and the blow-off, safe zones, and the switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/air_stream/air_stream.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace minigames::testing {
namespace {

namespace AS = Kordel::Script::Core::MiniGames::Attractions::AirStream;
using Colour = AS::FlashLightIndicatorColor;

// The course runs along z: the activate trigger at 10, the stream from 15 to 25, the deactivate
// trigger at 40. Tests move the rider between those spots and read the result from the controller,
// the lamp, the ragdoll and the character's resistance.
class AirStreamTest : public RideFixture {
 protected:
  AirStreamTest() {
    auto& go = GameObject::Create("AirStream");
    // The controller's object stays off until its references and phases are filled in, so it can't
    // start with half of them.
    go.SetActive(false);
    stream = &Volume<AS::AirStreamTrigger>("Stream", {0, 1, 20}, {10, 2, 10});
    activate = &Volume<Trig::PlayerEventTrigger>("Activate", {0, 1, 10}, {4, 2, 2});
    deactivate = &Volume<Trig::PlayerEventTrigger>("Deactivate", {0, 1, 40}, {4, 2, 2});
    // Zone A spans x 2 to 4 and zone B 2.5 to 4.5, so x = 3 is inside both while 4.3 is past A's
    // edge but still within B.
    zoneA = &Volume<AS::AirStreamSafeZone>("ZoneA", {3, 1, 20}, {2, 2, 2});
    zoneB = &Volume<AS::AirStreamSafeZone>("ZoneB", {3.5f, 1, 20}, {2, 2, 2});  // overlaps A
    // Off from the start, so the test that finds it active later proves that the activate trigger
    // switched it on.
    stream->GetGameObject().SetActive(false);
    blades = &Point("Blades", {0, 5, 26}, &go.GetTransform());
    particles = &GameObject::Create("Wind").AddComponent<platform::render::ParticleSystem>();
    auto& lampGo = GameObject::Create("Lamp");
    lamp = &lampGo.AddComponent<platform::render::MeshRenderer>();
    // Slot 0 holds the lamp's frame and slot 1 the colour. It must match _materialId below and the
    // slot that Light() reads.
    lamp->SetSharedMaterials({frame, colours[0]});
    auto& light = lampGo.AddComponent<AS::FlashLightAirStreamController>();
    light._flashLightMeshRenderer = platform::Ref<platform::render::MeshRenderer>(lamp);
    light._materialId = 1;
    // The loop index doubles as the enum value, and Light() relies on the same pairing to turn a
    // material back into a colour.
    for (int c = 0; c < 3; ++c)
      light._flashLightAirStreamIndicators.push_back({platform::AssetRef<platform::render::Material>(colours[c]),
                                                      static_cast<Colour>(c)});

    controller = &go.AddComponent<AS::AirStreamController>();
    controller->_airStreamTrigger = platform::Ref<AS::AirStreamTrigger>(stream);
    controller->_activateTrigger = platform::Ref<Trig::PlayerEventTrigger>(activate);
    controller->_deactivateTrigger = platform::Ref<Trig::PlayerEventTrigger>(deactivate);
    controller->_safeZones = {platform::Ref<AS::AirStreamSafeZone>(zoneA), platform::Ref<AS::AirStreamSafeZone>(zoneB)};
    // Three phases of 2 s make a 6 s cycle with forces 0, 3 and 10. Each phase's next colour is
    // the colour of the phase after it, and the last one leads back to green, so the lights join
    // up round the loop.
    controller->_airStreamSettings = {Phase(0, {}, 2, Colour::Green, Colour::Yellow),
                                      Phase(3, {1, 0, 0}, 2, Colour::Yellow, Colour::Red),
                                      Phase(10, {0, 1, 1}, 2, Colour::Red, Colour::Green)};
    controller->_airStreamBlades = platform::Ref<Transform>(blades);
    controller->_airStreamParticles = {platform::Ref<platform::render::ParticleSystem>(particles)};
    controller->_flashLightAirStreamControllers = {platform::Ref<AS::FlashLightAirStreamController>(&light)};
    go.SetActive(true);
    Steps(1);
  }

  // Positions give the centre of the box: a centre at y = 1 with height 2 reaches from 0 to 2,
  // around a rider whose feet are at 0. The collider is in place before T is added.
  template <class T>
  T& Volume(const std::string& name, Vector3 centre, Vector3 size) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(centre);
    auto& box = go.AddComponent<platform::physics::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return go.AddComponent<T>();
  }
  // The blades turn at the same speed in every phase, calm included. With an indicator time of 1.5
  // s in a 2 s phase, the next colour shows for the last 0.5 s.
  static AS::AirStreamSettings Phase(float force, Vector3 direction, float duration, Colour colour, Colour next) {
    AS::AirStreamSettings s;
    s._force = force;
    s._direction = direction;
    s._duration = duration;
    s._bladesSpeed = 1;
    s._particleSpeed = 1 + force;
    s._flashLightIndicatorColor = colour;
    s._nextFlashLightIndicatorColor = next;
    s._flashLightIndicatorDuration = 1.5f;
    return s;
  }
  // A jump, not a walk: nothing between the two spots is touched. A rider who was blown off is
  // stood up first and loses any speed, then three steps let the triggers notice the move. Those
  // steps also advance the phase clock.
  void WalkTo(Vector3 feet) {
    if (ragdoll->isActive()) ragdoll->RestoreRagdoll();
    rider->GetTransform().SetPosition(feet);
    body->SetVelocity({});
    Steps(3);
  }
  // Materials are compared by pointer, since the three are otherwise alike. If none matches, the
  // failure is recorded and green is returned only to satisfy the return type.
  Colour Light() const {
    const auto shown = lamp->SharedMaterials().at(1);
    for (int c = 0; c < 3; ++c)
      if (shown == colours[c]) return static_cast<Colour>(c);
    ADD_FAILURE() << "no colour shown";
    return Colour::Green;
  }
  float Push() const { return cc->ResistanceMagnitude(); }
  // Call it with the rider already at the deactivate trigger. It checks the resting state, then
  // goes back to the activate trigger and waits 3 s, longer than one phase, so a restart would
  // show as a state machine or as turning blades.
  void ExpectOffForGood() {
    EXPECT_EQ(controller->StateMachine(), nullptr);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_EQ(Light(), Colour::Green);
    EXPECT_FLOAT_EQ(Push(), 0.0f);
    const float yaw = blades->LocalEulerAngles().y;
    WalkTo({0, 0, 10});  // the activate trigger is off too
    StepSeconds(3);
    EXPECT_EQ(controller->StateMachine(), nullptr);
    EXPECT_FLOAT_EQ(blades->LocalEulerAngles().y, yaw);
  }

  std::shared_ptr<platform::render::Material> frame = std::make_shared<platform::render::Material>();
  std::shared_ptr<platform::render::Material> colours[3] = {std::make_shared<platform::render::Material>(),
                                                             std::make_shared<platform::render::Material>(),
                                                             std::make_shared<platform::render::Material>()};
  AS::AirStreamController* controller = nullptr;
  AS::AirStreamTrigger* stream = nullptr;
  Trig::PlayerEventTrigger* activate = nullptr;
  Trig::PlayerEventTrigger* deactivate = nullptr;
  AS::AirStreamSafeZone* zoneA = nullptr;
  AS::AirStreamSafeZone* zoneB = nullptr;
  Transform* blades = nullptr;
  platform::render::ParticleSystem* particles = nullptr;
  platform::render::MeshRenderer* lamp = nullptr;
};

TEST_F(AirStreamTest, ThePhasesLoopWithTheirLightsSwitchingAheadOfTheNextPhase) {
  EXPECT_EQ(controller->StateMachine(), nullptr) << "waits for the activate trigger";
  // The phase clock starts somewhere within this call's three steps, which is why the marks below
  // keep 0.1 s away from each switch.
  WalkTo({0, 0, 10});
  ASSERT_NE(controller->StateMachine(), nullptr);
  EXPECT_FALSE(activate->GetGameObject().ActiveSelf());
  EXPECT_TRUE(stream->GetGameObject().ActiveSelf());
  EXPECT_TRUE(particles->IsPlaying());
  struct Mark {
    double at;
    Colour light;
  };
  // Calm (green, yellow from 1.5 s), small from 2 s (yellow, red from 3.5 s), big from 4 s
  // (red, green from 5.5 s), calm again from 6 s.
  const Mark marks[] = {{1.4, Colour::Green}, {1.6, Colour::Yellow}, {2.1, Colour::Yellow}, {3.6, Colour::Red},
                        {4.1, Colour::Red},   {5.6, Colour::Green},  {6.1, Colour::Green},  {7.6, Colour::Yellow}};
  double now = 0;
  // Marks are absolute times, so each round steps only the difference: 1.4 s, then 0.2 s, then 0.5
  // s. The last mark, 7.6 s, is 1.6 s into the second calm phase and proves the loop.
  for (const auto& mark : marks) {
    StepSeconds(mark.at - now);
    now = mark.at;
    EXPECT_EQ(Light(), mark.light) << mark.at;
  }
  const float yaw = blades->LocalEulerAngles().y;
  StepSeconds(0.25);
  EXPECT_NE(blades->LocalEulerAngles().y, yaw) << "the fan turns";
}

TEST_F(AirStreamTest, TheSmallPhasePushesThePlayerInTheStreamOutsideEveryShelter) {
  WalkTo({0, 0, 10});
  WalkTo({0, 0, 20});
  EXPECT_FLOAT_EQ(Push(), 0.0f) << "calm";
  // The small phase lasts from 2 s to 4 s, and the four walks after this wait must all fit into
  // what is left of it.
  StepSeconds(2.1);
  EXPECT_FLOAT_EQ(Push(), 3.0f);
  EXPECT_EQ(cc->ResistanceDirection(), (Vector3{1, 0, 0}));
  WalkTo({3, 0, 20});  // inside both zones
  EXPECT_FLOAT_EQ(Push(), 0.0f);
  WalkTo({4.3f, 0, 20});  // left A, still in B
  EXPECT_FLOAT_EQ(Push(), 0.0f) << "overlapping shelters count as one";
  // Still inside the stream, which spans x -5 to 5, but clear of both zones, so the push has to
  // come back.
  WalkTo({-3, 0, 20});
  EXPECT_FLOAT_EQ(Push(), 3.0f) << "out of every shelter";
  WalkTo({0, 0, 30});
  EXPECT_FLOAT_EQ(Push(), 0.0f) << "out of the stream";
}

TEST_F(AirStreamTest, TheBigPhaseBlowsThePlayerOffOncePerPhase) {
  WalkTo({0, 0, 10});
  // The rider waits at z = 10, outside the stream, so the big phase begins without touching him.
  StepSeconds(4.1);  // big phase
  EXPECT_FALSE(ragdoll->isActive());
  WalkTo({0, 0, 20});
  EXPECT_TRUE(ragdoll->isActive()) << "blown off on walking in";
  EXPECT_EQ(ragdoll->PushDirection, (Vector3{1, 1, 1})) << "the push is reset after the blow";
  WalkTo({0, 0, 30});
  // WalkTo has already stood the rider up, so an active ragdoll here could only come from a second
  // blow.
  WalkTo({0, 0, 20});
  EXPECT_FALSE(ragdoll->isActive()) << "not twice in one big phase";
  WalkTo({0, 0, 30});
  // One whole cycle of 3 x 2 s, which lands at the same point of the next big phase.
  StepSeconds(6);  // the next big phase
  WalkTo({0, 0, 20});
  EXPECT_TRUE(ragdoll->isActive());
}

TEST_F(AirStreamTest, TheDeactivateTriggerStopsItForGood) {
  WalkTo({0, 0, 10});
  StepSeconds(2.1);
  WalkTo({0, 0, 20});
  EXPECT_FLOAT_EQ(Push(), 3.0f);
  // Stopped in the middle of a pushing phase, with the lamp on yellow, so the push and the light
  // both have something to reset.
  WalkTo({0, 0, 40});
  ExpectOffForGood();
}

TEST_F(AirStreamTest, TheDeactivateTriggerReachedFirstKeepsItOff) {
  // The stream has never run here. The later visit to the activate trigger inside the helper is
  // what shows that it can no longer be started.
  WalkTo({0, 0, 40});
  ExpectOffForGood();
}

}  // namespace
}  // namespace minigames::testing
