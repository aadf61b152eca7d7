// Trigger and collision reports: pairing, delivery targets and order.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/testing/physics_fixture.h"

namespace platform::physics {
namespace {

using testing::PhysicsFixture;
using Journal = std::vector<std::string>;

class PhysicsCallbacksTest : public PhysicsFixture {
 protected:
  // A floating body that never falls, so only its moves change overlaps.
  GameObject& Floater(const std::string& name, Vector3 position) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    go.AddComponent<SphereCollider>().SetRadius(0.5f);
    go.AddComponent<Rigidbody>().SetUseGravity(false);
    return go;
  }
  // Keeps only the entries that are not Stay.
  static Journal WithoutStays(const Journal& j) {
    Journal out;
    for (auto& e : j)
      if (e.find("Stay") == std::string::npos) out.push_back(e);
    return out;
  }
};

TEST_F(PhysicsCallbacksTest, WalkingThroughAVolumeReportsEnterStaysAndOneExit) {
  auto& zone = TriggerBox("zone", {0, 0, 0}, {2, 2, 2});
  auto& ball = Floater("ball", {-3, 0, 0});
  Listen(zone, "zone");
  Listen(ball, "ball");
  ball.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  Journal all;
  for (int i = 0; i < 80; ++i) {
    Steps(1);
    for (auto& e : Take()) all.push_back(e);
  }
  EXPECT_EQ(WithoutStays(all), (Journal{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)", "zone.TriggerExit(ball)",
                                        "ball.TriggerExit(zone)"}));
  // 3 m of overlap (2 m box plus the ball's diameter) at 0.1 m per step.
  auto stays = std::count(all.begin(), all.end(), "zone.TriggerStay(ball)");
  EXPECT_NEAR(static_cast<double>(stays), 29.0, 2.0);
  // Stays sit strictly between the enter and the exit.
  auto enter = std::find(all.begin(), all.end(), "zone.TriggerEnter(ball)");
  auto exit = std::find(all.begin(), all.end(), "zone.TriggerExit(ball)");
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (*it == "zone.TriggerStay(ball)") {
      EXPECT_TRUE(it > enter && it < exit);
    }
  }
}

TEST_F(PhysicsCallbacksTest, TeleportingInAndOutReportsAtTheNextStep) {
  auto& zone = TriggerBox("zone", {0, 0, 0}, {2, 2, 2});
  auto& ball = Floater("ball", {10, 0, 0});
  Listen(zone, "zone");
  Steps(2);
  EXPECT_EQ(Take(), Journal{});
  ball.GetComponent<Rigidbody>()->Teleport({0, 0, 0}, Quaternion::Identity());
  Steps(1);
  EXPECT_EQ(Take(), Journal{"zone.TriggerEnter(ball)"});
  ball.GetTransform().SetPosition({10, 0, 0});  // a plain transform write counts the same
  Steps(1);
  EXPECT_EQ(Take(), Journal{"zone.TriggerExit(ball)"});
}

