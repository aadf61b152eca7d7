/*
 * Simulates a wheel as a ray cast down from its mount instead of a rolling shape. Each StepWheel
 * turns the hit distance into a spring and damper load, then uses that load to limit the drive,
 * brake and sideways forces applied to the parent body at the contact point. The step also stores
 * the contact distance and spin angle, from which GetWorldPose places the visible wheel.
 */
#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics {

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float value;
  if (s <= extremumSlip) {
    // A zero extremumSlip would divide by zero, so the peak value is used directly.
    value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
  } else if (s <= asymptoteSlip) {
    float t = (s - extremumSlip) / std::max(1e-6f, asymptoteSlip - extremumSlip);
    // With a peak of 1 at slip 0.4 and 0.5 at slip 0.8, slip 0.6 gives t = 0.5 and a value of
    // 0.75.
    value = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    value = asymptoteValue;
  }
  return value * stiffness;
}

void WheelCollider::OnEnable() {
  world_ = &PhysicsWorld::Get();
  world_->Add(*this);
}

void WheelCollider::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
  grounded_ = false;
}

Rigidbody* WheelCollider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void WheelCollider::StepWheel(float dt) {
  Rigidbody* body = AttachedRigidbody();
  if (!body || !body->InWorld() || body->IsKinematic() || dt <= 0) {
    grounded_ = false;
    return;
  }
  Transform& t = GetTransform();
  Quaternion bodyRot = body->Rotation();
  Vector3 up = bodyRot * Vector3::Up();
  Vector3 top = t.Position();
  float reach = suspensionDistance + radius;
  RaycastHit hit;
  grounded_ = world_->Raycast(top, -up, reach, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, &hit, body);
  if (!grounded_) {
    compression_ = 0;
    hitDistance_ = reach;
    // A free wheel keeps turning, slowed a little each step.
    rpm_ *= 0.99f;
    // One rpm is 360 / 60 = 6 degrees per second, so 60 rpm over 0.02 s turns the wheel 7.2
    // degrees.
    spin_ = std::fmod(spin_ + rpm_ * 6.0f * dt, 360.0f);
    return;
  }
  hit_ = hit;
  hitDistance_ = hit.distance;
  float compression = reach - hit.distance;
  // An airborne step resets compression_ to 0, so on landing the whole compression counts as this
  // step's change.
  float rate = (compression - compression_) / dt;
  compression_ = compression;
  // The floor at zero lets the suspension push the body up but not pull it down.
  float load = std::max(0.0f, spring * compression + damper * rate);
  body->AddForceAtPosition(up * load, hit.point, ForceMode::Force);

  Vector3 forward = bodyRot * (Quaternion::AngleAxis(steerAngle, Vector3::Up()) * Vector3::Forward());
  forward = Vector3::ProjectOnPlane(forward, hit.normal).Normalized();
  Vector3 side = Vector3::Cross(hit.normal, forward).Normalized();
  Vector3 v = body->GetPointVelocity(hit.point);
  float forwardSpeed = Vector3::Dot(v, forward);
  float sideSpeed = Vector3::Dot(v, side);
  // A share of the body's mass per wheel bounds the forces that would overshoot zero speed.
  float share = body->Mass() / 4.0f;

  float drive = motorTorque / std::max(0.01f, radius);
  float brake = brakeTorque / std::max(0.01f, radius);
  // The force that would halt this share within one step: 300 kg at 0.1 m/s over 0.02 s gives 1500
  // N. Braking harder would reverse the motion.
  float stop = std::fabs(forwardSpeed) * share / dt;
  float longitudinal = drive - Mathf::Sign(forwardSpeed) * std::min(brake, stop);
  longitudinal = Mathf::Clamp(longitudinal, -forwardFriction.Evaluate(forwardFriction.extremumSlip) * load * 2.0f,
                              forwardFriction.Evaluate(forwardFriction.extremumSlip) * load * 2.0f);
  // The sideways speed itself serves as the slip, and the same one-step bound keeps the wheel from
  // being thrown back the other way.
  float lateral = -Mathf::Sign(sideSpeed) *
                  std::min(sidewaysFriction.Evaluate(sideSpeed) * load, std::fabs(sideSpeed) * share / dt);
  body->AddForceAtPosition(forward * longitudinal + side * lateral, hit.point, ForceMode::Force);

  // Taken from ground speed, so a grounded wheel turns without slip whatever the motor torque.
  rpm_ = forwardSpeed / std::max(0.01f, radius) * 60.0f / (2.0f * Mathf::PI);
  spin_ = std::fmod(spin_ + rpm_ * 6.0f * dt, 360.0f);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = GetTransform();
  Rigidbody* body = AttachedRigidbody();
  Quaternion bodyRot = body ? body->Rotation() : t.Rotation();
  Vector3 up = bodyRot * Vector3::Up();
  // The hit distance reaches the ground, so subtracting the radius gives the wheel centre: 0.4
  // with radius 0.3 is 0.1 of travel. In the air the wheel hangs at full extension.
  float travel = grounded_ ? std::max(0.0f, hitDistance_ - radius) : suspensionDistance;
  position = t.Position() - up * std::min(travel, suspensionDistance);
  // Steering comes before spin, so the wheel rolls about its steered axle.
  rotation = bodyRot * Quaternion::AngleAxis(steerAngle, Vector3::Up()) * Quaternion::AngleAxis(spin_, Vector3::Right());
}

}  // namespace platform::physics
