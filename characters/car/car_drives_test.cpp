#include "characters/car/car_drives.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/testing/character_fixture.h"
#include "characters/testing/shipped_content.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/graphic.h"

namespace characters::testing {
namespace {

namespace Car = Kordel::Script::Core::Car;
using Car::CarButtonType;
using physics::WheelCollider;

// A 300 kg box on four ray-cast wheels on a long road, settled on its springs.
class CarDrivesTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    Floor({0, -0.5f, 0}, {600, 1, 600});
  }

  template <typename Drive>
  Drive& MakeCar() {
    car = &GameObject::Create("Car");
    car->SetActive(false);
    car->GetTransform().SetPosition({0, 1.0f, 0});
    car->AddComponent<physics::BoxCollider>().SetSize({1.8f, 0.5f, 4});
    body = &car->AddComponent<physics::Rigidbody>();
    body->SetMass(1000);
    const Vector3 corners[] = {{-0.9f, 0, 1.5f}, {0.9f, 0, 1.5f}, {-0.9f, 0, -1.5f}, {0.9f, 0, -1.5f}};
    wheels.clear();
    for (Vector3 c : corners) {
      auto& w = GameObject::Create("Wheel", &car->GetTransform());
      w.GetTransform().SetLocalPosition(c);
      wheels.push_back(&w.AddComponent<WheelCollider>());
    }
    auto& drive = car->AddComponent<Drive>();
    drive.SetInput(&input);
    car->SetActive(true);
    return drive;
  }
  void Hold(CarButtonType button, bool pressed = true) { input.SetButtonPressed(button, pressed); }

  Car::CarInputMobile input;
  GameObject* car = nullptr;
  physics::Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;
};

class MalvexTest : public CarDrivesTest {
 protected:
  Car::MalvexCarController& Make() {
    auto& drive = MakeCar<Car::MalvexCarController>();
    drive.frontLeftCollider = wheels[0];
    drive.frontRightCollider = wheels[1];
    drive.rearLeftCollider = wheels[2];
    drive.rearRightCollider = wheels[3];
    Steps(50);  // settle on the springs
    return drive;
  }
};

// Held throttle: the axis ramps 3 per second, the torque follows it, the car runs straight up
// to its top speed (measured from the body) and, released, coasts to a full stop.
TEST_F(MalvexTest, ACarDrivesStraightToItsTopSpeedAndCoastsToAStop) {
  auto& drive = Make();
  drive.maxSpeed = 20;
  drive.useUI = true;
  auto& text = GameObject::Create("Speed").AddComponent<platform::ui::Text>();
  drive.carSpeedText = &text;
  drive.Start();  // again, now with the speed text

  Hold(CarButtonType::Throttle);
  Steps(10);
  EXPECT_NEAR(drive.throttleAxis, 0.6f, 1e-4f);
  EXPECT_NEAR(wheels[0]->motorTorque, 60, 0.01f);
  drive.accelerationMultiplier = 4;  // a stronger engine for the heavy test car
  Seconds(10);
  EXPECT_NEAR(drive.carSpeed, 20, 2.0f);
  EXPECT_NEAR(drive.carSpeed, 3.6f * body->Speed(), 0.01f);
  const Vector3 reached = car->GetTransform().Position();
  EXPECT_GT(reached.z, 20);
  EXPECT_LT(std::fabs(reached.x), 0.05f * reached.z) << "straight ahead";
  EXPECT_NEAR(drive.localVelocityX, 0, 0.3f);
  Seconds(0.2);
  EXPECT_EQ(text.GetText(), std::to_string(platform::Mathf::RoundToInt(std::fabs(drive.carSpeed))));

  Hold(CarButtonType::Throttle, false);
  Steps(1);
  EXPECT_TRUE(drive.IsDecelerating());
  EXPECT_TRUE(drive.deceleratingCar);
  EXPECT_EQ(wheels[0]->motorTorque, 0);
  Seconds(12);
  EXPECT_FALSE(drive.IsDecelerating()) << "cancelled once slower than 0.25";
  EXPECT_LT(body->Speed(), 0.5f);
}

