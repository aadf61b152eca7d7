/*
 * Runs two car drives, two follow cameras and a touch button. The arcade drive works in Update: it
 * measures speed, refreshes the input, then turns held buttons into ramped axes that feed wheel
 * torque, steering and grip, while routines repeating every 0.1 seconds handle coasting, sound and
 * the speed text. The gear-based drive refreshes its input in Update but applies torque and
 * steering in FixedUpdate. Both copy the wheel colliders' poses onto the visible wheels. The
 * cameras move in FixedUpdate.
 */
#include "characters/car/car_drives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::Core::Car {

using platform::Time;
using platform::Vector3;
using platform::physics::WheelCollider;

namespace {
constexpr float kRepeatPeriod = 0.1f;
constexpr float kDriftSideSpeed = 2.5f;

void PlayWhile(platform::render::ParticleSystem* particles, bool on) {
  if (!particles) return;
  if (on && !particles->IsPlaying()) particles->Play();
  if (!on && particles->IsPlaying()) particles->Stop();
}
void Emit(platform::render::TrailRenderer* trail, bool on) {
  if (trail) trail->emitting = on;
}
}  // namespace

// ---- Arcade drive ----------------------------------------------------------------------------

std::array<WheelCollider*, 4> MalvexCarController::Wheels() const {
  return {frontLeftCollider.Get(), frontRightCollider.Get(), rearLeftCollider.Get(), rearRightCollider.Get()};
}

// Sideways slip and engine pitch are recorded here, before anything alters them, as the baselines
// for SetSidewaysSlip and UpdateSounds.
void MalvexCarController::Start() {
  carRigidbody.Reset(GetComponent<platform::physics::Rigidbody>());
  if (auto* body = carRigidbody.Get()) body->SetCenterOfMass(bodyMassCenter);
  auto wheels = Wheels();
  for (std::size_t i = 0; i < wheels.size(); ++i)
    if (wheels[i]) _baseExtremumSlip[i] = wheels[i]->sidewaysFriction.extremumSlip;
  if (auto* engine = carEngineSound.Get()) initialCarEngineSoundPitch = engine->Pitch();
  if (useUI) {
    StartRoutine(Repeat(kRepeatPeriod, &MalvexCarController::UpdateSpeedText));
  } else if (auto* text = carSpeedText.Get()) {
    text->SetText("0");
  }
  if (useSounds) {
    StartRoutine(Repeat(kRepeatPeriod, &MalvexCarController::UpdateSounds));
  } else {
    if (auto* engine = carEngineSound.Get()) engine->Stop();
    if (auto* screech = tireScreechSound.Get()) screech->Stop();
  }
  if (!useEffects) DriftCarPS();
}

platform::Routine MalvexCarController::Repeat(float period, void (MalvexCarController::*step)()) {
  while (true) {
    (this->*step)();
    co_await platform::WaitForSeconds{period};
  }
}

void MalvexCarController::MeasureSpeeds() {
  auto* body = carRigidbody.Get();
  if (!body) return;
  // The sign of local z tells forward from reverse, while the size comes from the whole velocity.
  // The 3.6 turns m/s into km/h: 10 m/s rolling backwards gives -36.
  Vector3 local = body->LocalVelocity();
  localVelocityX = local.x;
  localVelocityZ = local.z;
  carSpeed = 3.6f * body->Speed() * (local.z < 0 ? -1.0f : 1.0f);
}

void MalvexCarController::Update() {
  if (!_input) {
    platform::Log::Warning("Input not set");
    return;
  }
  // Nothing else measures them, and without them the car never drifts nor brakes when
  // rolling the wrong way.
  MeasureSpeeds();
  _input->UpdateInput();
  using Button = CarButtonType;
  const bool throttle = _input->GetButtonPressedValue(Button::Throttle);
  const bool reverse = _input->GetButtonPressedValue(Button::Reverse);
  const bool handbrake = _input->GetButtonPressedValue(Button::Handbrake);
  if (throttle) {
    CancelDeceleration();
    GoForward();
  }
  if (reverse) {
    CancelDeceleration();
    GoReverse();
  }
  if (_input->GetButtonPressedValue(Button::TurnLeft)) TurnLeft();
  if (_input->GetButtonPressedValue(Button::TurnRight)) TurnRight();
  if (handbrake) {
    CancelDeceleration();
    Handbrake();
  } else {
    RecoverTraction();
  }
  if (!throttle && !reverse) {
    ThrottleOff();
    // deceleratingCar keeps a second routine from starting on each frame of coasting. It stays set
    // after DecelerateCar has stopped its own routine, so a car at rest does not start another
    // until throttle, reverse or handbrake clears it.
    if (!handbrake && !deceleratingCar) {
      _decelerateRoutine = StartRoutine(Repeat(kRepeatPeriod, &MalvexCarController::DecelerateCar));
      deceleratingCar = true;
    }
  }
  if (_input->IsNoTurnInput() && steeringAxis != 0) ResetSteeringAngle();
  AnimateWheelMeshes();
}

