#include "platform/physics/wheel_collider.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/testing/physics_fixture.h"

namespace platform::physics {
namespace {

using testing::PhysicsFixture;

class WheelColliderTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    StaticBox("road", {0, -0.5f, 0}, {200, 1, 200});
    car = &GameObject::Create("car");
    car->GetTransform().SetPosition({0, 1.0f, 0});
    car->AddComponent<BoxCollider>().SetSize({1.8f, 0.5f, 4});
    body = &car->AddComponent<Rigidbody>();
    body->SetMass(1000);
    const Vector3 corners[] = {{-0.9f, 0, 1.5f}, {0.9f, 0, 1.5f}, {-0.9f, 0, -1.5f}, {0.9f, 0, -1.5f}};
    for (Vector3 c : corners) {
      auto& w = GameObject::Create("wheel", &car->GetTransform());
      w.GetTransform().SetLocalPosition(c);
      wheels.push_back(&w.AddComponent<WheelCollider>());
    }
    Steps(100);  // settle on the springs
  }
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, SpringsHoldTheCarAndTorqueDrivesItForward) {
  for (auto* w : wheels) EXPECT_TRUE(w->IsGrounded());
  float restY = car->GetTransform().Position().y;
  EXPECT_GT(restY, 0.3f);
  for (auto* w : wheels) w->motorTorque = 800;
  Steps(100);
  EXPECT_GT(body->LocalVelocity().z, 2.0f);
  EXPECT_NEAR(body->LocalVelocity().x, 0.0f, 0.2f);
  EXPECT_GT(wheels[0]->Rpm(), 10.0f);
  Vector3 pos;
  Quaternion rot;
  wheels[0]->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, wheels[0]->GroundHit().point.y + wheels[0]->radius, 0.05f);

  for (auto* w : wheels) {
    w->motorTorque = 0;
    w->brakeTorque = 3000;
  }
  Steps(150);
  EXPECT_NEAR(body->Speed(), 0.0f, 0.2f);
}

TEST_F(WheelColliderTest, SteeringTurnsTheCarAndTheFrictionCurveIsReadable) {
  for (auto* w : wheels) w->motorTorque = 600;
  wheels[0]->steerAngle = wheels[1]->steerAngle = 25;
  Steps(200);
  // Left-handed, y up: a positive steer turns from +z towards +x.
  EXPECT_GT(car->GetTransform().Position().x, 1.0f);
  EXPECT_GT(car->GetTransform().EulerAngles().y, 10.0f);
  WheelFrictionCurve curve = wheels[0]->sidewaysFriction;
  EXPECT_FLOAT_EQ(curve.Evaluate(curve.extremumSlip), curve.extremumValue);
  EXPECT_FLOAT_EQ(curve.Evaluate(10), curve.asymptoteValue);
  curve.stiffness = 2;
  EXPECT_FLOAT_EQ(curve.Evaluate(10), 2 * curve.asymptoteValue);
}

}  // namespace
}  // namespace platform::physics
