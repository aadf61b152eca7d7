#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/core/math.h"

namespace platform {

// Position, rotation and scale relative to the parent, with ordered children.
class Transform : public Component {
 public:
  Transform* Parent() const { return parent_; }
  // keepWorldPose keeps the world position, rotation and scale; otherwise the local values stay.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  // Reparent with local position zero and rotation identity.
  void SetParentAndReset(Transform* parent);
  Transform& Root();

  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& Children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 value);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion value);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 value);

  Vector3 Position() const;
  void SetPosition(Vector3 value);
  Quaternion Rotation() const;
  void SetRotation(Quaternion value);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  // The scale of the whole chain (exact without skewing rotations).
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }
  enum class Space { Self, World };
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void Translate(Vector3 delta, Space space = Space::Self);

  // Rises on every pose change of this transform or an ancestor; physics syncs on it.
  std::uint64_t PoseVersion() const;

  // A rect transform answers true (UI nodes).
  virtual bool IsRect() const { return false; }

 protected:
  virtual void OnPoseChanged() {}
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  void MarkChanged();
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  std::uint64_t localVersion_ = 0;
};

}  // namespace platform
