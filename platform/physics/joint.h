#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class btTypedConstraint;

namespace platform::physics {

class PhysicsWorld;
class Rigidbody;

// A constraint between the body on this object and a connected body (or the world). The
// connected anchor is captured from the poses when the joint first links, as authored.
class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* ConnectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // In this object's local space.
  Vector3 Anchor() const { return anchor_; }
  void SetAnchor(Vector3 anchor);
  // Twist axis, local.
  Vector3 Axis() const { return axis_; }
  void SetAxis(Vector3 axis);
  // Whether the two linked bodies still collide with each other.
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool value);

  bool IsLinked() const { return constraint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Joint frame in the body frame of each side; built by the kinds below.
  virtual std::unique_ptr<btTypedConstraint> Build(Rigidbody& self, Rigidbody* other) = 0;
  void Changed();
  Vector3 secondaryAxis_{0, 1, 0};
  // The other body's side of the joint, captured at first link, in its transform's space.
  bool configured_ = false;
  Vector3 connectedAnchor_{};
  Quaternion connectedRotation_{};

  Vector3 anchor_{};
  Vector3 axis_{1, 0, 0};
  bool enableCollision_ = false;
  Ref<Rigidbody> connected_;
  // A joint whose connected body is gone stays unlinked rather than pinning to the world.
  bool wantsConnected_ = false;

 private:
  friend class PhysicsWorld;
  void EnsureConstraint();
  void ReleaseConstraint();
  void BodyRebuilt(Rigidbody& body);

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
};

// Swing and twist limits (cone-twist), for ragdoll bones.
class CharacterJoint final : public Joint {
 public:
  Vector3 SwingAxis() const { return secondaryAxis_; }
  void SetSwingAxis(Vector3 axis);
  // Degrees.
  void SetTwistLimits(float low, float high);
  void SetSwingLimits(float swing1, float swing2);
  float LowTwistLimit() const { return lowTwist_; }
  float HighTwistLimit() const { return highTwist_; }
  float Swing1Limit() const { return swing1_; }
  float Swing2Limit() const { return swing2_; }

 protected:
  std::unique_ptr<btTypedConstraint> Build(Rigidbody& self, Rigidbody* other) override;

 private:
  float lowTwist_ = -20, highTwist_ = 70, swing1_ = 40, swing2_ = 0;
};

enum class JointMotion { Locked, Limited, Free };

// Six degrees of freedom, each locked, limited or free.
class ConfigurableJoint final : public Joint {
 public:
  Vector3 SecondaryAxis() const { return secondaryAxis_; }
  void SetSecondaryAxis(Vector3 axis);
  void SetLinearMotion(JointMotion x, JointMotion y, JointMotion z);
  void SetAngularMotion(JointMotion x, JointMotion y, JointMotion z);
  void SetLinearLimit(float metres);
  // Degrees.
  void SetAngularXLimits(float low, float high);
  void SetAngularYLimit(float limit);
  void SetAngularZLimit(float limit);

 protected:
  std::unique_ptr<btTypedConstraint> Build(Rigidbody& self, Rigidbody* other) override;

 private:
  JointMotion linear_[3] = {JointMotion::Free, JointMotion::Free, JointMotion::Free};
  JointMotion angular_[3] = {JointMotion::Free, JointMotion::Free, JointMotion::Free};
  float linearLimit_ = 0;
  float lowX_ = 0, highX_ = 0, limitY_ = 0, limitZ_ = 0;
};

}  // namespace platform::physics