void MalvexCarController::CancelDeceleration() {
  _decelerateRoutine.Stop();
  deceleratingCar = false;
}

// The axis climbs by 3 per second, so full throttle takes a third of a second from zero. Rolling
// backwards faster than 1 m/s brakes instead of driving; below that the motor takes over.
// GoReverse mirrors this with the signs turned round.
void MalvexCarController::GoForward() {
  isDrifting = std::fabs(localVelocityX) > kDriftSideSpeed;
  DriftCarPS();
  throttleAxis = std::min(throttleAxis + 3 * Time::DeltaTime(), 1.0f);
  if (localVelocityZ < -1) {
    Brake();
    return;
  }
  if (platform::Mathf::RoundToInt(carSpeed) < maxSpeed) Accelerate();
  else ThrottleOff();
}

void MalvexCarController::GoReverse() {
  isDrifting = std::fabs(localVelocityX) > kDriftSideSpeed;
  DriftCarPS();
  throttleAxis = std::max(throttleAxis - 3 * Time::DeltaTime(), -1.0f);
  if (localVelocityZ > 1) {
    Brake();
    return;
  }
  if (platform::Mathf::RoundToInt(std::fabs(carSpeed)) < maxReverseSpeed) Accelerate();
  else ThrottleOff();
}

void MalvexCarController::Accelerate() {
  for (auto* wheel : Wheels())
    if (wheel) {
      // Brake leaves its torque on the wheels, so it is cleared before driving. At full throttle
      // with the default multiplier each wheel gets 1 * 2 * 50 = 100.
      wheel->brakeTorque = 0;
      wheel->motorTorque = Acceleration();
    }
}

void MalvexCarController::ThrottleOff() {
  for (auto* wheel : Wheels())
    if (wheel) wheel->motorTorque = 0;
}

void MalvexCarController::Brake() {
  for (auto* wheel : Wheels())
    if (wheel) wheel->brakeTorque = static_cast<float>(brakeForce);
}

void MalvexCarController::SteerFrontWheels() {
  const float angle = steeringAxis * static_cast<float>(maxSteeringAngle);
  // Lerp closes a fraction of the remaining gap on each call: with steeringSpeed 0.5 and a target
  // of 27 degrees, a straight wheel goes to 13.5, then 20.25.
  for (auto* wheel : {frontLeftCollider.Get(), frontRightCollider.Get()})
    if (wheel) wheel->steerAngle = platform::Mathf::Lerp(wheel->steerAngle, angle, steeringSpeed);
}

void MalvexCarController::TurnLeft() {
  steeringAxis = std::max(steeringAxis - Time::DeltaTime() * 10 * steeringSpeed, -1.0f);
  SteerFrontWheels();
}

void MalvexCarController::TurnRight() {
  steeringAxis = std::min(steeringAxis + Time::DeltaTime() * 10 * steeringSpeed, 1.0f);
  SteerFrontWheels();
}

void MalvexCarController::ResetSteeringAngle() {
  steeringAxis = platform::Mathf::MoveTowards(steeringAxis, 0, Time::DeltaTime() * 10 * steeringSpeed);
  // Once the front-left wheel is within one degree of straight the axis snaps to zero, which also
  // ends the calls from Update.
  if (auto* frontLeft = frontLeftCollider.Get(); frontLeft && std::fabs(frontLeft->steerAngle) < 1) steeringAxis = 0;
  SteerFrontWheels();
}

