#pragma once

#include "platform/engine/component.h"
#include "platform/physics/physics_types.h"

namespace platform::physics {

class PhysicsWorld;
class Rigidbody;

// Friction against slip: rises to the extremum, falls to the asymptote, then stays flat.
struct WheelFrictionCurve {
  float extremumSlip = 0.2f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.5f;
  float asymptoteValue = 0.75f;
  float stiffness = 1.0f;
  float Evaluate(float slip) const;
};

// A ray-cast wheel on a body (this object or an ancestor): a spring and damper along the
// body's down axis, a drive and brake force along the wheel, and a side force from the slip
// curve. Forces are applied in the fixed step before the simulation.
class WheelCollider final : public Behaviour {
 public:
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  float spring = 35000.0f;
  float damper = 4500.0f;
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;
  float steerAngle = 0.0f;  // degrees about the body's up
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  float Rpm() const { return rpm_; }
  bool IsGrounded() const { return grounded_; }
  // The wheel's centre and rotation (steer and spin) in the world.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  const RaycastHit& GroundHit() const { return hit_; }
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void StepWheel(float dt);

  PhysicsWorld* world_ = nullptr;
  float rpm_ = 0;
  float spin_ = 0;  // degrees
  float compression_ = 0;
  float hitDistance_ = 0;
  bool grounded_ = false;
  RaycastHit hit_;
};

}  // namespace platform::physics
