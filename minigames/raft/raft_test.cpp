// The raft across the water, the dive platform and the one-shot stage effects, on the ride
// fixture's player.
#include <gtest/gtest.h>

#include <vector>

#include "climb/course/ascendo_trigger.h"
#include "climb/props/prop_animations.h"
#include "minigames/raft/raft.h"
#include "minigames/raft/raft_types.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/splines/spline_container.h"

namespace minigames::testing {
namespace {

namespace A = Kordel::Script::Core::MiniGames::Attractions;
namespace R = Kordel::Script::Core::MiniGames::Attractions::Raft;
using platform::Ref;

// Wires a controller to a 10 m straight track that runs from z -30 to z -20 in world space. No
// _location is assigned, so the save-point return is not covered here.
class RaftTest : public RideFixture {
 protected:
  RaftTest() {
    auto& track = GameObject::Create("Track");
    track.GetTransform().SetPosition({0, 0, -30});
    spline = &track.AddComponent<platform::splines::SplineContainer>();
    spline->SetSpline(platform::splines::Spline::Through({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, false));
    raft = &GameObject::Create("Raft").AddComponent<R::Raft>();
    activate = &GameObject::Create("Activate").AddComponent<Trig::PlayerEventTrigger>();
    deactivate = &GameObject::Create("Deactivate").AddComponent<Trig::PlayerEventTrigger>();
    water = &GameObject::Create("Water").AddComponent<Kordel::Script::Core::Ascendo::AscendoObstacle>();
    auto& go = GameObject::Create("RaftController");
    // Kept inactive while the fields are filled, so that Start finds the activate trigger already
    // assigned.
    go.SetActive(false);
    controller = &go.AddComponent<R::RaftController>();
    controller->_raft = Ref<R::Raft>(raft);
    controller->_activateTrigger = Ref<Trig::PlayerEventTrigger>(activate);
    controller->_deactivateTrigger = Ref<Trig::PlayerEventTrigger>(deactivate);
    controller->_spline = Ref<platform::splines::SplineContainer>(spline);
    controller->_water = Ref<Kordel::Script::Core::Ascendo::AscendoObstacle>(water);
    controller->_playerManager = players;
    go.SetActive(true);
    raft->OnRaftStopped.Add([this] { ++stoppedEvents; });
    // One step lets Start run and subscribe to the activate trigger; without it the first Invoke
    // in a test would reach nobody.
    Steps(1);
  }
  // The time scale is global, so a test that pauses must not leave the next one paused.
  ~RaftTest() override { platform::Time::SetTimeScale(1); }

  Transform* PlayerParent() const { return rider->GetTransform().Parent(); }

  platform::splines::SplineContainer* spline = nullptr;
  R::Raft* raft = nullptr;
  R::RaftController* controller = nullptr;
  Trig::PlayerEventTrigger* activate = nullptr;
  Trig::PlayerEventTrigger* deactivate = nullptr;
  Kordel::Script::Core::Ascendo::AscendoObstacle* water = nullptr;
  int stoppedEvents = 0;
};

// Follows a whole ride: boarding, the 0.5 s delay, half way, the end and leaving.
TEST_F(RaftTest, StartsAfterItsDelayOnUnscaledTimeAndStopsAtTheEnd) {
  platform::Time::SetTimeScale(0);  // paused: the start delay still runs out
  activate->OnPlayerEnterEvent.Invoke();
  EXPECT_TRUE(controller->PlayerInRaft());
  EXPECT_EQ(PlayerParent(), &raft->GetTransform());
  // 0.4 s is short of the 0.5 s delay, and the next 0.2 s takes it past.
  StepSeconds(0.4);
  EXPECT_FALSE(raft->IsMoving());
  StepSeconds(0.2);
  EXPECT_TRUE(raft->IsMoving());
  platform::Time::SetTimeScale(1);
  StepSeconds(1);  // 5 m at 5 m/s: half way
  // The tolerance leaves room for a fixed step more or less, which is 0.1 m at this speed if a
  // step lasts 0.02 s.
  EXPECT_NEAR(raft->CurrentDistance(), 5, 0.15f);
  EXPECT_NEAR(raft->GetTransform().Position().z, -25, 0.15f);
  EXPECT_EQ(stoppedEvents, 0);
  // Together 2.5 s at 5 m/s would be 12.5 m, so the 10 m track has run out and the stop event has
  // had time to repeat.
  StepSeconds(1.5);
  // Past the end the raft stays on the spline's last point.
  EXPECT_GT(stoppedEvents, 1);
  EXPECT_NEAR((raft->GetTransform().Position() - Vector3{0, 0, -20}).Magnitude(), 0, 1e-3);
  EXPECT_NEAR(Vector3::Dot(raft->GetTransform().Forward(), {0, 0, 1}), 1, 1e-3);
  // A second entry while aboard changes nothing.
  activate->OnPlayerEnterEvent.Invoke();
  deactivate->OnPlayerEnterEvent.Invoke();
  EXPECT_FALSE(controller->PlayerInRaft());
  EXPECT_EQ(PlayerParent(), nullptr);
  // Leaving through the deactivate trigger does not reset the raft, unlike a fall.
  EXPECT_NEAR(raft->CurrentDistance(), 10, 0.15f);  // stays at the end
}

TEST_F(RaftTest, AFallBringsTheRaftBackAndARespawnReparents) {
  activate->OnPlayerEnterEvent.Invoke();
  StepSeconds(1.5);
  ASSERT_TRUE(raft->IsMoving());
  // Detached by hand to stand in for a respawn that loses the parent; the respawn event must
  // attach the player again.
  rider->GetTransform().SetParent(nullptr);
  players->OnPlayerRespawned.Execute(rider);
  EXPECT_EQ(PlayerParent(), &raft->GetTransform());

  water->OnGameMemberFall.Execute(rider);
  // The return waits 1 s. At 0.9 s the player is still aboard, at 1.1 s the raft is back and the
  // player is detached.
  StepSeconds(0.9);
  EXPECT_TRUE(controller->PlayerInRaft());
  StepSeconds(0.2);
  EXPECT_FALSE(controller->PlayerInRaft());
  EXPECT_EQ(PlayerParent(), nullptr);
  EXPECT_FALSE(raft->IsMoving());
  EXPECT_FLOAT_EQ(raft->CurrentDistance(), 0);
  EXPECT_NEAR((raft->GetTransform().Position() - Vector3{0, 0, -30}).Magnitude(), 0, 1e-3);
  // The subscriptions went with the player: a later fall or respawn does nothing.
  players->OnPlayerRespawned.Execute(rider);
  // Had the respawn subscription survived, ParentPlayer would still run here, though with the
  // value false it would only detach.
  EXPECT_EQ(PlayerParent(), nullptr);
  // And the raft can be boarded again.
  activate->OnPlayerEnterEvent.Invoke();
  EXPECT_EQ(PlayerParent(), &raft->GetTransform());
}

// Calls the rule directly on the controller's object. The same error list is used twice, so the
// count of 1 comes from the second call alone.
TEST_F(RaftTest, ContentRefusesARaftWithoutSpeed) {
  platform::ContentErrors errors;
  std::vector<GameObject*> roots{&controller->GetGameObject()};
  R::CheckRafts("Scenes/Park.scene", roots, errors);
  EXPECT_TRUE(errors.Empty());
  controller->speed = 0;
  R::CheckRafts("Scenes/Park.scene", roots, errors);
  EXPECT_EQ(errors.Count(), 1u);
}

// The platform dives from height 0 to -2 at speed 2, then settles 0.5 lower in 0.5 s. The tests
// call the trigger methods with the player's collider and do not rely on physics contacts.
class DivePlatformTest : public RideFixture {
 protected:
  DivePlatformTest() {
    platformBody = &Point("Platform", {0, 0, 0});
    auto& start = Point("Start", {0, 0, 0});
    auto& end = Point("End", {0, -2, 0});
    auto& go = GameObject::Create("DiveTrigger");
    go.SetActive(false);
    // The floating animation sits on its own object, which stays active while the trigger's object
    // is off during setup.
    bobbing = &GameObject::Create("Bobbing").AddComponent<Project::DemoObject::Animation::WaterObjectAnimation>();
    dive = &go.AddComponent<A::DivePlatformPlayerTrigger>();
    dive->_divePlatform = Ref<Transform>(platformBody);
    dive->_divePlatformStart = Ref<Transform>(&start);
    dive->_divePlatformEnd = Ref<Transform>(&end);
    dive->_speed = 2;
    dive->_waterObjectAnimation = Ref<Project::DemoObject::Animation::WaterObjectAnimation>(bobbing);
    dive->_endOffset = {0, -0.5f, 0};
    dive->_endSpeed = 0.5f;
    go.SetActive(true);
    Steps(1);
    playerCollider = rider->GetGameObject().GetComponent<platform::physics::CapsuleCollider>();
  }
  float Height() const { return platformBody->Position().y; }