TEST_F(PhysicsCallbacksTest, LeavingTheWorldDropsPairsSilentlyAndComingBackReEnters) {
  struct Case {
    const char* name;
    void (*leave)(GameObject& zone, GameObject& ball);
    void (*back)(GameObject& zone, GameObject& ball);
  };
  const Case cases[] = {
      {"collider toggle", [](GameObject& z, GameObject&) { z.GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject& z, GameObject&) { z.GetComponent<Collider>()->SetEnabled(true); }},
      {"zone deactivated", [](GameObject& z, GameObject&) { z.SetActive(false); },
       [](GameObject& z, GameObject&) { z.SetActive(true); }},
      {"ball deactivated", [](GameObject&, GameObject& b) { b.SetActive(false); },
       [](GameObject&, GameObject& b) { b.SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& zone = TriggerBox("zone", {0, 0, 0}, {2, 2, 2});
    auto& ball = Floater("ball", {0, 0, 0});
    Listen(zone, "zone");
    Steps(1);
    EXPECT_EQ(Take(), Journal{"zone.TriggerEnter(ball)"});
    c.leave(zone, ball);
    Steps(3);
    EXPECT_EQ(WithoutStays(Take()), Journal{});
    c.back(zone, ball);
    Steps(1);
    EXPECT_EQ(Take(), Journal{"zone.TriggerEnter(ball)"});
    Object::DestroyNow(zone);
    Object::DestroyNow(ball);
  }
}

TEST_F(PhysicsCallbacksTest, DestroyingAnObjectInsideSendsNoExitToTheOtherSide) {
  auto& zone = TriggerBox("zone", {0, 0, 0}, {2, 2, 2});
  auto& ball = Floater("ball", {0, 0, 0});
  Listen(zone, "zone");
  Steps(1);
  Take();
  Object::Destroy(ball);
  Steps(3);
  EXPECT_EQ(WithoutStays(Take()), Journal{});
}

TEST_F(PhysicsCallbacksTest, ATriggerMovedByTransformReportsAgainstBodiesButNotAgainstStatics) {
  auto& zone = TriggerBox("wave", {-10, 0, 0}, {2, 2, 2});
  Listen(zone, "wave");
  StaticBox("wall", {0, 0, 5}, {1, 1, 1});
  Floater("ball", {0, 0, 0});
  Floater("statue", {-0.75f, 0.75f, 0}).GetComponent<Rigidbody>()->SetIsKinematic(true);
  StaticBox("post", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  zone.GetTransform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), (Journal{"wave.TriggerEnter(ball)", "wave.TriggerEnter(statue)"}));
  zone.GetTransform().SetPosition({0, 0, 5});
  Steps(1);
  EXPECT_EQ(Take(), (Journal{"wave.TriggerExit(ball)", "wave.TriggerExit(statue)"}));
}

TEST_F(PhysicsCallbacksTest, ReportsReachEveryComponentOfTheColliderAndBodyObjectsInPairOrder) {
  auto& zone = TriggerBox("zone", {0, 0, 0}, {4, 4, 4});
  Listen(zone, "zone");
  auto& second = Listen(zone, "zone2");
  second.SetEnabled(false);  // disabled components hear it too
  auto& hero = GameObject::Create("hero");
  hero.GetTransform().SetPosition({10, 0, 0});
  hero.AddComponent<Rigidbody>().SetUseGravity(false);
  Listen(hero, "body");
  auto& foot = GameObject::Create("foot", &hero.GetTransform());
  foot.AddComponent<SphereCollider>().SetRadius(0.2f);
  Listen(foot, "foot");
  auto& hand = GameObject::Create("hand", &hero.GetTransform());
  hand.GetTransform().SetLocalPosition({0, 1, 0});
  auto& handTrigger = hand.AddComponent<SphereCollider>();
  handTrigger.SetRadius(0.2f);
  handTrigger.SetIsTrigger(true);
  Steps(1);
  hero.GetComponent<Rigidbody>()->Teleport({0, 0, 0}, Quaternion::Identity());
  Steps(1);
  // One report per collider pair: foot first (its pair was found first), then the hand.
  EXPECT_EQ(Take(), (Journal{"zone.TriggerEnter(foot)", "zone2.TriggerEnter(foot)", "foot.TriggerEnter(zone)",
                             "body.TriggerEnter(zone)", "zone.TriggerEnter(hand)", "zone2.TriggerEnter(hand)",
                             "body.TriggerEnter(zone)"}));
  Steps(1);
  EXPECT_EQ(Take(), (Journal{"zone.TriggerStay(foot)", "zone2.TriggerStay(foot)", "foot.TriggerStay(zone)",
                             "body.TriggerStay(zone)", "zone.TriggerStay(hand)", "zone2.TriggerStay(hand)",
                             "body.TriggerStay(zone)"}));
}

TEST_F(PhysicsCallbacksTest, SolidPairsReportOnlyWithADynamicSideAndRespectTheFilters) {
  auto& ground = StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  Listen(ground, "ground");
  auto& kinematic = StaticBox("lift", {5, 0.2f, 0}, {1, 1, 1});
  kinematic.AddComponent<Rigidbody>().SetIsKinematic(true);
  Listen(kinematic, "lift");
  Steps(3);
  EXPECT_EQ(Take(), Journal{});  // kinematic against static: nothing

  auto& ball = Floater("ball", {0, 0.45f, 0});
  ball.GetComponent<Rigidbody>()->SetUseGravity(true);
  Steps(3);
  EXPECT_EQ(Take(), Journal{"ground.CollisionEnter(ball)"});

  // Filtered pairs stop touching: the Exit comes, then nothing.
  world.IgnoreCollision(*ball.GetComponent<Collider>(), *ground.GetComponent<Collider>());
  Steps(1);
  EXPECT_EQ(Take(), Journal{"ground.CollisionExit(ball)"});
  Steps(30);
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f);  // fell through
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(PhysicsCallbacksTest, LayerMatrixKeepsLayersApart) {
  auto& ground = StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  ground.SetLayer(8);
  auto& ball = Floater("ball", {0, 2, 0});
  ball.SetLayer(9);
  ball.GetComponent<Rigidbody>()->SetUseGravity(true);
  world.IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(world.LayerCollisionMask(8).Contains(9));
  Steps(60);
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
}

class Thrower : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsCallbacksTest, AThrowingReceiverIsLoggedAndTheOthersStillHear) {
  LogCapture capture(/*muteConsole=*/true);
  auto& zone = TriggerBox("zone", {0, 0, 0}, {2, 2, 2});
  zone.AddComponent<Thrower>();
  Listen(zone, "zone");
  Floater("ball", {0, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), Journal{"zone.TriggerEnter(ball)"});
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "OnTriggerEnter of"));
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "boom"));
}

}  // namespace
}  // namespace platform::physics
