#include "characters/throw/light_throw_manager.h"

#include <gtest/gtest.h>

#include "characters/addon_types.h"
#include "characters/characters_types.h"
#include "characters/testing/character_fixture.h"
#include "platform/content/asset.h"
#include "platform/render/camera.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Throw::LightThrowManager;
using Kordel::Script::Core::Throw::ThrowableObject;
using EventType = LightThrowManager::ThrowEventType;

constexpr int kPlayerLayer = 8;

// A ball held kinematic with its collider off until the throw.
std::shared_ptr<platform::Template> BallTemplate() {
  return std::make_shared<platform::Template>("Throwables/Ball", "Ball.json", "", platform::Json::parse(R"({"objects":[
    {"id": 1, "name": "Ball", "components": [
      {"type": "Platform.Physics.SphereCollider", "id": 2, "enabled": false, "fields": {"radius": 0.1}},
      {"type": "Platform.Physics.Rigidbody", "id": 3, "fields": {"mass": 1, "isKinematic": true}},
      {"type": "_Kordel.Script.Core.Throw.ThrowableObject",
       "fields": {"_rigidbody": {"ref": 3}, "_collider": {"ref": 2}}}]}]})"));
}

// The throw states of the player's animator: holding fires EnableAiming half-way, the throw
// StartLaunch at 0.3 and FinishLaunch at 0.6 (states without a clip last one second).
void AddThrowStates(animation::AnimatorController& controller) {
  using Type = animation::AnimatorControllerParameterType;
  controller.parameters.push_back({"ActionState", Type::Int});
  controller.parameters.push_back({"IsAiming", Type::Bool});
  auto state = [](const char* name, std::vector<std::pair<EventType, float>> events) {
    animation::AnimatorState s;
    s.name = name;
    s.loop = true;
    for (auto [type, at] : events)
      s.behaviours.Add<Pelorn::Throw::qThrowAnimatorEvent>([type, at](Pelorn::Throw::qThrowAnimatorEvent& e) {
        e.eventType = type;
        e.time = at;
      });
    return s;
  };
  controller.layers[0].states.push_back(state("Hold", {{EventType::EnableAiming, 0.5f}}));
  controller.layers[0].states.push_back(
      state("Throw", {{EventType::StartLaunch, 0.3f}, {EventType::FinishLaunch, 0.6f}}));
}

class LightThrowManagerTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    platform::physics::RegisterPhysicsContentTypes();
    Kordel::Script::RegisterCharactersTypes();
    Floor();
    camera = &GameObject::Create("Main Camera");
    camera->SetTag(platform::render::Camera::MainCameraTag);
    camera->AddComponent<platform::render::Camera>();
    camera->GetTransform().SetPosition({0, 2, 0});
  }

  // A player whose hand holds the manager; the aim and start-point lines skip the player layer.
  void MakeThrower() {
    player = MakePlayer({0, 0, 0});
    auto controller = PlayerAnimatorController();
    AddThrowStates(*controller);
    player.animator->SetController(controller);
    SetLayer(player.go->GetTransform(), kPlayerLayer);
    auto& throwObject = GameObject::Create("Throw", &player.go->GetTransform());
    manager = &throwObject.AddComponent<LightThrowManager>();
    Configure(*manager, throwObject.GetTransform());
    Steps(1);
  }
  void Configure(LightThrowManager& m, platform::Transform& owner) {
    m._settings._throwHoldingAnimationName = "Hold";
    m._settings._throwAnimationName = "Throw";
    m._settings._maxDistance = 10;
    m._enemyTags = {"Enemy"};
    m._throwLayerMask = ~platform::LayerMask::Of(kPlayerLayer).value;
    auto& hand = GameObject::Create("Hand", &owner);
    hand.GetTransform().SetLocalPosition({0.3f, 1.2f, 0.3f});
    m._throwHandler.Reset(&hand.GetTransform());
    auto& start = GameObject::Create("StartPoint", &owner);
    start.GetTransform().SetLocalPosition({0.3f, 1.5f, 0.6f});
    m._throwStartPoint.Reset(&start.GetTransform());
    aim = &GameObject::Create("Crosshair");
    aim->SetActive(false);
    m._aimPoint.Reset(aim);
  }
  static void SetLayer(platform::Transform& t, int layer) {
    t.GetGameObject().SetLayer(layer);
    for (auto* child : t.Children()) SetLayer(*child, layer);
  }
  GameObject& Enemy(Vector3 at) {
    auto& enemy = GameObject::Create("Enemy");
    enemy.SetTag("Enemy");
    enemy.GetTransform().SetPosition(at);
    enemy.AddComponent<physics::BoxCollider>().SetSize({1, 1, 1});
    enemy.SetStatic(true);
    return enemy;
  }
  bool CameraAsksAiming() const {
    return player.input->changeCameraState && player.input->customCameraState == LightThrowManager::_cameraState;
  }

  std::shared_ptr<platform::Template> ball = BallTemplate();
  GameObject* camera = nullptr;
  GameObject* aim = nullptr;
  Player player;
  LightThrowManager* manager = nullptr;
};

