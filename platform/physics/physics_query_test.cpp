#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/core/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/testing/physics_fixture.h"

namespace platform::physics {
namespace {

using testing::PhysicsFixture;

class PhysicsQueryTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    // Along +z from the origin: a trigger at 2, a wall on layer 8 at 5, a ball body at 8, ground below.
    TriggerBox("zone", {0, 0, 2}, {1, 1, 1});
    StaticBox("wall", {0, 0, 5}, {1, 1, 1}).SetLayer(8);
    auto& ball = GameObject::Create("ball");
    ball.GetTransform().SetPosition({0, 0, 8});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    ball.AddComponent<Rigidbody>().SetIsKinematic(true);
    StaticBox("ground", {0, -2, 0}, {50, 1, 50});
  }
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestAllowedHit) {
  struct Case {
    const char* name;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"default skips triggers", kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "wall", 4.5f},
      {"triggers asked for", kDefaultRaycastLayers, QueryTriggerInteraction::Collide, "zone", 1.5f},
      {"wall layer masked out", LayerMask(~(1u << 8)), QueryTriggerInteraction::Ignore, "ball", 7.5f},
      {"only the wall layer", LayerMask::Of(8), QueryTriggerInteraction::Collide, "wall", 4.5f},
      {"nothing on the mask", LayerMask::Of(20), QueryTriggerInteraction::Collide, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.gameObject->Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit));
  EXPECT_NE(hit.rigidbody, nullptr);  // the ball carries its body
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));  // too short for the wall
  world.SetQueriesHitTriggers(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->Name(), "zone");
}

TEST_F(PhysicsQueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
  std::vector<RaycastHit> hits;
  int n = Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, hits, 100, LayerMask::All(), QueryTriggerInteraction::Collide);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits[0].gameObject->Name(), "zone");
  EXPECT_EQ(hits[1].gameObject->Name(), "wall");
  EXPECT_EQ(hits[2].gameObject->Name(), "ball");
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_LT(hits[1].distance, hits[2].distance);
}

TEST_F(PhysicsQueryTest, LinecastSphereCastAndOverlaps) {
  RaycastHit hit;
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 6}, hit));
  EXPECT_EQ(hit.gameObject->Name(), "wall");
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}));

  // Ground probe: a sphere of the capsule radius cast down lands on the ground's top at y = -1.5.
  ASSERT_TRUE(Physics::SphereCast({10, 0, 0}, 0.5f, {0, -1, 0}, hit, 5.0f));
  EXPECT_EQ(hit.gameObject->Name(), "ground");
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.y, -1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

  // A lying capsule swept along +z stops at the wall's face.
  ASSERT_TRUE(Physics::CapsuleCast({-1, 0, 3}, {1, 0, 3}, 0.25f, {0, 0, 1}, hit, 10.0f));
  EXPECT_EQ(hit.gameObject->Name(), "wall");
  EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
  EXPECT_EQ(Physics::OverlapCapsule({0, 0, 4}, {0, 0, 9}, 0.1f).size(), 2u);

  // Started inside a body's capsule or overlapping the ground, a cast skips what it starts in.
  auto& hero = Character("hero", {10, -1.5f, 0});
  (void)hero;
  ASSERT_TRUE(Physics::SphereCast({10, -0.5f, 0}, 0.3f, {0, -1, 0}, hit, 5.0f));
  EXPECT_EQ(hit.gameObject->Name(), "ground");
  EXPECT_NEAR(hit.distance, 0.7f, 1e-3f);
  EXPECT_FALSE(Physics::SphereCast({-10, -1.4f, 0}, 0.3f, {0, -1, 0}, hit, 5.0f));

  auto near = Physics::OverlapSphere({0, 0, 6.5f}, 1.2f);
  ASSERT_EQ(near.size(), 2u);  // wall and ball, in creation order
  EXPECT_EQ(near[0]->GetGameObject().Name(), "wall");
  EXPECT_EQ(near[1]->GetGameObject().Name(), "ball");
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 2}, 0.2f).empty());  // trigger skipped
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.2f, LayerMask::All(), QueryTriggerInteraction::Collide).size(), 1u);
  EXPECT_EQ(Physics::OverlapBox({0, 0, 8}, {0.1f, 0.1f, 0.1f}).size(), 1u);
  EXPECT_TRUE(Physics::CheckSphere({0, -1.4f, 0}, 0.2f));
  EXPECT_FALSE(Physics::CheckSphere({0, 10, 0}, 0.2f));
}

TEST_F(PhysicsQueryTest, QueriesSeeMovedStaticsAfterAStepOrAnExplicitSync) {
  auto* wall = engine.Find("wall");
  wall->GetTransform().SetPosition({0, 0, 3.5f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // still where the last step left it
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  wall->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->Name(), "ball");
}

TEST_F(PhysicsQueryTest, CapsuleSlidesAlongWhatItMeets) {
  auto& mover = GameObject::Create("mover");
  mover.GetTransform().SetPosition({10, 0, 0});
  auto& capsule = mover.AddComponent<CapsuleCollider>();
  capsule.SetHeight(1.0f);
  capsule.SetRadius(0.25f);
  // Down into the ground (top at y = -1.5, capsule bottom at -0.5) and sideways: y stops, x goes on.
  Vector3 moved = Physics::SlideCapsule(capsule, {2, -2, 0});
  EXPECT_NEAR(moved.y, -1.0f, 0.02f);
  EXPECT_NEAR(moved.x, 2.0f, 0.05f);
  // Beside the wall (x from -0.5 to 0.5 at z 4.5..5.5), moving along +x into its side.
  mover.GetTransform().SetPosition({-2, 0, 5});
  Physics::SyncTransforms();
  moved = Physics::SlideCapsule(capsule, {3, 0, 0});
  EXPECT_NEAR(moved.x, 1.25f, 0.02f);
  // Free space: the whole move.
  EXPECT_NEAR(Physics::SlideCapsule(capsule, {0, 0, -1}).z, -1.0f, 1e-4f);
}

TEST(LayerMaskTest, NamesComeFromTheTableAndBuildMasks) {
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  LayerMask::SetLayerName(8, "Ground");
  LayerMask::SetLayerName(9, "Player");
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Player", "Nope"}).value, (1u << 8) | (1u << 9));
  EXPECT_EQ(LayerMask::LayerToName(9), "Player");
  EXPECT_FALSE(kDefaultRaycastLayers.Contains(2));
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
}

TEST_F(PhysicsQueryTest, BoundsFollowScaleAndCentre) {
  auto& go = GameObject::Create("scaled");
  go.GetTransform().SetPosition({20, 0, 0});
  go.GetTransform().SetLocalScale({2, 1, 3});
  auto& box = go.AddComponent<BoxCollider>();
  box.SetCenter({1, 0, 0});
  Aabb b = box.Bounds();
  EXPECT_NEAR(b.center.x, 22.0f, 1e-4f);
  EXPECT_NEAR(b.Size().x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.Size().z, 3.0f, 1e-4f);
  box.SetEnabled(false);
  EXPECT_EQ(box.Bounds().Size(), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace platform::physics