// One coasting step, run by Repeat every 0.1 seconds. The default multiplier of 2 scales the
// velocity by 1 / 1.05, so 10 m/s becomes about 9.52. Below 0.25 m/s the body is stopped outright,
// since scaling alone would only creep toward zero.
void MalvexCarController::DecelerateCar() {
  isDrifting = std::fabs(localVelocityX) > kDriftSideSpeed;
  DriftCarPS();
  throttleAxis = platform::Mathf::MoveTowards(throttleAxis, 0, 10 * Time::DeltaTime());
  if (std::fabs(throttleAxis) < 0.15f) throttleAxis = 0;
  auto* body = carRigidbody.Get();
  if (body) body->SetVelocity(body->Velocity() * (1 / (1 + 0.025f * static_cast<float>(decelerationMultiplier))));
  ThrottleOff();
  if (body && body->Speed() < 0.25f) {
    body->SetVelocity({});
    _decelerateRoutine.Stop();
  }
}

// Scaling from the recorded baseline rather than the current value keeps repeated calls from
// compounding; a factor of 1 restores the starting grip.
void MalvexCarController::SetSidewaysSlip(float factor) {
  auto wheels = Wheels();
  for (std::size_t i = 0; i < wheels.size(); ++i)
    if (wheels[i]) wheels[i]->sidewaysFriction.extremumSlip = _baseExtremumSlip[i] * factor;
}

void MalvexCarController::Handbrake() {
  // A pending recovery would lower driftingAxis while the handbrake is raising it.
  _recoverRoutine.Stop();
  const float base = _baseExtremumSlip[0];
  const auto multiplier = static_cast<float>(handbrakeDriftMultiplier);
  driftingAxis += Time::DeltaTime();
  // Lifts the axis to at least 1 / multiplier, so the slip does not start below its baseline. With
  // the default 5, a first press begins at 0.2, a factor of 1, and the axis then rises by 1 per
  // second, taking the factor toward 5.
  if (driftingAxis * base * multiplier < base) driftingAxis = base / (base * multiplier);
  driftingAxis = std::min(driftingAxis, 1.0f);
  isDrifting = std::fabs(localVelocityX) > kDriftSideSpeed;
  if (driftingAxis < 1) SetSidewaysSlip(multiplier * driftingAxis);
  isTractionLocked = true;
  DriftCarPS();
}

void MalvexCarController::RecoverTraction() {
  isTractionLocked = false;
  driftingAxis = std::max(driftingAxis - Time::DeltaTime() / 1.5f, 0.0f);
  auto* frontLeft = frontLeftCollider.Get();
  if (!frontLeft) return;
  const float base = _baseExtremumSlip[0];
  const float slip = frontLeft->sidewaysFriction.extremumSlip;
  // While the slip is above the baseline it shrinks with the axis. Once the axis falls under 1 /
  // multiplier the slip lands below the baseline, and the next call takes the other branch, which
  // restores it exactly and zeroes the axis. At the baseline neither branch runs.
  if (slip > base) {
    SetSidewaysSlip(static_cast<float>(handbrakeDriftMultiplier) * driftingAxis);
    _recoverRoutine.Stop();
    _recoverRoutine = StartRoutine(RecoverAfter(Time::DeltaTime()));
  } else if (slip < base) {
    SetSidewaysSlip(1);
    driftingAxis = 0;
  }
}

platform::Routine MalvexCarController::RecoverAfter(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  RecoverTraction();
}

void MalvexCarController::DriftCarPS() {
  if (!useEffects) {
    PlayWhile(RLWParticleSystem.Get(), false);
    PlayWhile(RRWParticleSystem.Get(), false);
    Emit(RLWTireSkid.Get(), false);
    Emit(RRWTireSkid.Get(), false);
    return;
  }
  PlayWhile(RLWParticleSystem.Get(), isDrifting);
  PlayWhile(RRWParticleSystem.Get(), isDrifting);
  // Skid trails need either locked traction or more than 5 m/s sideways, and in both cases over 12
  // km/h, so a handbrake pulled at rest leaves no mark.
  const bool skid = (isTractionLocked || std::fabs(localVelocityX) > 5) && std::fabs(carSpeed) > 12;
  Emit(RLWTireSkid.Get(), skid);
  Emit(RRWTireSkid.Get(), skid);
}

