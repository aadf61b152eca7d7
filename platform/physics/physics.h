#pragma once

#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/physics/physics_types.h"

namespace platform::physics {

class CapsuleCollider;

// Queries and settings of the current engine's physics world. Queries see the poses of the
// last step (or of the last SyncTransforms); triggers are skipped unless asked for.
class Physics {
 public:
  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  static void SyncTransforms();

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every collider on the ray once, nearest first, into the caller's buffer; returns the count.
  static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                        float maxDistance = Mathf::Infinity, LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Colliders already touching the sphere at the origin are not reported.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // point1 and point2 are the centres of the capsule's end spheres.
  static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance = Mathf::Infinity, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Colliders overlapping the volume, in instance-id order.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::All(),
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion rotation = Quaternion::Identity(),
                                           LayerMask mask = LayerMask::All(),
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(Vector3 point1, Vector3 point2, float radius,
                                               LayerMask mask = LayerMask::All(),
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The displacement a capsule can make towards delta, sliding along walls; for kinematic movers.
  static Vector3 SlideCapsule(const CapsuleCollider& capsule, Vector3 delta, LayerMask mask = kDefaultRaycastLayers);
  static bool CheckSphere(Vector3 center, float radius, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
};

}  // namespace platform::physics
