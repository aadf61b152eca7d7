#pragma once

#include <array>
#include <vector>

#include "characters/car/car_input.h"
#include "platform/audio/audio.h"
#include "platform/engine/routine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/reactive/event.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::Core::Car {

// The arcade drive: throttle and steering axes that ramp, top and reverse speeds, coasting
// deceleration and a handbrake drift that loosens the wheels' sideways grip. Speeds are
// measured from the body every frame (km/h, negative when rolling backwards).
class MalvexCarController : public CarBase {
 public:
  int maxSpeed = 90;
  int maxReverseSpeed = 45;
  int accelerationMultiplier = 2;
  int maxSteeringAngle = 27;
  float steeringSpeed = 0.5f;
  int brakeForce = 350;
  int decelerationMultiplier = 2;
  int handbrakeDriftMultiplier = 5;
  platform::Vector3 bodyMassCenter{};

  platform::Ref<platform::GameObject> frontLeftMesh, frontRightMesh, rearLeftMesh, rearRightMesh;
  platform::Ref<platform::physics::WheelCollider> frontLeftCollider, frontRightCollider, rearLeftCollider,
      rearRightCollider;

  bool useEffects = false;
  platform::Ref<platform::render::ParticleSystem> RLWParticleSystem, RRWParticleSystem;
  platform::Ref<platform::render::TrailRenderer> RLWTireSkid, RRWTireSkid;
  bool useUI = false;
  platform::Ref<platform::ui::Text> carSpeedText;
  bool useSounds = false;
  platform::Ref<platform::audio::AudioSource> carEngineSound, tireScreechSound;

  float carSpeed = 0;
  bool isDrifting = false;
  bool isTractionLocked = false;
  float steeringAxis = 0;
  float throttleAxis = 0;
  float driftingAxis = 0;
  float localVelocityZ = 0;
  float localVelocityX = 0;
  bool deceleratingCar = false;

  float Acceleration() const { return throttleAxis * static_cast<float>(accelerationMultiplier) * 50; }
  bool IsDecelerating() const { return _decelerateRoutine.IsRunning(); }

  void Start() override;
  void Update() override;
  void Brake() override;

 private:
  // The wheels in the order front left, front right, rear left, rear right.
  std::array<platform::physics::WheelCollider*, 4> Wheels() const;
  void MeasureSpeeds();
  void GoForward();
  void GoReverse();
  void Accelerate();
  void ThrottleOff();
  void TurnLeft();
  void TurnRight();
  void SteerFrontWheels();
  void ResetSteeringAngle();
  void DecelerateCar();
  void Handbrake();
  void RecoverTraction();
  void SetSidewaysSlip(float factor);
  void DriftCarPS();
  void UpdateSounds();
  void UpdateSpeedText();
  void AnimateWheelMeshes();
  void CancelDeceleration();
  platform::Routine Repeat(float period, void (MalvexCarController::*step)());
  platform::Routine RecoverAfter(float seconds);

  platform::Ref<platform::physics::Rigidbody> carRigidbody;
  float initialCarEngineSoundPitch = 1;
  std::array<float, 4> _baseExtremumSlip{};
  platform::RoutineHandle _decelerateRoutine;
  platform::RoutineHandle _recoverRoutine;
};

// The wheel-collider drive: motor torque through gear ratios, optional four-wheel drive and a
// handbrake on chosen wheels.
class DorvVehicleController : public CarBase {
 public:
  float motorForce = 50;
  float maxSteerAngle = 30;
  platform::Ref<platform::physics::WheelCollider> frontLeftWheelCollider, frontRightWheelCollider,
      rearLeftWheelCollider, rearRightWheelCollider;
  platform::Ref<platform::Transform> frontLeftWheelTransform, frontRightWheelTransform, rearLeftWheelTransform,
      rearRightWheelTransform;
  platform::Ref<platform::Transform> centerOfMassObject;
  std::vector<platform::Ref<platform::physics::WheelCollider>> wheelCollidersBrake;
  float brakeForce = 500;
  std::vector<float> gearRatios;
  float shiftThreshold = 5000;
  int currentGear = 1;
  bool enable4x4 = false;
  float stopSpeedThreshold = 1;
  bool hasStartedMoving = false;

  // The front-left wheel's rolling speed in km/h, from its circumference 2πr.
  float SpeedValue() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Brake() override;

 private:
  float CurrentRatio() const;
  void UpdateWheels();

  platform::Ref<platform::physics::Rigidbody> rb;
  platform::Quaternion _frontLeftRotation = platform::Quaternion::Identity();
};

// Follows its target on x and z with a spring and damper, at the target's height plus the
// offset, looking at the target.
class DorvFollowCamera : public CarCameraBase {
 public:
  platform::Ref<platform::Transform> target;
  platform::Vector3 offset{0, 3, -6};
  float horizontalSpringConstant = 0.5f;
  float horizontalDampingConstant = 0.3f;
  platform::Vector3 velocity{};

  void SetTarget(platform::Transform* newTarget) override { target = newTarget; }
  void FixedUpdate() override;
};

// A stand-alone follow camera: keeps its starting offset from the car and turns towards it.
class CameraFollow : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> carTransform;
  float followSpeed = 2;
  float lookSpeed = 5;

  void Start() override;
  void FixedUpdate() override;

 private:
  platform::Vector3 initialCameraPosition{};
  platform::Vector3 initialCarPosition{};
  platform::Vector3 absoluteInitCameraPosition{};
};

// A stand-alone touch button that reports presses and shrinks while held.
class MalvexTouchInput : public platform::Behaviour {
 public:
  platform::reactive::Event<bool> OnButtonPressed;
  bool changeScaleOnPressed = false;
  float scaleDownMultiplier = 0.85f;

  void Start() override { initialScale = GetTransform().LocalScale(); }
  void ButtonDown();
  void ButtonUp();

 private:
  platform::Vector3 initialScale{1, 1, 1};
};

}  // namespace Kordel::Script::Core::Car