void MalvexCarController::UpdateSounds() {
  auto* body = carRigidbody.Get();
  if (auto* engine = carEngineSound.Get(); engine && body) engine->SetPitch(initialCarEngineSoundPitch + body->Speed() / 25);
  auto* screech = tireScreechSound.Get();
  if (!screech) return;
  const bool on = isDrifting || (isTractionLocked && std::fabs(carSpeed) > 12);
  if (on && !screech->IsPlaying()) screech->Play();
  if (!on && screech->IsPlaying()) screech->Stop();
}

void MalvexCarController::UpdateSpeedText() {
  if (auto* text = carSpeedText.Get()) text->SetText(std::to_string(platform::Mathf::RoundToInt(std::fabs(carSpeed))));
}

void MalvexCarController::AnimateWheelMeshes() {
  const std::array<std::pair<WheelCollider*, platform::GameObject*>, 4> pairs{{
      {frontLeftCollider.Get(), frontLeftMesh.Get()},
      {frontRightCollider.Get(), frontRightMesh.Get()},
      {rearLeftCollider.Get(), rearLeftMesh.Get()},
      {rearRightCollider.Get(), rearRightMesh.Get()},
  }};
  for (auto [wheel, mesh] : pairs) {
    if (!wheel || !mesh) continue;
    Vector3 position;
    platform::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    mesh->GetTransform().SetPositionAndRotation(position, rotation);
  }
}

// ---- Wheel-collider drive --------------------------------------------------------------------

void DorvVehicleController::Start() {
  rb.Reset(GetComponent<platform::physics::Rigidbody>());
  if (auto* frontLeft = frontLeftWheelTransform.Get()) _frontLeftRotation = frontLeft->Rotation();
}

float DorvVehicleController::SpeedValue() const {
  auto* wheel = frontLeftWheelCollider.Get();
  if (!wheel) return 0;
  // Circumference in metres times turns per minute gives metres per minute, and 60 / 1000 makes
  // that km/h. A 0.5 m radius at 100 rpm gives about 18.8; rolling backwards gives a negative
  // value.
  return 2 * std::numbers::pi_v<float> * wheel->radius * wheel->Rpm() * 60 / 1000;
}

float DorvVehicleController::CurrentRatio() const {
  if (gearRatios.empty()) return 1;
  const int index = std::clamp(currentGear - 1, 0, static_cast<int>(gearRatios.size()) - 1);
  return gearRatios[static_cast<std::size_t>(index)];
}

void DorvVehicleController::Update() {
  if (auto* centre = centerOfMassObject.Get(); centre && rb)
    rb->SetCenterOfMass(GetTransform().InverseTransformPoint(centre->Position()));
  if (_input) _input->UpdateInput();
  UpdateWheels();
  if (_input && _input->GetButtonPressedValue(CarButtonType::Handbrake)) {
    Brake();
  } else {
    for (auto& ref : wheelCollidersBrake)
      if (auto* wheel = ref.Get()) wheel->brakeTorque = 0;
  }
}

void DorvVehicleController::Brake() {
  for (auto& ref : wheelCollidersBrake)
    if (auto* wheel = ref.Get()) wheel->brakeTorque = brakeForce;
}

void DorvVehicleController::FixedUpdate() {
  const float speed = SpeedValue();
  auto* frontLeft = frontLeftWheelCollider.Get();
  const float rpm = frontLeft ? frontLeft->Rpm() : 0;
  // Changes at most one gear per physics step. With a ratio of 3 the upshift comes above about
  // 1667 wheel rpm (5000 / 3). Downshifts wait until the speed is under stopSpeedThreshold, so
  // slowing from high speed keeps the gear until the car has nearly stopped.
  if (rpm * CurrentRatio() > shiftThreshold && currentGear < static_cast<int>(gearRatios.size())) ++currentGear;
  else if (speed < stopSpeedThreshold && currentGear > 1) --currentGear;

  const float vertical = _input ? _input->GetVerticalInput() : 0;
  const float torque = vertical * motorForce * CurrentRatio();
  for (auto* wheel : {frontLeft, frontRightWheelCollider.Get()})
    if (wheel) wheel->motorTorque = torque;
  for (auto* wheel : {rearLeftWheelCollider.Get(), rearRightWheelCollider.Get()})
    if (wheel) wheel->motorTorque = enable4x4 ? torque : 0;

  const float steer = (_input ? _input->GetHorizontalInput() : 0) * maxSteerAngle;
  for (auto* wheel : {frontLeft, frontRightWheelCollider.Get()})
    if (wheel) wheel->steerAngle = steer;
  UpdateWheels();
  if (auto* transform = frontLeftWheelTransform.Get()) _frontLeftRotation = transform->Rotation();
  if (speed > 0.1f) hasStartedMoving = true;
}