TEST_F(MalvexTest, AxesRampAndClampAndBothPedalsRunInOneFrame) {
  struct Case {
    const char* name;
    std::vector<CarButtonType> held;
    int frames;
    float throttle, steering;
  };
  const Case cases[] = {
      {"throttle 0.2 s", {CarButtonType::Throttle}, 10, 0.6f, 0},
      {"throttle clamps at 1", {CarButtonType::Throttle}, 30, 1, 0},
      {"reverse clamps at -1", {CarButtonType::Reverse}, 30, -1, 0},
      {"forward then reverse in the same frame", {CarButtonType::Throttle, CarButtonType::Reverse}, 1, 0, 0},
      {"left, 0.1 a frame", {CarButtonType::TurnLeft}, 4, 0, -0.4f},
      {"right clamps at 1", {CarButtonType::TurnRight}, 15, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    SetUp();
    input = {};
    auto& drive = Make();
    for (auto button : c.held) Hold(button);
    Steps(c.frames);
    EXPECT_NEAR(drive.throttleAxis, c.throttle, 1e-4f);
    EXPECT_NEAR(drive.steeringAxis, c.steering, 1e-4f);
    if (c.steering != 0) {
      EXPECT_LT(std::fabs(wheels[0]->steerAngle - c.steering * 27), std::fabs(c.steering * 27))
          << "the front wheels follow halfway each frame";
    }
  }
}

// The handbrake loosens the sideways grip from the base up to five times it within 0.8 s;
// released, the grip is back at its base within 1.5 s.
TEST_F(MalvexTest, TheHandbrakeDriftLoosensTheGripAndReleasingRestoresIt) {
  auto& drive = Make();
  const float base = wheels[0]->sidewaysFriction.extremumSlip;
  Hold(CarButtonType::Handbrake);
  Steps(1);
  EXPECT_NEAR(drive.driftingAxis, 0.2f, 1e-5f);
  EXPECT_NEAR(wheels[2]->sidewaysFriction.extremumSlip, base, 1e-5f);
  EXPECT_TRUE(drive.isTractionLocked);
  Seconds(0.8);
  EXPECT_NEAR(drive.driftingAxis, 1, 1e-4f);
  for (auto* wheel : wheels) EXPECT_GT(wheel->sidewaysFriction.extremumSlip, 4.8f * base);

  Hold(CarButtonType::Handbrake, false);
  Seconds(1.5);
  EXPECT_FALSE(drive.isTractionLocked);
  EXPECT_EQ(drive.driftingAxis, 0);
  for (auto* wheel : wheels) EXPECT_FLOAT_EQ(wheel->sidewaysFriction.extremumSlip, base);
}

TEST_F(MalvexTest, WithoutAnInputItOnlyWarnsEveryFrame) {
  auto& drive = Make();
  drive.SetInput(nullptr);
  Hold(CarButtonType::Throttle);
  platform::LogCapture logs(true);
  Steps(3);
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 3u);
  EXPECT_EQ(drive.throttleAxis, 0);
  EXPECT_EQ(wheels[0]->motorTorque, 0);
}

// The gear rises while rpm x ratio passes the threshold and falls back once the wheel's speed
// is below the stop threshold; torque reaches the rear wheels only in four-wheel drive. The
// speed value is the wheel's rolling speed (2πr), so it matches the body's speed.
TEST_F(CarDrivesTest, TheWheelDriveShiftsUpAndDownAndDrivesTheRearOnlyIn4x4) {
  for (bool fourByFour : {false, true}) {
    SCOPED_TRACE(fourByFour);
    NewWorld();
    SetUp();
    input = {};
    auto& drive = MakeCar<Car::DorvVehicleController>();
    drive.frontLeftWheelCollider = wheels[0];
    drive.frontRightWheelCollider = wheels[1];
    drive.rearLeftWheelCollider = wheels[2];
    drive.rearRightWheelCollider = wheels[3];
    for (auto* wheel : wheels) drive.wheelCollidersBrake.emplace_back(wheel);
    drive.motorForce = 600;
    drive.gearRatios = {1, 1.5f, 2};
    drive.shiftThreshold = 40;
    drive.enable4x4 = fourByFour;
    Steps(50);

    Hold(CarButtonType::Throttle);
    Steps(5);
    EXPECT_EQ(drive.currentGear, 1);
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, 600);
    EXPECT_FLOAT_EQ(wheels[2]->motorTorque, fourByFour ? 600 : 0);
    Seconds(4);
    EXPECT_EQ(drive.currentGear, 3);
    EXPECT_FLOAT_EQ(wheels[1]->motorTorque, 1200);
    EXPECT_TRUE(drive.hasStartedMoving);
    // Half the circumference would read half the speed.
    EXPECT_NEAR(drive.SpeedValue(), 3.6f * body->Speed(), 0.25f * 3.6f * body->Speed());

    Hold(CarButtonType::Throttle, false);
    Hold(CarButtonType::Handbrake);
    Steps(1);
    EXPECT_FLOAT_EQ(wheels[3]->brakeTorque, 500);
    Seconds(12);
    EXPECT_EQ(drive.currentGear, 1);
    Hold(CarButtonType::Handbrake, false);
    Steps(1);
    EXPECT_EQ(wheels[3]->brakeTorque, 0);
  }
}

