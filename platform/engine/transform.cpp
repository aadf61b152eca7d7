#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/scene.h"

namespace platform {
namespace {
std::uint64_t g_poseCounter = 0;

Vector3 SafeInverse(Vector3 s) {
  auto inv = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

void Transform::MarkChanged() {
  localVersion_ = ++g_poseCounter;
  OnPoseChanged();
}

std::uint64_t Transform::PoseVersion() const {
  std::uint64_t v = localVersion_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->localVersion_);
  return v;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::DetachFromParent() {
  GameObject& go = GetGameObject();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  } else if (go.scene_) {
    go.scene_->RemoveRoot(&go);
    go.scene_ = nullptr;
  }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Cannot parent '" + Name() + "' under its own descendant '" + parent->Name() + "'");
    return;
  }
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  Scene* scene = GetGameObject().GetScene();
  DetachFromParent();
  GameObject& go = GetGameObject();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  } else {
    Scene* target = scene ? scene : &Engine::Current().CreationScene();
    go.scene_ = target;
    target->AddRoot(&go);
  }
  if (keepWorldPose) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->Rotation()) * worldRot : worldRot;
    localScale_ = parent_ ? Vector3::Scale(worldScale, SafeInverse(parent_->LossyScale())) : worldScale;
  }
  MarkChanged();
  OnParentChanged();
  Engine::Current().OnHierarchyActiveChanged(go);
}

void Transform::SetParentAndReset(Transform* parent) {
  SetParent(parent, false);
  localPosition_ = Vector3::Zero();
  localRotation_ = Quaternion::Identity();
  MarkChanged();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->Name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
  }
  if (Scene* scene = GetGameObject().scene_) {
    auto& r = scene->Roots();
    return static_cast<int>(std::find(r.begin(), r.end(), &GetGameObject()) - r.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (Scene* scene = GetGameObject().scene_) {
    move(scene->Roots(), &GetGameObject());
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetLocalPosition(Vector3 value) {
  localPosition_ = value;
  MarkChanged();
}
void Transform::SetLocalRotation(Quaternion value) {
  localRotation_ = value.Normalized();
  MarkChanged();
}
void Transform::SetLocalScale(Vector3 value) {
  localScale_ = value;
  MarkChanged();
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 value) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(value) : value;
  MarkChanged();
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion value) {
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * value : value).Normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation).Normalized();
  MarkChanged();
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 v = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * (local - localPosition_));
}

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Vector3 local = parent_ ? parent_->InverseTransformVector(world) : world;
  return Vector3::Scale(SafeInverse(localScale_), Quaternion::Inverse(localRotation_) * local);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - Position();
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
  }
}

void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

}  // namespace platform