void DorvVehicleController::UpdateWheels() {
  // Right-hand wheels get an extra half turn about their own vertical axis; multiplying on the
  // right applies it in the wheel's local frame.
  const platform::Quaternion turned = platform::Quaternion::Euler(0, 180, 0);
  const std::array<std::tuple<WheelCollider*, platform::Transform*, bool>, 4> wheels{{
      {frontLeftWheelCollider.Get(), frontLeftWheelTransform.Get(), false},
      {frontRightWheelCollider.Get(), frontRightWheelTransform.Get(), true},
      {rearLeftWheelCollider.Get(), rearLeftWheelTransform.Get(), false},
      {rearRightWheelCollider.Get(), rearRightWheelTransform.Get(), true},
  }};
  for (auto [collider, transform, right] : wheels) {
    if (!collider || !transform) continue;
    Vector3 position;
    platform::Quaternion rotation;
    collider->GetWorldPose(position, rotation);
    transform->SetPositionAndRotation(position, right ? rotation * turned : rotation);
  }
}

// ---- Cameras and the stand-alone button ------------------------------------------------------

void DorvFollowCamera::FixedUpdate() {
  auto* followed = target.Get();
  if (!followed) return;
  const float dt = Time::FixedDeltaTime();
  auto& transform = GetTransform();
  Vector3 desired = followed->TransformPoint(offset);
  Vector3 position = transform.Position();
  // The spring pulls toward the desired point and the damper opposes the current velocity, which
  // is updated before the position uses it. From rest, 2 units away, with a 0.02 s step, the
  // velocity gains 0.5 * 2 * 0.02 = 0.02 and the camera moves 0.0004.
  velocity.x += (horizontalSpringConstant * (desired.x - position.x) - horizontalDampingConstant * velocity.x) * dt;
  velocity.z += (horizontalSpringConstant * (desired.z - position.z) - horizontalDampingConstant * velocity.z) * dt;
  position.x += velocity.x * dt;
  position.z += velocity.z * dt;
  position.y = followed->Position().y + offset.y;
  transform.SetPosition(position);
  transform.LookAt(*followed);
}

void CameraFollow::Start() {
  initialCameraPosition = GetTransform().Position();
  if (auto* car = carTransform.Get()) initialCarPosition = car->Position();
  absoluteInitCameraPosition = initialCameraPosition - initialCarPosition;
}

void CameraFollow::FixedUpdate() {
  auto* car = carTransform.Get();
  if (!car) return;
  const float dt = Time::FixedDeltaTime();
  auto& transform = GetTransform();
  Vector3 toCar = car->Position() - transform.Position();
  // A near-zero vector has no direction to look along, so the rotation is left alone when the
  // camera sits on the car.
  if (toCar.SqrMagnitude() > 1e-8f) {
    auto look = platform::Quaternion::LookRotation(toCar);
    transform.SetRotation(platform::Quaternion::Slerp(transform.Rotation(), look, lookSpeed * dt));
  }
  // The offset is in world space, so the camera does not swing round when the car turns. With
  // followSpeed 2 and a 0.02 s step it closes 4% of the gap each step.
  transform.SetPosition(Vector3::Lerp(transform.Position(), car->Position() + absoluteInitCameraPosition, followSpeed * dt));
}

void MalvexTouchInput::ButtonDown() {
  OnButtonPressed.Invoke(true);
  if (changeScaleOnPressed) GetTransform().SetLocalScale(initialScale * scaleDownMultiplier);
}

void MalvexTouchInput::ButtonUp() {
  OnButtonPressed.Invoke(false);
  // Restores the scale stored in Start instead of dividing the shrunken one, so repeated presses
  // cannot drift the size.
  if (changeScaleOnPressed) GetTransform().SetLocalScale(initialScale);
}

}  // namespace Kordel::Script::Core::Car
