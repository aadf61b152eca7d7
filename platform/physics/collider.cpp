#include "platform/physics/collider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A triangle mesh shape that owns the triangles it points into.
struct MeshStorage {
  std::unique_ptr<btTriangleMesh> mesh;
};
struct OwningMeshShape : MeshStorage, btBvhTriangleMeshShape {
  explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> m)
      : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

bool Aabb::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Aabb::Intersects(const Aabb& o) const {
  Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Collider::Collider() = default;
Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  if (world_) world_->Refresh(*this, true);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  material_ = material;
  if (!world_) return;
  world_->UpdateMaterial(*this);
  if (body_ && !body_->colliders_.empty() && body_->colliders_[0] == this) world_->Refresh(*body_);
}

void Collider::SetCenter(Vector3 center) {
  if (center.x == center_.x && center.y == center_.y && center.z == center_.z) return;
  center_ = center;
  if (world_) world_->Refresh(*this, false);
}

void Collider::ShapeChanged() {
  shapeDirty_ = true;
  if (world_) world_->Refresh(*this, false);
}

Aabb Collider::Bounds() const {
  if (!world_ || !shape_) return {};
  const Transform& t = GetTransform();
  btVector3 lo, hi;
  btTransform pose = ToBt(t.TransformPoint(center_), t.Rotation());
  // Hulls cache a local box, which turns loose when rotated; ask their support points instead.
  if (auto* hull = dynamic_cast<const btConvexHullShape*>(shape_.get())) hull->getAabbSlow(pose, lo, hi);
  else shape_->getAabb(pose, lo, hi);
  Vector3 l = FromBt(lo), h = FromBt(hi);
  return {(l + h) * 0.5f, (h - l) * 0.5f};
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
  if (!shape_ || !shape_->isConvex()) {
    Aabb b = Bounds();
    return Vector3::Max(b.Min(), Vector3::Min(b.Max(), p));
  }
  const Transform& t = GetTransform();
  btTransform tr = ToBt(t.TransformPoint(center_), t.Rotation());
  btSphereShape point(0.0f);
  btVoronoiSimplexSolver simplex;
  btGjkPairDetector gjk(static_cast<const btConvexShape*>(shape_.get()), &point, &simplex, nullptr);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = tr;
  input.m_transformB = btTransform(btQuaternion::getIdentity(), ToBt(p));
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  if (!out.m_hasResult || out.m_distance <= 0) return p;
  return FromBt(out.m_pointInWorld);
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}
std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
  Vector3 half = Abs(Vector3::Scale(size_, scale)) * 0.5f;
  float smallest = std::max(1e-4f, std::min({half.x, half.y, half.z}));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // The margin sits inside the box; keep it small for thin boxes.
  shape->setMargin(std::min(0.04f, smallest * 0.2f));
  return shape;
}
float BoxCollider::Volume(Vector3 scale) const {
  Vector3 s = Abs(Vector3::Scale(size_, scale));
  return s.x * s.y * s.z;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
  Vector3 s = Abs(scale);
  return std::make_unique<btSphereShape>(std::max(1e-4f, radius_ * std::max({s.x, s.y, s.z})));
}
float SphereCollider::Volume(Vector3 scale) const {
  Vector3 s = Abs(scale);
  float r = radius_ * std::max({s.x, s.y, s.z});
  return 4.18879f * r * r * r;
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
  Vector3 s = Abs(scale);
  float axisScale = direction_ == 0 ? s.x : (direction_ == 1 ? s.y : s.z);
  float radialScale = direction_ == 0 ? std::max(s.y, s.z) : (direction_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
  float r = std::max(1e-4f, radius_ * radialScale);
  float cylinder = std::max(0.0f, height_ * axisScale - 2.0f * r);
  switch (direction_) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}
float CapsuleCollider::Volume(Vector3 scale) const {
  Vector3 s = Abs(scale);
  float r = radius_ * std::max({s.x, s.y, s.z});
  float axis = direction_ == 0 ? s.x : (direction_ == 1 ? s.y : s.z);
  float cylinder = std::max(0.0f, height_ * axis - 2 * r);
  return 3.14159f * r * r * cylinder + 4.18879f * r * r * r;
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  SetMesh(std::make_shared<CollisionMesh>(CollisionMesh{std::move(vertices), std::move(triangles)}));
}
void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
  if (!mesh_ || mesh_->vertices.empty()) return std::make_unique<btEmptyShape>();
  if (convex_) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (Vector3 v : mesh_->vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
  }
  auto triangles = std::make_unique<btTriangleMesh>();
  const auto& idx = mesh_->triangles;
  const auto& vs = mesh_->vertices;
  int count = 0;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    auto at = [&](int k) { return ToBt(Vector3::Scale(vs.at(static_cast<std::size_t>(k)), scale)); };
    triangles->addTriangle(at(idx[i]), at(idx[i + 1]), at(idx[i + 2]));
    ++count;
  }
  if (count == 0) return std::make_unique<btEmptyShape>();
  return std::make_unique<OwningMeshShape>(std::move(triangles));
}
float MeshCollider::Volume(Vector3 scale) const {
  if (!mesh_ || mesh_->vertices.empty()) return 0;
  Vector3 lo = mesh_->vertices[0], hi = lo;
  for (Vector3 v : mesh_->vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  Vector3 s = Abs(Vector3::Scale(hi - lo, scale));
  return s.x * s.y * s.z;
}

void SetCollidersEnabled(GameObject& root, bool enabled) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true)) c->SetEnabled(enabled);
}

}  // namespace platform::physics
