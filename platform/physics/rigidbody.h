#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/physics/physics_types.h"

class btRigidBody;
class btCollisionShape;

namespace platform::physics {

class Collider;
class PhysicsWorld;

// A simulated body. It carries the solid colliders of its object and of descendants that have
// no body of their own. Dynamic bodies write their pose back to the transform after each step;
// a transform moved by a parent, a direct write or a tween moves the body before the next step,
// keeping its velocity.
void RegisterPhysicsContentTypes();

class Rigidbody final : public Component {
  friend void RegisterPhysicsContentTypes();

 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);
  // In the body's frame (rotated, unscaled), relative to the transform position.
  Vector3 CenterOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);
  // Back to the volume-weighted centre of the colliders.
  void ResetCenterOfMass();
  Vector3 WorldCenterOfMass() const;

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  // Per-second drag, as in: velocity shrinks by 1 / (1 + drag * dt) each step.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool FreezeRotation() const { return HasAll(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  bool DetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool value);

  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  // Degrees per second about each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 degreesPerSecond);
  // Velocity in the body's frame: x sideways, z forward.
  Vector3 LocalVelocity() const;
  float Speed() const { return Velocity().Magnitude(); }
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // Degrees-based like the angular velocity: a VelocityChange torque adds degrees per second.
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // The body's pose (the transform's, as the world last synced it).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // A kinematic body moves there during the next step and pushes what it touches; a dynamic
  // body is placed there before the step, keeping its velocity.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  // Writes the transform and the body at once.
  void Teleport(Vector3 position, Quaternion rotation, bool clearVelocity = false);

  bool IsSleeping() const { return false; }
  void WakeUp() {}
  void Sleep() {}

  const std::vector<Collider*>& Colliders() const { return colliders_; }
  btRigidBody* Native() const { return body_.get(); }
  bool InWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  float mass_ = 1.0f;
  Vector3 centerOfMass_{};
  bool autoCenterOfMass_ = true;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Values set before the body is in the world.
  Vector3 pendingVelocity_{}, pendingAngular_{};

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> compound_;
  std::vector<Collider*> colliders_;  // solid children, in compound order
  std::vector<Collider*> triggers_;   // trigger children, each with its own object
  bool movedThisStep_ = false;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  std::uint64_t poseVersion_ = 0;
  bool shapeDirty_ = true;
  bool inDynamicsWorld_ = false;
  float dampingStep_ = -1;  // fixed delta the damping was converted for
  std::uint64_t registration_ = 0;
  int depth_ = 0;
  std::uint64_t generation_ = 0;  // rises when the Bullet body is rebuilt
};

}  // namespace platform::physics
