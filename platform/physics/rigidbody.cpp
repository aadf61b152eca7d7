/*
 * Stores a body's settings and passes them on to the Bullet body that represents it in the physics
 * world. Most setters save the value first and then, if world_ is set, have the world refresh or
 * rebuild the body from it. Until body_ exists, velocities wait in the pending fields and poses
 * come from the transform. Callers work in degrees and transform positions, while Bullet works in
 * radians and keeps its origin at the centre of mass, so values are converted in both directions.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace platform::physics {

Rigidbody::Rigidbody() = default;
// Removal happens here because the members are still alive until this destructor body ends.
Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats zero mass as static, so SetMass(0) stores 1e-7 instead.
  mass_ = std::max(1e-7f, mass);
  if (world_) world_->Refresh(*this);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  centerOfMass_ = local;
  // Cleared before the rebuild so that the explicit centre is in force when the world reads the
  // settings.
  autoCenterOfMass_ = false;
  if (world_) world_->RebuildBody(*this);
}

void Rigidbody::ResetCenterOfMass() {
  autoCenterOfMass_ = true;
  if (world_) world_->RebuildBody(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  if (body_) return FromBt(body_->getWorldTransform().getOrigin());
  return GetTransform().Position() + GetTransform().Rotation() * centerOfMass_;
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  if (world_) world_->Refresh(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  // Read before the rebuild, while the old Bullet body still holds them.
  Vector3 v = Velocity(), w = AngularVelocity();
  isKinematic_ = value;
  if (!world_) return;
  // Re-inserting refreshes Bullet's body lists and the broadphase pairs of every part.
  world_->RebuildBody(*this);
  // Triggers have collision objects of their own, apart from the compound. Looping over a copy
  // stays valid even if Refresh edits triggers_.
  for (Collider* c : std::vector<Collider*>(triggers_)) world_->Refresh(*c, false);
  // SetVelocity ignores kinematic bodies, so the velocities can be given back only when the body
  // turns dynamic.
  if (!value) {
    SetVelocity(v);
    SetAngularVelocity(w);
  }
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  if (world_) world_->Refresh(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (world_) world_->Refresh(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (!body_) return;
  // Must come before the velocity writes, which multiply by the body's factors and so need the new
  // constraints in place.
  world_->Refresh(*this);
  // Frozen axes stop at once rather than coasting.
  SetVelocity(Velocity());
  SetAngularVelocity(AngularVelocity());
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                        : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::SetDetectCollisions(bool value) {
  if (detectCollisions_ == value) return;
  detectCollisions_ = value;
  if (world_) {
    world_->RebuildBody(*this);
    for (Collider* c : std::vector<Collider*>(triggers_)) world_->Refresh(*c, false);
  }
}

Vector3 Rigidbody::Velocity() const {
  if (!body_) return pendingVelocity_;
  return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (!body_) {
    // Kept as given: neither the axis factors nor the kinematic check applies yet.
    pendingVelocity_ = velocity;
    return;
  }
  if (isKinematic_) return;
  // The product is per axis: with factor (1, 0, 1), a request for (3, 4, 5) becomes (3, 0, 5).
  body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
}

Vector3 Rigidbody::AngularVelocity() const {
  if (!body_) return pendingAngular_;
  return FromBt(body_->getAngularVelocity()) * Mathf::Rad2Deg;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
  if (!body_) {
    pendingAngular_ = degreesPerSecond;
    return;
  }
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBt(degreesPerSecond * Mathf::Deg2Rad) * body_->getAngularFactor());
}

Vector3 Rigidbody::LocalVelocity() const { return Quaternion::Inverse(Rotation()) * Velocity(); }

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!body_) return pendingVelocity_;
  // Despite its name, getVelocityInLocalPoint wants a world-axis offset from the centre of mass.
  // It adds the spin's share: 2 rad/s at 1 m from the axis gives 2 m/s.
  btVector3 rel = ToBt(worldPoint) - body_->getWorldTransform().getOrigin();
  return FromBt(body_->getVelocityInLocalPoint(rel));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Forces are dropped, not queued, while there is no body.
  if (!body_ || isKinematic_) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    // Bullet divides by mass, so multiplying first cancels it: a change of 3 at mass 4 is an
    // impulse of 12, and 12 / 4 = 3.
    case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btVector3 rel = ToBt(position) - body_->getWorldTransform().getOrigin();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, rel); break;
    // The mass cancels only for the linear part; the resulting spin still depends on the inertia.
    case ForceMode::Acceleration: body_->applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, rel); break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btVector3 t = ToBt(torque * Mathf::Deg2Rad);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    // The world inertia tensor plays the part that mass plays in AddForce.
    case ForceMode::Acceleration: body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      // Bullet's torque calls apply the angular factor themselves; a direct velocity write has to
      // do it here.
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
}

Vector3 Rigidbody::Position() const {
  if (!body_) return GetTransform().Position();
  const btTransform& tr = body_->getWorldTransform();
  // Undoes the offset Teleport adds: an unrotated origin at y = 2 with a centre at y = 0.5 gives y
  // = 1.5.
  return FromBt(tr.getOrigin()) - FromBt(tr.getRotation()) * centerOfMass_;
}

Quaternion Rigidbody::Rotation() const {
  if (!body_) return GetTransform().Rotation();
  return FromBt(body_->getWorldTransform().getRotation());
}

// Only records the target, so the last call before a step wins.
void Rigidbody::MovePosition(Vector3 position) { movePosition_ = position; }
void Rigidbody::MoveRotation(Quaternion rotation) { moveRotation_ = rotation; }

void Rigidbody::Teleport(Vector3 position, Quaternion rotation, bool clearVelocity) {
  GetTransform().SetPositionAndRotation(position, rotation);
  // A target left over from an earlier Move call would otherwise pull the body away again.
  movePosition_.reset();
  moveRotation_.reset();
  if (!body_) {
    if (clearVelocity) pendingVelocity_ = pendingAngular_ = Vector3{};
    return;
  }
  Quaternion rot = rotation.Normalized();
  btTransform tr = ToBt(position + rot * centerOfMass_, rot);
  body_->setWorldTransform(tr);
  // Left at the old pose, the interpolation transform would make the jump look like motion to
  // Bullet.
  body_->setInterpolationWorldTransform(tr);
  if (clearVelocity) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Read after the transform write above, so it matches the pose just given to the body.
  poseVersion_ = GetTransform().PoseVersion();
  // Updates the broadphase bounds now, so they don't stay at the old place until the next step.
  if (inDynamicsWorld_) world_->Dynamics().updateSingleAabb(body_.get());
}

}  // namespace platform::physics