// At a fixed step the spring-damper camera settles on the target's offset point, at the
// target's height plus the offset, looking at it; the stand-alone camera keeps its offset.
TEST_F(CarDrivesTest, FollowCamerasSettleBehindTheirTarget) {
  auto& target = GameObject::Create("Target");
  target.GetTransform().SetPosition({5, 1, 5});
  auto& follow = GameObject::Create("CarCamera").AddComponent<Car::DorvFollowCamera>();
  follow.GetTransform().SetPosition({20, 0, 20});
  follow.SetTarget(&target.GetTransform());
  auto& plain = GameObject::Create("Camera");
  plain.GetTransform().SetPosition({5, 4, -3});
  auto& stand = plain.AddComponent<Car::CameraFollow>();
  stand.carTransform = &target.GetTransform();
  Steps(1);
  target.GetTransform().SetPosition({5, 1, 25});

  const Vector3 desired{5, 4, 19};
  float worst = 0;
  for (int i = 0; i < 2500; ++i) {
    Steps(1);
    worst = std::max(worst, Vector3::Distance(follow.GetTransform().Position(), desired));
  }
  EXPECT_LT(Vector3::Distance(follow.GetTransform().Position(), desired), 0.05f);
  EXPECT_LT(worst, 25.0f) << "no blow-up on the way";
  EXPECT_FLOAT_EQ(follow.GetTransform().Position().y, 4);
  Vector3 toTarget = (target.GetTransform().Position() - follow.GetTransform().Position()).Normalized();
  EXPECT_GT(Vector3::Dot(follow.GetTransform().Forward(), toTarget), 0.999f);
  EXPECT_LT(Vector3::Distance(plain.GetTransform().Position(), Vector3{5, 4, 17}), 0.05f);
}

// The shipped car drives on its own wheels under the shipped follow camera.
TEST_F(CarDrivesTest, TheShippedCarDrivesUnderTheShippedCamera) {
  UseShippedContent();
  platform::LogCapture logs(true);
  auto carTemplate = platform::Resources::Load<platform::Template>("Cars/PlayerCar");
  auto cameraTemplate = platform::Resources::Load<platform::Template>("Cars/CarCamera");
  ASSERT_TRUE(carTemplate && cameraTemplate);
  auto made = platform::Instantiate(*carTemplate, Vector3{0, 0.5f, 0}, platform::Quaternion::Identity());
  auto* member = made->GetComponent<Car::PlayerCarGameMember>();
  ASSERT_TRUE(member && member->Car() && member->CameraTarget());
  EXPECT_TRUE(made->CompareTag("Player"));
  auto camera = platform::Instantiate(*cameraTemplate);
  auto* follow = camera->GetComponent<Car::CarCameraBase>();
  ASSERT_NE(follow, nullptr);
  follow->SetTarget(member->CameraTarget());
  member->SetInput(&input);
  member->SetCamera(follow);
  Seconds(1);

  Hold(CarButtonType::Throttle);
  Seconds(4);
  EXPECT_GT(made->GetTransform().Position().z, 5);
  EXPECT_NEAR(made->GetTransform().Position().x, 0, 0.5f);
  member->StopCharacter();
  EXPECT_GT(dynamic_cast<Car::MalvexCarController*>(member->Car())->frontLeftCollider->brakeTorque, 0);
  EXPECT_LT(Vector3::Distance(camera->GetTransform().Position(), made->GetTransform().Position()), 30);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace characters::testing
