// The world's ray, sweep and overlap queries.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics {
namespace {

constexpr float kMaxQueryDistance = 1e5f;

struct Filter {
  LayerMask mask;
  bool triggers;
  const Rigidbody* ignoreBody;
  const Collider* ignoreCollider = nullptr;
  bool Accepts(const Collider* c) const {
    if (!c || c == ignoreCollider) return false;
    if (c->IsTrigger() && !triggers) return false;
    if (ignoreBody && c->AttachedRigidbody() == ignoreBody) return false;
    return mask.Contains(c->GetGameObject().Layer());
  }
};

struct Hit {
  float fraction;
  Vector3 point, normal;
  Collider* collider;
  std::uint64_t order;
};

void SortHits(std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.order < b.order;
  });
}

// The record of a collected hit along a query `distance` long (its collider filled in later).
RaycastHit ToRaycastHit(const Hit& h, float distance) {
  RaycastHit r;
  r.point = h.point;
  r.normal = h.normal;
  r.distance = h.fraction * distance;
  return r;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
  const PhysicsWorld* world;
  Filter filter;
  btVector3 from, to;
  bool nearestOnly;
  std::vector<Hit> hits;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = -1, part = -1;
    if (r.m_localShapeInfo) {
      part = r.m_localShapeInfo->m_shapePart;
      child = r.m_localShapeInfo->m_triangleIndex;
    }
    Collider* c = world->ColliderOf(r.m_collisionObject, child, part);
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 p = from.lerp(to, r.m_hitFraction);
    hits.push_back({r.m_hitFraction, FromBt(p), FromBt(n.normalized()), c, c->InstanceId()});
    m_collisionObject = r.m_collisionObject;
    if (nearestOnly) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld* world;
  Filter filter;
  std::vector<Hit> hits;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Bullet reports shapes the sweep starts in at fraction 0; casts skip them, as a ground
    // probe from inside its own capsule needs.
    if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
    int child = -1, part = -1;
    if (r.m_localShapeInfo) {
      part = r.m_localShapeInfo->m_shapePart;
      child = r.m_localShapeInfo->m_triangleIndex;
    }
    Collider* c = world->ColliderOf(r.m_hitCollisionObject, child, part);
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n.normalized()), c, c->InstanceId()});
    m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld* world;
  const btCollisionObject* probe;
  Filter filter;
  std::vector<Collider*> found;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                           const btCollisionObjectWrapper* w1, int part1, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = world->ColliderOf(other, probeFirst ? index1 : index0, probeFirst ? part1 : part0);
    if (filter.Accepts(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

void PhysicsWorld::FillHit(RaycastHit& hit, Collider* c) const {
  hit.collider = c;
  hit.rigidbody = c->AttachedRigidbody();
  hit.gameObject = &c->GetGameObject();
  hit.transform = &c->GetTransform();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction q, RaycastHit* hit, const Rigidbody* ignoreBody) {
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  float distance = std::min(maxDistance, kMaxQueryDistance);
  RayCollector cb;
  cb.world = this;
  cb.filter = {mask, HitsTriggers(q), ignoreBody};
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + dir * distance);
  cb.nearestOnly = true;
  world_->rayTest(cb.from, cb.to, cb);
  if (cb.hits.empty()) return false;
  SortHits(cb.hits);
  if (hit) {
    *hit = ToRaycastHit(cb.hits.front(), distance);
    FillHit(*hit, cb.hits.front().collider);
  }
  return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
  out.clear();
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return 0;
  float distance = std::min(maxDistance, kMaxQueryDistance);
  RayCollector cb;
  cb.world = this;
  cb.filter = {mask, HitsTriggers(q), nullptr};
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + dir * distance);
  cb.nearestOnly = false;
  world_->rayTest(cb.from, cb.to, cb);
  SortHits(cb.hits);
  for (const Hit& h : cb.hits) {
    // One hit per collider: its nearest.
    bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& r) { return r.collider == h.collider; });
    if (seen) continue;
    RaycastHit r = ToRaycastHit(h, distance);
    FillHit(r, h.collider);
    out.push_back(r);
  }
  return static_cast<int>(out.size());
}

