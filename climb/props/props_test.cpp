/*
 * Runs the props of the climb maps through simulated time and checks the positions, parents,
 * materials and active flags they end up with. Where a component needs its settings before it
 * starts, the test creates the object inactive, fills in the public fields and then activates it.
 * Steps and Seconds move time on, and later checks build on the time already spent, so changing
 * one wait shifts the expectations after it. Several expected numbers also rest on default speeds
 * and durations the tests never set, so a changed default shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "climb/props/ascendo_animations.h"
#include "climb/props/flagstock_animation.h"
#include "climb/props/prop_animations.h"
#include "climb/props/traps.h"
#include "climb/props/water_animation.h"
#include "climb/testing/climb_fixture.h"
#include "climb/testing/stand_in_player_manager.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace climb::testing {
namespace {

namespace D = Project::DemoObject::Animation;
namespace Anim = Kordel::Script::Core::Ascendo::Animation;
using platform::Quaternion;
using platform::Ref;
using platform::Transform;

class PropsTest : public ClimbFixture {
 protected:
  // With a parent the position is relative to it; without one it is the world position, which is
  // how the free-standing end points are placed.
  static Ref<Transform> At(const std::string& name, Vector3 local, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.GetTransform().SetLocalPosition(local);
    return Ref<Transform>(&go.GetTransform());
  }
  // A solid slab 10 x 1 x 10 whose top is at y = 0.5.
  template <typename Platform>
  Platform& Slab() {
    auto& go = GameObject::Create("Slab");
    go.AddComponent<platform::physics::BoxCollider>().SetSize({10, 1, 10});
    return go.AddComponent<Platform>();
  }
};

// The member stands on the slab's top, 3 m out along x.
TEST_F(PropsTest, RotatingPlatformsCarryAStandingMemberOnThePhysicsStepAndLetItGo) {
  struct Case {
    const char* name;
    bool vector;
  };
  // Both platform kinds must behave alike, so one set of expectations serves the two cases.
  for (const Case& c : {Case{"y speed", false}, Case{"vector speed", true}}) {
    SCOPED_TRACE(c.name);
    platform::Behaviour* slab = nullptr;
    if (c.vector) {
      auto& turning = Slab<D::VectorRotationPlatform>();
      // Set to 50 about y to match the speed the plain RotationPlatform is expected to have by
      // default.
      turning._rotationVector = {0, 50, 0};
      slab = &turning;
    } else {
      slab = &Slab<D::RotationPlatform>();
    }
    // The slab's top is at 0.5, so the rider starts 0.3 above it and 3 m from the axis.
    auto& member = Member("Rider", true, {3, 0.8f, 0});
    Transform& rider = member.GetGameObject().GetTransform();
    Steps(2);
    // An assert, because the angle and release checks below mean nothing if the rider was never
    // picked up.
    ASSERT_EQ(rider.Parent(), &slab->GetTransform());
    Seconds(1);
    // 50 degrees a second about y carries the rider along the circle of radius 3.
    const Vector3 p = rider.Position();
    EXPECT_NEAR(std::hypot(p.x, p.z), 3.0f, 0.05f);
    // A positive turn about y takes +x towards -z, hence the minus sign. The added degree stands
    // for turning done before the timed second: at 50 degrees a second it is worth 0.02 s.
    EXPECT_NEAR(std::atan2(-p.z, p.x) * 180 / 3.14159265f, 50.0f + 1.0f, 2.0f);
    MoveTo(member, {0, 10, 0});
    EXPECT_EQ(rider.Parent(), nullptr);
    const Vector3 left = rider.Position();
    // The slab is still turning during this half second, so a rider that had kept any link to it
    // would move.
    Seconds(0.5);
    EXPECT_NEAR((rider.Position() - left).Magnitude(), 0.0f, 1e-4f);
    // Both objects go before the next case, which places its own slab and rider at the same spots.
    platform::Object::Destroy(slab->GetGameObject());
    platform::Object::Destroy(member.GetGameObject());
    Steps(1);
  }
}

// On leaving, the platform may only clear a parent that is still itself. Clearing it blindly would
// tear the member off whatever took it over in between.
TEST_F(PropsTest, ARotatingPlatformLeavesAMemberThatSomethingElseTookMeanwhile) {
  auto& slab = Slab<D::RotationPlatform>();
  auto& member = Member("Rider", true, {3, 0.8f, 0});
  Steps(2);
  ASSERT_EQ(member.GetGameObject().GetTransform().Parent(), &slab.GetTransform());
  auto& raft = GameObject::Create("Raft");
  member.GetGameObject().GetTransform().SetParent(&raft.GetTransform(), true);
  // Moves the member off the slab while it already hangs under the raft, which is the moment the
  // platform has to notice it is no longer the parent.
  MoveTo(member, {0, 10, 0});
  EXPECT_EQ(member.GetGameObject().GetTransform().Parent(), &raft.GetTransform());
}

TEST_F(PropsTest, TheRopeCurvesSlowAtRestAndFastAtTheTop) {
  struct Case {
    float p;
    float in, out;
  };
  // With a slowdown of 0.5 and p = 0.5, the ease-in value 0.375 is half way between p and p
  // squared (0.5 and 0.25). Ease-out mirrors it: 1 - 0.375 = 0.625. Inputs outside 0 to 1 are held
  // at the ends, so 1.5 gives 1 and -1 gives 0.
  for (const Case& c : {Case{0, 0, 0}, Case{0.5f, 0.375f, 0.625f}, Case{1, 1, 1}, Case{1.5f, 1, 1}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(c.p);
    EXPECT_NEAR(Anim::JumpRopeRotator::EaseIn(c.p, 0.5f), c.in, 1e-6f);
    EXPECT_NEAR(Anim::JumpRopeRotator::EaseOut(c.p, 0.5f), c.out, 1e-6f);
  }
  // No slowdown is a steady turn.
  EXPECT_NEAR(Anim::JumpRopeRotator::EaseIn(0.3f, 0), 0.3f, 1e-6f);
  EXPECT_NEAR(Anim::JumpRopeRotator::EaseOut(0.3f, 0), 0.3f, 1e-6f);
}

// One loop is two half turns of one second each, the first following one curve and the second the
// other. Half a second in, the plain case has covered 0.375 * 180 = 67.5 degrees; at 1.5 s it
// stands at 180 + 0.625 * 180 = 292.5. Inverting the slowdown swaps the curves, giving 112.5 and
// 247.5.
TEST_F(PropsTest, TheRopeTurnsOnThePhysicsStepAlongItsCurvesAndResetsEveryLoop) {
  struct Case {
    bool invertSlowdown;
    bool invertRotation;
    float at05, at15;  // share of the half turn covered
  };
  for (const Case& c : {Case{false, false, 0.375f, 0.625f}, Case{true, false, 0.625f, 0.375f},
                        Case{false, true, 0.375f, 0.625f}}) {
    SCOPED_TRACE(::testing::Message() << c.invertSlowdown << c.invertRotation);
    auto& go = GameObject::Create("Rope");
    // Inactive while the two flags are set, so the rope starts with them in place.
    go.SetActive(false);
    auto& rope = go.AddComponent<Anim::JumpRopeRotator>();
    rope._invertSlowdown = c.invertSlowdown;
    rope._invertRotation = c.invertRotation;
    go.SetActive(true);
    Steps(1);  // starts; the sequence takes its first step on the next physics step
    const float a = c.invertRotation ? -1.0f : 1.0f;
    // Compares orientations rather than raw angles, so 292.5 and -67.5 count as the same and a
    // full turn equals 0. That is why the end of the loop can be checked as 0.
    auto expectAngle = [&](float degrees) {
      EXPECT_NEAR(Quaternion::Angle(go.GetTransform().LocalRotation(), Quaternion::Euler({0, 0, a * degrees})), 0,
                  0.5f)
          << degrees;
    };
    Seconds(0.5);
    expectAngle(180 * c.at05);
    Seconds(0.5);
    expectAngle(180);
    Seconds(0.5);
    expectAngle(180 + 180 * c.at15);
    Seconds(0.5);
    expectAngle(0);
    Seconds(0.5);
    expectAngle(180 * c.at05);  // the next loop
    // Stop must put the rope back at its starting angle, not merely freeze it at 67.5 degrees.
    rope.Stop();
    Seconds(0.5);
    expectAngle(0);
    // After a Stop, Resume plays from the beginning, so half a second later the rope is at the
    // first-half angle again.
    rope.Resume();
    Seconds(0.5);
    expectAngle(180 * c.at05);
    platform::Object::Destroy(go);
    Steps(1);
  }
}

// With the default durations the spears wait until 2.0, reach mid at 2.2, hold until 3.0, reach
// the end at 3.2, hold until 5.2 and are back at 6.4. Starting from the active phase, they hold
// the end until 2.0, are back at 3.2, leave at 5.2, reach mid at 5.4, leave it at 6.2 and strike
// by 6.4. Rows past 6.4 belong to the second loop: 8.9 is 2.5 s into it, so y is 1.
TEST_F(PropsTest, SpearsRunTheirPhasesInEitherOrder) {
  struct Row {
    double at;
    float y;
  };
  struct Case {
    bool activeFirst;
    std::vector<Row> rows;
  };
  // Start y 0, mid y 1, end y 3; one loop is 6.4 s.
  const Case cases[] = {
      {false, {{1.0, 0}, {2.6, 1}, {3.0, 1}, {3.5, 3}, {5.0, 3}, {6.5, 0}, {8.0, 0}, {8.9, 1}, {9.9, 3}}},
      {true, {{0.05, 3}, {1.9, 3}, {3.3, 0}, {5.0, 0}, {5.6, 1}, {6.5, 3}, {8.3, 3}, {9.7, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.activeFirst);
    auto& go = GameObject::Create("Trap");
    go.SetActive(false);
    auto& trap = go.AddComponent<SpearsController>();
    trap._spears = At("Spears", {0, 0, 0}, &go.GetTransform());
    trap._startPoint = At("A", {0, 0, 0}, &go.GetTransform());
    trap._midPoint = At("B", {0, 1, 0}, &go.GetTransform());
    trap._endPoint = At("C", {0, 3, 0}, &go.GetTransform());
    trap._startFromActivePhase = c.activeFirst;
    go.SetActive(true);
    Steps(1);
    double now = 0;
    for (const Row& row : c.rows) {
      // Rows hold times since the start, so only the difference from the previous row is waited.
      Seconds(row.at - now);
      now = row.at;
      EXPECT_NEAR(trap._spears->LocalPosition().y, row.y, 0.02f) << "at " << row.at;
    }
    trap.Dispose();
    const float stopped = trap._spears->LocalPosition().y;
    Seconds(1);
    EXPECT_EQ(trap._spears->LocalPosition().y, stopped);
    platform::Object::Destroy(go);
    Steps(1);
  }
}

TEST_F(PropsTest, WaterSwingsItsAlphaAndDriftsItsTextureAndStartsOverWhenReEnabled) {
  auto& go = GameObject::Create("Water");
  go.SetActive(false);
  auto& renderer = go.AddComponent<platform::render::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<platform::render::Material>());
  auto& water = go.AddComponent<Project::Animations::WaterAnimationController>();
  water._fade = true;
  water._waterItems.push_back({Ref<platform::render::Renderer>(&renderer), {0.25f, 0}, nullptr, "_MainTex"});
  go.SetActive(true);
  Steps(1);
  auto material = renderer.GetMaterial();
  // Both lambdas read the material at the moment of the call, so they follow the animation.
  auto alpha = [&] { return material->color.a; };
  auto offset = [&] { return material->GetTextureOffset("_MainTex").x; };
  // Each row is a wait and the alpha expected after it. The alpha falls from 1 to 0.5 in one
  // second and climbs back in the next, and the five waits add up to 2.5 s.
  const float rows[][2] = {{0.5f, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.75f}, {0.5f, 1.0f}, {0.5f, 0.75f}};
  for (const auto& row : rows) {
    Seconds(row[0]);
    EXPECT_NEAR(alpha(), row[1], 0.03f);
  }
  Seconds(7.5);  // 10 s in: half way along the direction
  EXPECT_NEAR(offset(), 0.25f + 0.5f, 0.01f);
  go.SetActive(false);
  Seconds(1);
  EXPECT_NEAR(offset(), 0.75f, 0.01f);  // stopped with it
  go.SetActive(true);
  Steps(1);
  // Enabling again begins from the item's own offset of 0.25, not from the 0.75 where it stopped.
  EXPECT_NEAR(offset(), 0.25f, 0.01f);
  Seconds(1);
  // The drift is 0.05 a second, the same rate that gave 0.5 after 10 s.
  EXPECT_NEAR(offset(), 0.25f + 0.05f, 0.01f);
}

// The offset and end point are left unset on purpose. The component has to report this once and
// disable itself; reporting it on every update would push the error count above one during the
// second that follows.
TEST_F(PropsTest, AFloatingHeadWithoutItsReferencesLogsOnceAndStaysStill) {
  platform::LogCapture log(true);
  auto& go = GameObject::Create("Head");
  go.SetActive(false);
  auto& head = go.AddComponent<Anim::LevitateHeadMover>();
  head._targetToMove = At("Target", {1, 2, 3});
  head._startPoint = At("Start", {0, 0, 0});
  go.SetActive(true);
  Seconds(1);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("[LevitateHeadMover] Please assign all references!"));
  EXPECT_FALSE(head.Enabled());
  EXPECT_EQ(head._targetToMove->Position(), (Vector3{1, 2, 3}));
}

TEST_F(PropsTest, AFloatingHeadTravelsAtItsSpeedPausesBobsAndWatchesThePlayer) {
  auto& go = GameObject::Create("Head");
  go.SetActive(false);
  auto& head = go.AddComponent<Anim::LevitateHeadMover>();
  head._targetToMove = At("Target", {});
  head._levitateOffset = At("Offset", {}, head._targetToMove.Get());
  head._startPoint = At("Start", {0, 0, 0});
  head._endPoint = At("End", {8, 0, 0});
  auto& players = GameObject::Create("Players").AddComponent<StandInPlayerManager>();
  auto& player = Member("Player", true, {4, 0, 20});
  players.member = &player;
  head._playerManager = &players;
  go.SetActive(true);
  Steps(1);
  // The end points are 8 m apart, so a leg of 4 s means a default speed of 2 m a second.
  EXPECT_FLOAT_EQ(head.LegDuration(), 4.0f);
  Seconds(4.1);
  EXPECT_NEAR(head._targetToMove->Position().x, 8, 0.01f);
  // Now 6.6 s in, well past the arrival at 4 s, and the head must still be waiting at the end
  // point.
  Seconds(2.5);
  EXPECT_NEAR(head._targetToMove->Position().x, 8, 0.01f);  // pausing
  Seconds(3.0);
  EXPECT_LT(head._targetToMove->Position().x, 8);  // on the way back
  // The bobbing is applied to the child offset, so it does not disturb the travel position checked
  // on the target.
  EXPECT_LE(std::abs(head._levitateOffset->LocalPosition().y), 0.35f + 1e-5f);
  const Vector3 toPlayer = (player.Transform()->Position() - head._targetToMove->Position()).Normalized();
  // A dot product of two unit vectors near 1 means the head's forward axis points straight at the
  // player.
  EXPECT_NEAR(Vector3::Dot(head._targetToMove->Forward(), toPlayer), 1.0f, 1e-3f);
  // Stop returns the head to the start point, and the second check shows that it stays there.
  head.Stop();
  Steps(1);
  EXPECT_NEAR(head._targetToMove->Position().x, 0, 1e-4f);
  Seconds(1);
  EXPECT_NEAR(head._targetToMove->Position().x, 0, 1e-4f);
}

// Keeps the reported falls in order and ignores trigger entries, so a test can check both how many
// falls there were and who fell.
struct FallRecorder : A::IAscendoTriggerManager {
  std::vector<GMI::IGameMember*> falls;
  void GameMemberFall(GMI::IGameMember* member) override { falls.push_back(member); }
  void PlayerTriggerEnter(GMI::IGameMember*, A::IAscendoTrigger*) override {}
};

TEST_F(PropsTest, ALookChangingObstacleCountsAFallAndSwapsItsLook) {
  FallRecorder manager;
  auto& go = Box("Obstacle", {0, 0, 0}, {2, 2, 2}, nullptr);
  auto& obstacle = go.AddComponent<AscendoObstacleColorChanged>();
  auto& plain = GameObject::Create("Plain", &go.GetTransform());
  auto& touched = GameObject::Create("Touched", &go.GetTransform());
  // Starts hidden, so that the swap is visible on both children.
  touched.SetActive(false);
  obstacle._defaulObject = Ref<GameObject>(&plain);
  obstacle._objectBeforeTrigger = Ref<GameObject>(&touched);
  obstacle.Init(&manager);
  // Starts well outside the box, which reaches 1 m from its centre, so that the move below is a
  // real entry.
  auto& bot = Member("Bot", false, {10, 0, 0});
  Steps(1);
  MoveTo(bot, {0, 0, 0});
  ASSERT_EQ(manager.falls.size(), 1u);
  EXPECT_EQ(manager.falls[0], &bot);
  EXPECT_FALSE(plain.ActiveSelf());
  EXPECT_TRUE(touched.ActiveSelf());
}

// By 0.56 s the pole has risen to the point and the burst plays with the solid material still on;
// by 1.06 s the clear material is on; by 2.06 s the pole is hidden again.
TEST_F(PropsTest, TheFlagRisesBurstsTurnsTransparentAndHides) {
  auto& go = GameObject::Create("SavePointFlag");
  auto& flag = go.AddComponent<Anim::FlagstockAnimation>();
  auto& pole = GameObject::Create("Pole", &go.GetTransform());
  pole.SetActive(false);
  auto& renderer = pole.AddComponent<platform::render::MeshRenderer>();
  auto solid = std::make_shared<platform::render::Material>();
  auto clear = std::make_shared<platform::render::Material>();
  renderer.SetSharedMaterial(solid);
  auto& burst = GameObject::Create("Burst", &go.GetTransform()).AddComponent<platform::render::ParticleSystem>();
  flag._flagstock = Ref<Transform>(&pole.GetTransform());
  flag._point = At("Top", {0, 4, 0});
  flag._flagstockRenderers.emplace_back(&renderer);
  flag._particleSystem = Ref<platform::render::ParticleSystem>(&burst);
  flag._transparentMaterial = platform::AssetRef<platform::render::Material>(clear);
  Steps(1);
  flag.PlayAnimation();
  EXPECT_TRUE(pole.ActiveSelf());
  Seconds(0.56);
  EXPECT_NEAR(pole.GetTransform().Position().y, 4, 1e-3f);
  EXPECT_TRUE(burst.IsPlaying());
  // Compares the shared material by pointer, so the very object given above must be in use, not a
  // copy.
  EXPECT_EQ(renderer.SharedMaterial(), solid);
  Seconds(0.5);
  EXPECT_EQ(renderer.SharedMaterial(), clear);
  EXPECT_TRUE(pole.ActiveSelf());
  Seconds(1.0);
  EXPECT_FALSE(pole.ActiveSelf());
}

}  // namespace
}  // namespace climb::testing
