#include "platform/physics/collider.h"

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/testing/physics_fixture.h"

namespace platform::physics {
namespace {

using testing::PhysicsFixture;

class ColliderTest : public PhysicsFixture {
 protected:
  // A 10 m square floor of two triangles, wound so that its normal points up.
  static std::shared_ptr<const CollisionMesh> Floor() {
    return std::make_shared<CollisionMesh>(CollisionMesh{
        {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
        {0, 1, 2, 0, 2, 3},
    });
  }
};

TEST_F(ColliderTest, TriangleMeshCarriesCharactersAndAnswersRays) {
  auto& floor = GameObject::Create("floor");
  floor.GetTransform().SetPosition({0, 1, 0});
  floor.AddComponent<MeshCollider>().SetMesh(Floor());
  auto& hero = Character("hero", {1, 3, 1});
  Steps(100);
  EXPECT_NEAR(hero.GetTransform().Position().y, 1.0f, 0.03f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-3, 5, -3}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject, &floor);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-3f);
  // Scale applies to the triangles.
  floor.GetTransform().SetLocalScale({0.1f, 1, 0.1f});
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({-3, 5, -3}, {0, -1, 0}));
}

TEST_F(ColliderTest, ConvexHullRidesADynamicBody) {
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  auto& rock = GameObject::Create("rock");
  rock.GetTransform().SetPosition({0, 3, 0});
  auto& mesh = rock.AddComponent<MeshCollider>();
  mesh.SetMesh({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0, -0.5f, 0.5f}, {0, 0.5f, 0}}, {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3});
  mesh.SetConvex(true);
  rock.AddComponent<Rigidbody>();
  Steps(150);
  EXPECT_NEAR(rock.GetComponent<Collider>()->Bounds().Min().y, 0.0f, 0.03f);
  EXPECT_LT(rock.GetComponent<Rigidbody>()->Speed(), 0.05f);
}

TEST_F(ColliderTest, MaterialsCombineAndSwitchAtRunTime) {
  // A block on a 20 degree slope slides when the combined friction is below tan 20 = 0.36.
  auto& slope = StaticBox("slope", {0, 0, 0}, {40, 1, 40});
  slope.GetTransform().SetRotation(Quaternion::Euler(0, 0, 20));
  slope.GetComponent<Collider>()->SetMaterial({0.3f, 0.3f, 0, PhysicMaterialCombine::Average, PhysicMaterialCombine::Average});
  struct Case {
    PhysicMaterialCombine mode;
    bool slides;  // block friction 0.5 against the slope's 0.3
  };
  const Case cases[] = {
      {PhysicMaterialCombine::Average, false},   // 0.4
      {PhysicMaterialCombine::Minimum, true},    // 0.3
      {PhysicMaterialCombine::Multiply, true},   // 0.15
      {PhysicMaterialCombine::Maximum, false},   // 0.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto& block = StaticBox("block", {0, 1.2f, 0}, {1, 1, 1});
    block.GetTransform().SetRotation(Quaternion::Euler(0, 0, 20));
    auto& body = block.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);  // slide, never tumble
    block.GetComponent<Collider>()->SetMaterial({0.5f, 0.5f, 0, c.mode, PhysicMaterialCombine::Average});
    Steps(50);
    EXPECT_EQ(body.Speed() > 0.5f, c.slides) << body.Speed();
    // Switched to a grippy material, a sliding block comes to rest.
    block.GetComponent<Collider>()->SetMaterial({1, 1, 0, PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Average});
    Steps(50);
    EXPECT_LT(body.Speed(), 0.05f);
    Object::DestroyNow(block);
  }
}

TEST_F(ColliderTest, WholeHierarchyCollidersSwitchAtOnce) {
  auto& root = StaticBox("root", {0, 0, 0}, {1, 1, 1});
  StaticBox("child", {0, 0, 3}, {1, 1, 1}, &root.GetTransform());
  auto& inactive = StaticBox("inactive", {0, 0, 6}, {1, 1, 1}, &root.GetTransform());
  inactive.SetActive(false);
  SetCollidersEnabled(root, false);
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
  SetCollidersEnabled(root, true);
  inactive.SetActive(true);
  std::vector<RaycastHit> hits;
  EXPECT_EQ(Physics::RaycastAll({0, 0, -5}, {0, 0, 1}, hits), 3);
}

}  // namespace
}  // namespace platform::physics