// Automatic mode from pickup to landing: the hold, aiming from the animation event, the aim
// check from one second on, the throw animation's launch and the exit steps.
TEST_F(LightThrowManagerTest, AnEnemyInTheCrosshairIsThrownAtThroughTheAnimationEvents) {
  Enemy({0, 2, 8});
  MakeThrower();
  int completes = 0;
  manager->OnThrowComplete.Add([&] { ++completes; });

  manager->EnterThrowMode(*ball);
  ThrowableObject* held = manager->CurrentThrowableObject();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetTransform().Parent(), manager->_throwHandler.Get());
  EXPECT_TRUE(manager->InEnterThrowMode());
  EXPECT_EQ(player.animator->GetInteger("ActionState"), 1);
  EXPECT_TRUE(aim->ActiveSelf());
  EXPECT_TRUE(CameraAsksAiming());
  EXPECT_FALSE(manager->CanUseThrow());

  Seconds(0.7);
  EXPECT_TRUE(manager->IsAiming()) << "EnableAiming fired from the holding state";
  EXPECT_FALSE(manager->IsThrowing()) << "the aim check waits one second";
  Seconds(0.4);
  EXPECT_TRUE(manager->IsThrowing());
  EXPECT_FALSE(player.animator->GetBool("IsAiming"));
  EXPECT_EQ(completes, 0);

  platform::Ref<ThrowableObject> thrown(held);
  Seconds(1.0);
  ASSERT_TRUE(thrown);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(thrown->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(thrown->Rigidbody()->IsKinematic());
  EXPECT_TRUE(thrown->_collider->Enabled());
  EXPECT_GT(thrown->GetTransform().Position().z, 1.0f) << "the ball flies towards the enemy";
  EXPECT_EQ(manager->CurrentThrowableObject(), nullptr);
  EXPECT_EQ(player.animator->GetInteger("ActionState"), 0);
  EXPECT_FALSE(aim->ActiveSelf());
  EXPECT_FALSE(player.input->changeCameraState);
  EXPECT_TRUE(manager->CanUseThrow());
}

// Busy guard, no enemy, manual mode, and a ragdoll while aiming (which also must not leave the
// manager refusing the next throw).
TEST_F(LightThrowManagerTest, ThrowModeIsGuardedAndEndsCleanlyOnARagdoll) {
  MakeThrower();
  manager->EnterThrowMode(*ball);
  ThrowableObject* first = manager->CurrentThrowableObject();
  Seconds(0.7);
  ASSERT_TRUE(manager->IsAiming());
  manager->EnterThrowMode(*ball);
  EXPECT_EQ(manager->CurrentThrowableObject(), first) << "a second entry while aiming is ignored";
  EXPECT_EQ(manager->_throwHandler->ChildCount(), 1);

  manager->ManualThrow();
  EXPECT_FALSE(manager->IsThrowing()) << "ManualThrow does nothing in automatic mode";
  Seconds(10);
  EXPECT_TRUE(manager->IsAiming()) << "no enemy: aiming goes on";
  EXPECT_FALSE(manager->IsThrowing());

  platform::Ref<ThrowableObject> held(first);
  player.ragdoll->ActivateRagdoll();
  Steps(1);
  EXPECT_FALSE(held) << "the held object is destroyed";
  EXPECT_FALSE(player.input->changeCameraState);
  EXPECT_FALSE(aim->ActiveSelf());
  EXPECT_TRUE(manager->CanUseThrow());

  manager->EnableManualShooting();
  manager->EnterThrowMode(*ball);
  ASSERT_NE(manager->CurrentThrowableObject(), nullptr);
  manager->ManualThrow();
  EXPECT_TRUE(manager->IsThrowing());
}

