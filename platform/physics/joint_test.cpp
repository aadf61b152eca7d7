#include "platform/physics/joint.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/testing/physics_fixture.h"

namespace platform::physics {
namespace {

using testing::PhysicsFixture;

class JointTest : public PhysicsFixture {
 protected:
  GameObject& Bone(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.GetTransform().SetPosition(position);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetHeight(1.0f);
    capsule.SetRadius(0.15f);
    go.AddComponent<Rigidbody>();
    return go;
  }
};

TEST_F(JointTest, JointsHoldAHangingChainTogether) {
  auto& anchor = GameObject::Create("anchor");
  anchor.GetTransform().SetPosition({0, 10, 0});
  anchor.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& upper = Bone("upper", {0, 9.5f, 0});
  auto& lower = Bone("lower", {0, 8.5f, 0});
  auto& shoulder = upper.AddComponent<CharacterJoint>();
  shoulder.SetAnchor({0, 0.5f, 0});
  shoulder.SetConnectedBody(anchor.GetComponent<Rigidbody>());
  auto& elbow = lower.AddComponent<ConfigurableJoint>();
  elbow.SetAnchor({0, 0.5f, 0});
  elbow.SetConnectedBody(upper.GetComponent<Rigidbody>());
  elbow.SetLinearMotion(JointMotion::Locked, JointMotion::Locked, JointMotion::Locked);
  elbow.SetAngularMotion(JointMotion::Limited, JointMotion::Locked, JointMotion::Locked);
  elbow.SetAngularXLimits(-60, 60);
  // A kick sideways; the chain swings but stays linked.
  lower.GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
  Steps(100);
  EXPECT_TRUE(shoulder.IsLinked());
  EXPECT_TRUE(elbow.IsLinked());
  Vector3 top = upper.GetTransform().TransformPoint({0, 0.5f, 0});
  EXPECT_NEAR(Vector3::Distance(top, {0, 10, 0}), 0.0f, 0.05f);
  Vector3 joint = lower.GetTransform().TransformPoint({0, 0.5f, 0});
  Vector3 upperBottom = upper.GetTransform().TransformPoint({0, -0.5f, 0});
  EXPECT_NEAR(Vector3::Distance(joint, upperBottom), 0.0f, 0.05f);
  EXPECT_LT(lower.GetTransform().Position().y, 9.0f);  // still hanging, not flung up
}

TEST_F(JointTest, RagdollBonesIgnoreTheirOwnCapsuleAndSwitchPerBone) {
  auto& hero = Character("hero", {0, 0, 0});
  hero.GetComponent<Rigidbody>()->SetIsKinematic(true);
  auto& bone = Bone("bone", {0, 1, 0.1f});
  auto* bodyCapsule = hero.GetComponent<Collider>();
  auto* boneCollider = bone.GetComponent<Collider>();
  world.IgnoreCollision(*bodyCapsule, *boneCollider);
  auto* boneBody = bone.GetComponent<Rigidbody>();
  boneBody->SetUseGravity(false);
  Steps(10);
  // Overlapping its own capsule, it is not pushed out.
  EXPECT_NEAR(bone.GetTransform().Position().z, 0.1f, 1e-3f);
  // Kinematic bone: pose comes from the transform only.
  boneBody->SetIsKinematic(true);
  boneBody->SetUseGravity(true);
  bone.GetTransform().SetPosition({3, 1, 0});
  Steps(10);
  EXPECT_EQ(bone.GetTransform().Position(), (Vector3{3, 1, 0}));
  boneCollider->SetEnabled(false);
  boneBody->SetIsKinematic(false);
  Steps(10);
  EXPECT_LT(bone.GetTransform().Position().y, 0.9f);
}

}  // namespace
}  // namespace platform::physics