  Transform* platformBody = nullptr;
  A::DivePlatformPlayerTrigger* dive = nullptr;
  Project::DemoObject::Animation::WaterObjectAnimation* bobbing = nullptr;
  platform::physics::Collider* playerCollider = nullptr;
};

// Takes the platform through the full cycle and checks that floating stops at once but returns
// only at the top.
TEST_F(DivePlatformTest, DivesSettlesAndRisesAgain) {
  ASSERT_TRUE(bobbing->IsFloating());
  dive->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(dive->IsDiving());
  EXPECT_FALSE(bobbing->IsFloating());
  // The dive takes 2 / 2 = 1 s; the extra 0.02 s covers step rounding, and the wide tolerance
  // allows for settling having begun.
  StepSeconds(1.02);
  EXPECT_NEAR(Height(), -2, 0.05f);
  // Now 1.54 s in all, just past the 1 s dive and the 0.5 s settling.
  StepSeconds(0.52);
  EXPECT_NEAR(Height(), -2.5f, 0.01f);
  // A second entry while diving is ignored.
  dive->OnTriggerEnter(*playerCollider);
  EXPECT_NEAR(Height(), -2.5f, 0.01f);
  dive->OnTriggerExit(*playerCollider);
  EXPECT_FALSE(dive->IsDiving());
  // The rise needs 1.25 s, so 1.3 s is enough for it to finish and floating to resume.
  StepSeconds(1.3);  // 2.5 m at 2 m/s
  EXPECT_NEAR(Height(), 0, 0.01f);
  EXPECT_TRUE(bobbing->IsFloating());
}

// Leaving half way must cancel the dive, with no stay at the bottom and no settling first.
TEST_F(DivePlatformTest, LeftBeforeTheDiveEndsTurnsBackAtOnce) {
  dive->OnTriggerEnter(*playerCollider);
  StepSeconds(0.5);
  const float turnedAt = Height();
  EXPECT_NEAR(turnedAt, -1, 0.1f);
  dive->OnTriggerExit(*playerCollider);
  // Two steps are enough to show the direction has changed. The way back is about 1 m, or 0.5 s,
  // so the 0.6 s below completes it.
  Steps(2);
  EXPECT_GT(Height(), turnedAt);
  StepSeconds(0.6);
  EXPECT_NEAR(Height(), 0, 0.01f);
  EXPECT_TRUE(bobbing->IsFloating());
}

// Uses the raft fixture only for its rider; the raft plays no part.
TEST_F(RaftTest, StageEffectsPlayOnTheFirstEntryOnly) {
  auto& go = GameObject::Create("Stage");
  auto& stage = go.AddComponent<A::StageCheckpointTrigger>();
  // Effects start inactive and do not play on awake, so any playing seen later was started by the
  // trigger.
  auto effect = [](const char* name) {
    auto& vfxGo = GameObject::Create(name);
    vfxGo.SetActive(false);
    auto& vfx = vfxGo.AddComponent<platform::render::ParticleSystem>();
    vfx.main.playOnAwake = false;
    return &vfx;
  };
  auto* burst = effect("Burst");
  auto* sparkles = effect("Sparkles");
  stage._selfDestoyedVFXList = {Ref<platform::render::ParticleSystem>(burst)};
  stage._continuousVFXList = {Ref<platform::render::ParticleSystem>(sparkles)};
  stage._continuousVFXLifetime = 1;
  auto* playerCollider = rider->GetGameObject().GetComponent<platform::physics::CapsuleCollider>();
  stage.OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(burst->GetGameObject().ActiveSelf());
  EXPECT_TRUE(burst->IsPlaying());
  EXPECT_TRUE(sparkles->IsPlaying());
  // The 1 s lifetime has run out. It ends the continuous list only, so the burst's object must
  // still be active.
  StepSeconds(1.1);
  EXPECT_FALSE(sparkles->GetGameObject().ActiveSelf());
  EXPECT_FALSE(sparkles->IsPlaying());
  EXPECT_TRUE(burst->GetGameObject().ActiveSelf());
  // Switched on by hand, so the effect could play if the second entry wrongly started it.
  sparkles->GetGameObject().SetActive(true);
  stage.OnTriggerEnter(*playerCollider);
  EXPECT_FALSE(sparkles->IsPlaying());
}

}  // namespace
}  // namespace minigames::testing