bool PhysicsWorld::Sweep(const btCollisionShape& shape, Vector3 origin, Quaternion rotation, Vector3 direction,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction q, RaycastHit* hit,
                         const Collider* ignore) {
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  float distance = std::min(maxDistance, kMaxQueryDistance);
  SweepCollector cb;
  cb.world = this;
  cb.filter = {mask, HitsTriggers(q), nullptr, ignore};
  btTransform from = ToBt(origin, rotation);
  btTransform to = ToBt(origin + dir * distance, rotation);
  world_->convexSweepTest(static_cast<const btConvexShape*>(&shape), from, to, cb, 0.0f);
  if (cb.hits.empty()) return false;
  SortHits(cb.hits);
  if (hit) {
    *hit = ToRaycastHit(cb.hits.front(), distance);
    FillHit(*hit, cb.hits.front().collider);
  }
  return true;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, LayerMask mask,
                              QueryTriggerInteraction q, RaycastHit* hit) {
  if (!(radius > 0)) return false;
  btSphereShape sphere(radius);
  return Sweep(sphere, origin, Quaternion::Identity(), direction, maxDistance, mask, q, hit);
}

namespace {
// A y-axis capsule shape and its pose for two end-sphere centres.
btCapsuleShape CapsuleBetween(Vector3 p1, Vector3 p2, float radius, Vector3& center, Quaternion& rotation) {
  Vector3 axis = p2 - p1;
  float length = axis.Magnitude();
  center = (p1 + p2) * 0.5f;
  rotation = length > 1e-6f ? Quaternion::FromToRotation(Vector3::Up(), axis / length) : Quaternion::Identity();
  return btCapsuleShape(std::max(1e-4f, radius), length);
}
}  // namespace

bool PhysicsWorld::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance,
                               LayerMask mask, QueryTriggerInteraction q, RaycastHit* hit) {
  Vector3 center;
  Quaternion rotation;
  btCapsuleShape capsule = CapsuleBetween(point1, point2, radius, center, rotation);
  return Sweep(capsule, center, rotation, direction, maxDistance, mask, q, hit);
}

namespace {
int Overlap(const PhysicsWorld& world, btDiscreteDynamicsWorld& dynamics, btCollisionShape& shape,
            const btTransform& pose, Filter filter, std::vector<Collider*>& out) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector cb;
  cb.world = &world;
  cb.probe = &probe;
  cb.filter = filter;
  dynamics.contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(),
            [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
  out = std::move(cb.found);
  return static_cast<int>(out.size());
}
}  // namespace

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction q,
                                std::vector<Collider*>& out) {
  btSphereShape sphere(std::max(1e-4f, radius));
  return Overlap(*this, *world_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                 {mask, HitsTriggers(q), nullptr}, out);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, LayerMask mask,
                             QueryTriggerInteraction q, std::vector<Collider*>& out) {
  btBoxShape box(ToBt(halfExtents));
  box.setMargin(0);
  return Overlap(*this, *world_, box, ToBt(center, rotation), {mask, HitsTriggers(q), nullptr}, out);
}

int PhysicsWorld::OverlapCapsule(Vector3 point1, Vector3 point2, float radius, LayerMask mask,
                                 QueryTriggerInteraction q, std::vector<Collider*>& out) {
  Vector3 center;
  Quaternion rotation;
  btCapsuleShape capsule = CapsuleBetween(point1, point2, radius, center, rotation);
  return Overlap(*this, *world_, capsule, ToBt(center, rotation), {mask, HitsTriggers(q), nullptr}, out);
}

Vector3 PhysicsWorld::SlideCapsule(const CapsuleCollider& capsule, Vector3 delta, LayerMask mask, int iterations) {
  const Transform& t = capsule.GetTransform();
  Vector3 s = t.LossyScale();
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  int axis = capsule.Direction();
  float axisScale = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
  float radialScale = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
  float radius = capsule.Radius() * radialScale;
  float half = std::max(0.0f, capsule.Height() * axisScale * 0.5f - radius);
  Vector3 local = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
  Vector3 center = t.TransformPoint(capsule.Center());
  Vector3 along = t.Rotation() * local * half;
  Vector3 c;
  Quaternion rotation;
  btCapsuleShape shape = CapsuleBetween(center - along, center + along, radius, c, rotation);
  // Stop a little short of what is hit so the next cast does not start touching it.
  constexpr float kSkin = 0.01f;
  Vector3 moved{}, remaining = delta;
  for (int i = 0; i < iterations && remaining.SqrMagnitude() > 1e-10f; ++i) {
    float length = remaining.Magnitude();
    Vector3 dir = remaining / length;
    RaycastHit hit;
    if (!Sweep(shape, c + moved, rotation, dir, length + kSkin, mask, QueryTriggerInteraction::Ignore, &hit, &capsule)) {
      moved += remaining;
      break;
    }
    float travel = std::max(0.0f, hit.distance - kSkin);
    moved += dir * travel;
    remaining = Vector3::ProjectOnPlane(remaining - dir * travel, hit.normal);
  }
  return moved;
}

}  // namespace platform::physics
