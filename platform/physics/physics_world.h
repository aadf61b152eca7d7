#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/core/layer_mask.h"
#include "platform/physics/physics_types.h"

class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btTransform;

namespace platform::physics {

class Collider;
class CapsuleCollider;
class Rigidbody;
class Joint;
class WheelCollider;

// The one physics world of an engine (all loaded scenes share it). Registered on the fixed-step
// phases: poses synced in, one Bullet step of the fixed delta, poses written back, then the
// trigger and collision callbacks of that step.
//
// Reports come from the overlaps of the poses after the step (a second narrow phase):
// - a trigger pair overlaps while the shapes interpenetrate; a solid pair touches within 1 cm;
// - a trigger pair needs a body on one side; a solid pair needs a dynamic body on one side;
// - collisions report Enter and Exit only;
// - pairs are delivered in creation order (pairs new in one step by collider instance ids).
// Layer and ignore filters apply per Bullet object: a body with several colliders meets another
// object unless every pair of their colliders is filtered.
class PhysicsWorld final : public EngineSubsystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world, made on first use.
  static PhysicsWorld& Get();

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);

  // Layer collision matrix; every pair collides unless told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // The layers `layer` collides with.
  LayerMask LayerCollisionMask(int layer) const;
  void SetLayerCollisionMask(int layer, LayerMask mask);
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // What QueryTriggerInteraction::UseGlobal means.
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

  // Moves the world to the transforms now (queries otherwise see the poses of the last step).
  void SyncTransforms();
  std::uint64_t StepCount() const { return stepCount_; }

  // Queries; see Physics for the public facade.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction q,
               RaycastHit* hit, const Rigidbody* ignoreBody = nullptr);
  int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction q,
                 std::vector<RaycastHit>& out);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, LayerMask mask,
                  QueryTriggerInteraction q, RaycastHit* hit);
  // A capsule between the centres of its two end spheres, swept along direction.
  bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance, LayerMask mask,
                   QueryTriggerInteraction q, RaycastHit* hit);
  int OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction q,
                    std::vector<Collider*>& out);
  int OverlapCapsule(Vector3 point1, Vector3 point2, float radius, LayerMask mask, QueryTriggerInteraction q,
                     std::vector<Collider*>& out);
  int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, LayerMask mask, QueryTriggerInteraction q,
                 std::vector<Collider*>& out);

  // How far the capsule can move by delta, sliding along what it meets (triggers never block).
  Vector3 SlideCapsule(const CapsuleCollider& capsule, Vector3 delta, LayerMask mask, int iterations = 3);

  // Plumbing for colliders, bodies, joints and wheels.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Refresh(Collider& collider, bool dropPairs);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Refresh(Rigidbody& body);
  void RebuildBody(Rigidbody& body);
  void UpdateMaterial(Collider& collider);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);
  btDiscreteDynamicsWorld& Dynamics() { return *world_; }
  float StepDelta() const;

  // Resolves a Bullet object (and compound child) to its collider.
  Collider* ColliderOf(const btCollisionObject* object, int childIndex, int partId) const;
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  bool PairFiltered(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  struct PairKey {
    std::uint64_t a, b;  // collider instance ids, a < b
    auto operator<=>(const PairKey&) const = default;
  };
  struct Touch {
    Ref<Collider> a, b;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // a's view
  };
  struct PairState {
    Ref<Collider> a, b;
    bool trigger = false;
    std::uint64_t created = 0;
  };

  void FlushStructure();
  void Sync();
  void Simulate();
  void WriteBack();
  void Callbacks();
  void PlaceCollider(Collider& collider);
  void AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  void BuildShape(Collider& collider);
  void InsertBody(Rigidbody& body);
  void ExtractBody(Rigidbody& body);
  void ApplyBodySettings(Rigidbody& body);
  void TeleportBody(Rigidbody& body, bool keepVelocity);
  void DropPairs(const Collider& collider);
  void Deliver(PairState& pair, int kind, const Touch* touch);
  void CollectTouches(std::map<PairKey, Touch>& touches);
  bool LayersCollide(int a, int b) const;
  bool HitsTriggers(QueryTriggerInteraction q) const;
  bool Sweep(const btCollisionShape& shape, Vector3 origin, Quaternion rotation, Vector3 direction, float maxDistance,
             LayerMask mask, QueryTriggerInteraction q, RaycastHit* hit, const Collider* ignore = nullptr);
  void FillHit(RaycastHit& hit, Collider* collider) const;
  Rigidbody* FindBody(Collider& collider) const;

  Engine& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  Vector3 gravity_{0, -9.81f, 0};
  std::array<std::uint32_t, LayerMask::kLayerCount> layerMasks_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs_;
  bool queriesHitTriggers_ = false;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  std::vector<WheelCollider*> wheels_;
  std::vector<Ref<Collider>> dirtyColliders_;
  std::vector<Ref<Rigidbody>> dirtyBodies_;
  bool bodiesOrderDirty_ = true;
  std::uint64_t nextRegistration_ = 0;

  std::map<PairKey, PairState> pairs_;
  std::uint64_t nextPairSeq_ = 0;
  std::uint64_t stepCount_ = 0;
  std::vector<Engine::HandlerId> handlers_;
};

}  // namespace platform::physics
