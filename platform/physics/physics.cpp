#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace platform::physics {

Vector3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }
void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  PhysicsWorld::Get().IgnoreCollision(a, b, ignore);
}
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, mask, q, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, mask, q, &hit);
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                        LayerMask mask, QueryTriggerInteraction q) {
  return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, mask, q, hits);
}

bool Physics::Linecast(Vector3 start, Vector3 end, LayerMask mask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Linecast(start, end, hit, mask, q);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask, QueryTriggerInteraction q) {
  Vector3 d = end - start;
  return PhysicsWorld::Get().Raycast(start, d, d.Magnitude(), mask, q, &hit);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction q) {
  return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, mask, q, &hit);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  return PhysicsWorld::Get().CapsuleCast(point1, point2, radius, direction, maxDistance, mask, q, &hit);
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point1, Vector3 point2, float radius, LayerMask mask,
                                               QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  PhysicsWorld::Get().OverlapCapsule(point1, point2, radius, mask, q, out);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  PhysicsWorld::Get().OverlapSphere(center, radius, mask, q, out);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, LayerMask mask,
                                           QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  PhysicsWorld::Get().OverlapBox(center, halfExtents, rotation, mask, q, out);
  return out;
}

Vector3 Physics::SlideCapsule(const CapsuleCollider& capsule, Vector3 delta, LayerMask mask) {
  return PhysicsWorld::Get().SlideCapsule(capsule, delta, mask);
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  return PhysicsWorld::Get().OverlapSphere(center, radius, mask, q, out) > 0;
}

}  // namespace platform::physics
