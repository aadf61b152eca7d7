#include "platform/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics {
namespace {

// A rotation whose x axis is `primary` and whose y axis is `secondary` made orthogonal.
Quaternion AxisFrame(Vector3 primary, Vector3 secondary) {
  Vector3 x = primary.Normalized();
  if (x.SqrMagnitude() < 0.5f) x = Vector3::Right();
  Vector3 y = Vector3::ProjectOnPlane(secondary, x).Normalized();
  if (y.SqrMagnitude() < 0.5f) y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), x).Normalized();
  Vector3 z = Vector3::Cross(x, y);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btQuaternion q;
  basis.getRotation(q);
  return FromBt(q);
}

}  // namespace

Joint::Joint() = default;
Joint::~Joint() {
  if (world_) world_->Remove(*this);
}

void Joint::OnEnable() {
  world_ = &PhysicsWorld::Get();
  world_->Add(*this);
}
void Joint::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connected_ = Ref<Rigidbody>(body);
  wantsConnected_ = body != nullptr;
  configured_ = false;
  Changed();
}
void Joint::SetAnchor(Vector3 anchor) {
  anchor_ = anchor;
  configured_ = false;
  Changed();
}
void Joint::SetAxis(Vector3 axis) {
  axis_ = axis;
  configured_ = false;
  Changed();
}
void Joint::SetEnableCollision(bool value) {
  enableCollision_ = value;
  Changed();
}
void Joint::Changed() { ReleaseConstraint(); }

void Joint::ReleaseConstraint() {
  if (!constraint_) return;
  if (world_) world_->Dynamics().removeConstraint(constraint_.get());
  constraint_.reset();
}

void Joint::BodyRebuilt(Rigidbody& body) {
  if (&body == GetComponent<Rigidbody>() || &body == connected_.Get()) ReleaseConstraint();
}

void Joint::EnsureConstraint() {
  if (constraint_ || !world_) return;
  Rigidbody* self = GetComponent<Rigidbody>();
  if (!self || !self->InWorld()) return;
  Rigidbody* other = connected_.Get();
  if (wantsConnected_ && (!other || !other->InWorld())) return;
  Transform& t = GetTransform();
  if (!configured_) {
    // Where the joint sits now, in the connected side's transform space (or the world).
    Vector3 worldAnchor = t.TransformPoint(anchor_);
    Quaternion worldFrame = t.Rotation() * AxisFrame(axis_, secondaryAxis_);
    if (other) {
      Transform& ot = other->GetTransform();
      connectedAnchor_ = Quaternion::Inverse(ot.Rotation()) * (worldAnchor - ot.Position());
      connectedRotation_ = Quaternion::Inverse(ot.Rotation()) * worldFrame;
    } else {
      connectedAnchor_ = worldAnchor;
      connectedRotation_ = worldFrame;
    }
    configured_ = true;
  }
  constraint_ = Build(*self, other);
  if (constraint_) world_->Dynamics().addConstraint(constraint_.get(), !enableCollision_);
}

// Frames relative to each body's centre of mass, as Bullet wants them.
static void Frames(const Joint& joint, Rigidbody& self, Rigidbody* other, Vector3 anchor, Quaternion frame,
                   Vector3 connectedAnchor, Quaternion connectedRotation, btTransform& a, btTransform& b) {
  const Transform& t = joint.GetTransform();
  Vector3 local = Vector3::Scale(anchor, t.LossyScale());
  a = ToBt(local - self.CenterOfMass(), frame);
  if (other) b = ToBt(connectedAnchor - other->CenterOfMass(), connectedRotation);
  else b = ToBt(connectedAnchor, connectedRotation);
}

void CharacterJoint::SetSwingAxis(Vector3 axis) {
  secondaryAxis_ = axis;
  configured_ = false;
  Changed();
}
void CharacterJoint::SetTwistLimits(float low, float high) {
  lowTwist_ = low;
  highTwist_ = high;
  Changed();
}
void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  swing1_ = swing1;
  swing2_ = swing2;
  Changed();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(Rigidbody& self, Rigidbody* other) {
  btTransform a, b;
  Frames(*this, self, other, anchor_, AxisFrame(axis_, secondaryAxis_), connectedAnchor_, connectedRotation_, a, b);
  btRigidBody& ra = *self.Native();
  std::unique_ptr<btConeTwistConstraint> c;
  if (other) c = std::make_unique<btConeTwistConstraint>(ra, *other->Native(), a, b);
  else c = std::make_unique<btConeTwistConstraint>(ra, a);
  // Bullet's twist range is symmetric: take the wider side.
  float twist = std::max(std::fabs(lowTwist_), std::fabs(highTwist_));
  auto span = [](float deg) { return std::max(0.001f, deg * Mathf::Deg2Rad); };
  c->setLimit(span(swing2_), span(swing1_), span(twist));
  return c;
}

void ConfigurableJoint::SetSecondaryAxis(Vector3 axis) {
  secondaryAxis_ = axis;
  configured_ = false;
  Changed();
}
void ConfigurableJoint::SetLinearMotion(JointMotion x, JointMotion y, JointMotion z) {
  linear_[0] = x;
  linear_[1] = y;
  linear_[2] = z;
  Changed();
}
void ConfigurableJoint::SetAngularMotion(JointMotion x, JointMotion y, JointMotion z) {
  angular_[0] = x;
  angular_[1] = y;
  angular_[2] = z;
  Changed();
}
void ConfigurableJoint::SetLinearLimit(float metres) {
  linearLimit_ = std::max(0.0f, metres);
  Changed();
}
void ConfigurableJoint::SetAngularXLimits(float low, float high) {
  lowX_ = low;
  highX_ = high;
  Changed();
}
void ConfigurableJoint::SetAngularYLimit(float limit) {
  limitY_ = limit;
  Changed();
}
void ConfigurableJoint::SetAngularZLimit(float limit) {
  limitZ_ = limit;
  Changed();
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::Build(Rigidbody& self, Rigidbody* other) {
  btTransform a, b;
  Frames(*this, self, other, anchor_, AxisFrame(axis_, secondaryAxis_), connectedAnchor_, connectedRotation_, a, b);
  std::unique_ptr<btGeneric6DofSpring2Constraint> c;
  if (other) c = std::make_unique<btGeneric6DofSpring2Constraint>(*self.Native(), *other->Native(), a, b);
  else c = std::make_unique<btGeneric6DofSpring2Constraint>(*self.Native(), a);
  btVector3 lo, hi;
  for (int i = 0; i < 3; ++i) {
    // Lower above upper leaves an axis free.
    switch (linear_[i]) {
      case JointMotion::Locked: lo[i] = hi[i] = 0; break;
      case JointMotion::Limited: lo[i] = -linearLimit_; hi[i] = linearLimit_; break;
      case JointMotion::Free: lo[i] = 1; hi[i] = -1; break;
    }
  }
  c->setLinearLowerLimit(lo);
  c->setLinearUpperLimit(hi);
  float limits[3][2] = {{lowX_, highX_}, {-limitY_, limitY_}, {-limitZ_, limitZ_}};
  for (int i = 0; i < 3; ++i) {
    switch (angular_[i]) {
      case JointMotion::Locked: lo[i] = hi[i] = 0; break;
      case JointMotion::Limited:
        lo[i] = limits[i][0] * Mathf::Deg2Rad;
        hi[i] = limits[i][1] * Mathf::Deg2Rad;
        break;
      case JointMotion::Free: lo[i] = 1; hi[i] = -1; break;
    }
  }
  c->setAngularLowerLimit(lo);
  c->setAngularUpperLimit(hi);
  return c;
}

}  // namespace platform::physics