// After a throw that ended normally, a later fall must leave "ActionState" alone (carrying sets
// it to 1), and a cancel ends throw mode at once.
TEST_F(LightThrowManagerTest, AFinishedThrowNoLongerListensToTheRagdoll) {
  MakeThrower();
  manager->EnableManualShooting();
  manager->EnterThrowMode(*ball);
  manager->ManualThrow();
  manager->OnThrowEvent(EventType::StartLaunch);
  manager->OnThrowEvent(EventType::FinishLaunch);
  ASSERT_TRUE(manager->CanUseThrow());

  // Keep the parameters through the ragdoll's animator switch-off, so only the manager could
  // reset them.
  player.animator->keepAnimatorStateOnDisable = true;
  player.animator->SetInteger("ActionState", 1);
  player.ragdoll->ActivateRagdoll();
  Steps(1);
  EXPECT_EQ(player.animator->GetInteger("ActionState"), 1);

  player.ragdoll->RestoreRagdoll();
  Steps(1);
  manager->EnterThrowMode(*ball);
  platform::Ref<ThrowableObject> held(manager->CurrentThrowableObject());
  manager->CancelThrow();
  Steps(1);
  EXPECT_FALSE(held);
  EXPECT_TRUE(manager->CanUseThrow());
  int completes = 0;
  manager->OnThrowComplete.Add([&] { ++completes; });
  manager->OnThrowEvent(EventType::FinishLaunch);
  EXPECT_EQ(completes, 1) << "a finish without a held object launches nothing but still completes";
}

// The geometry alone: a manager at the origin facing +z, the camera at (0, 2, 0) looking along
// +z with a 10 m aim line (nothing hit: the aim point is (0, 1.5, 10)), the start point at
// local (0.3, 1.5, 0.6), gravity 9.81.
class ThrowGeometryTest : public LightThrowManagerTest {
 protected:
  void SetUp() override {
    LightThrowManagerTest::SetUp();
    auto& owner = GameObject::Create("Thrower");
    manager = &owner.AddComponent<LightThrowManager>();
    Configure(*manager, owner.GetTransform());
    Steps(1);
  }
};

TEST_F(ThrowGeometryTest, FlightTimeIsClampedAndTheLaunchSpeedCapped) {
  EXPECT_NEAR((manager->AimPoint() - Vector3{0, 1.5f, 10}).Magnitude(), 0, 1e-4f);
  // The origin is the start point itself: delta = (-0.3, 0, 9.4), 9.4048 m.
  struct Case {
    float metersPerSecond, maxVelocity;
    Vector3 expected;
  };
  const Case cases[] = {
      {0.1f, 100, {-0.3f, 4.905f, 9.4f}},                  // long throw: t = 1
      {1000, 1000, {-3.0f, 0.4905f, 94.0f}},               // short throw: t = 0.1
      {18.8096f, 100, {-0.6f, 2.4525f, 18.8f}},            // t = 0.5
      {18.8096f, 10, Vector3{-0.6f, 2.4525f, 18.8f}.Normalized() * 10},  // capped, direction kept
  };
  for (const auto& c : cases) {
    manager->_settings._metersPerSeconds = c.metersPerSecond;
    manager->_settings._maxVelocity = c.maxVelocity;
    Vector3 v = manager->StartVelocity();
    EXPECT_NEAR((v - c.expected).Magnitude(), 0, 2e-3f * c.expected.Magnitude())
        << "mps " << c.metersPerSecond << " max " << c.maxVelocity << ": " << v.x << " " << v.y << " " << v.z;
  }
}

TEST_F(ThrowGeometryTest, AWallInFrontOfTheHandMovesTheStartPointBeforeIt) {
  // base (0, 1.5, 0), towards the aim: the candidate lies 0.6 m along (-0.0319, 0, 0.9995).
  Vector3 free = manager->StartPoint();
  EXPECT_NEAR(free.z, 0.5997f, 1e-3f);
  EXPECT_NEAR(free.y, 1.5f, 1e-4f);
  EXPECT_NEAR(free.x, -0.0191f, 1e-3f);

  auto& wall = GameObject::Create("Wall");
  wall.GetTransform().SetPosition({0, 1.5f, 0.45f});
  wall.AddComponent<physics::BoxCollider>().SetSize({2, 0.4f, 0.1f});  // below the camera's line
  wall.SetStatic(true);
  Steps(1);
  manager->_settings._maxVelocity = 100;
  Vector3 blocked = manager->StartPoint();
  EXPECT_NEAR(blocked.z, 0.4f - 0.2f * 0.9995f, 2e-3f);
  Vector3 velocityBefore = manager->StartVelocity();
  EXPECT_NEAR(velocityBefore.z, 9.4f, 0.01f) << "the launch speed still starts at the start point";
}

}  // namespace
}  // namespace characters::testing
