#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace platform::physics {
namespace {

// Bullet objects point back at us through their user index and pointer.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
// Solid shapes closer than this count as touching; resting contacts hover around zero.
constexpr float kTouchSlop = 0.01f;

Collider* AsCollider(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderObject ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
Rigidbody* AsBody(const btCollisionObject* o) {
  return o->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
  switch (std::max(ma, mb)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

void CombineMaterials(btManifoldPoint& cp, const Collider* a, const Collider* b) {
  PhysicMaterial ma = a ? a->Material() : PhysicMaterial{};
  PhysicMaterial mb = b ? b->Material() : PhysicMaterial{};
  cp.m_combinedFriction = Combine(ma.dynamicFriction, mb.dynamicFriction, ma.frictionCombine, mb.frictionCombine);
  cp.m_combinedRestitution = Combine(ma.bounciness, mb.bounciness, ma.bounceCombine, mb.bounceCombine);
}

// Bullet's contact callback is one process-wide pointer; it needs no world: the objects name
// their colliders.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                  const btCollisionObjectWrapper* w1, int part1, int index1) {
  Collider* a = PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0, part0);
  Collider* b = PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1, part1);
  CombineMaterials(cp, a, b);
  return true;
}

// Each world's dispatcher knows its world, so two worlds never read each other's filters.
class WorldDispatcher final : public btCollisionDispatcher {
 public:
  WorldDispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
      : btCollisionDispatcher(config), world_(world) {}
  const PhysicsWorld& World() const { return world_; }

 private:
  const PhysicsWorld& world_;
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (static_cast<WorldDispatcher&>(dispatcher).World().PairFiltered(a, b)) {
    // Drop the pair's contacts too, or the solver would keep pushing on stale ones.
    if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct PairFilter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world->PairAllowed(static_cast<btCollisionObject*>(p0->m_clientObject),
                              static_cast<btCollisionObject*>(p1->m_clientObject));
  }
};

// A kinematic body without solid parts (a bone of an animated character until it goes limp):
// it meets nothing, so it sleeps and its bounds are left where they were; Bullet would move
// them in its tree and pair them with their neighbours every step.
bool Husk(const Rigidbody& body) { return body.IsKinematic() && body.Colliders().empty(); }
bool Husk(const btCollisionObject* o) {
  const Rigidbody* body = AsBody(o);
  return body && Husk(*body);
}

bool Close(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-12f; }

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
  return d;
}

// Collider pose in the world: its transform with the centre applied, unscaled.
btTransform ColliderWorld(const Collider& c) {
  const Transform& t = c.GetTransform();
  return ToBt(t.TransformPoint(c.Center()), t.Rotation());
}

template <typename F>
void Guard(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string(what) + " of " + c.ToString());
  } catch (...) {
    Log::Exception(std::string(what) + " of " + c.ToString() + ": unknown exception");
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  layerMasks_.fill(0xFFFFFFFFu);
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<WorldDispatcher>(config_.get(), *this);
  dispatcher_->setNearCallback(&NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  world_->setForceUpdateAllAabbs(false);
  auto filter = std::make_unique<PairFilter>();
  filter->world = this;
  filter_ = std::move(filter);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  gContactAddedCallback = &ContactAdded;

  handlers_.push_back(engine_.AddPhaseHandler(Phase::PhysicsSync, [this] { Sync(); }));
  handlers_.push_back(engine_.AddPhaseHandler(Phase::PhysicsSimulate, [this] { Simulate(); }));
  handlers_.push_back(engine_.AddPhaseHandler(Phase::PhysicsWriteBack, [this] { WriteBack(); }));
  handlers_.push_back(engine_.AddPhaseHandler(Phase::PhysicsCallbacks, [this] { Callbacks(); }));
}

PhysicsWorld::~PhysicsWorld() {
  for (auto id : handlers_) engine_.RemovePhaseHandler(id);
  // Anything still registered lets go of its Bullet parts before the world goes.
  for (Joint* j : std::vector<Joint*>(joints_)) Remove(*j);
  for (WheelCollider* w : std::vector<WheelCollider*>(wheels_)) Remove(*w);
  for (Collider* c : std::vector<Collider*>(colliders_)) Remove(*c);
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) Remove(*b);
  world_.reset();
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Subsystem<PhysicsWorld>(); }

float PhysicsWorld::StepDelta() const { return engine_.GetTime().fixedDeltaTime; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  for (Rigidbody* b : bodies_) ApplyBodySettings(*b);
}

// ---------------------------------------------------------------- filtering

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) return;
  auto set = [&](int x, int y) {
    if (ignore) layerMasks_[static_cast<std::size_t>(x)] &= ~(1u << y);
    else layerMasks_[static_cast<std::size_t>(x)] |= 1u << y;
  };
  set(a, b);
  set(b, a);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) return true;
  return (layerMasks_[static_cast<std::size_t>(a)] >> b) & 1u;
}

LayerMask PhysicsWorld::LayerCollisionMask(int layer) const {
  if (layer < 0 || layer >= LayerMask::kLayerCount) return LayerMask::All();
  return LayerMask(layerMasks_[static_cast<std::size_t>(layer)]);
}

void PhysicsWorld::SetLayerCollisionMask(int layer, LayerMask mask) {
  for (int other = 0; other < LayerMask::kLayerCount; ++other) IgnoreLayerCollision(layer, other, !mask.Contains(other));
}

namespace {
std::pair<std::uint64_t, std::uint64_t> IdPair(const Collider& a, const Collider& b) {
  std::uint64_t x = a.InstanceId(), y = b.InstanceId();
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}
}  // namespace

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  auto key = IdPair(a, b);
  if (ignore) ignoredPairs_.insert(key);
  else ignoredPairs_.erase(key);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return ignoredPairs_.count(IdPair(a, b)) > 0;
}

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  Collider* ca = AsCollider(a);
  Collider* cb = AsCollider(b);
  Rigidbody* ba = ca ? ca->body_ : AsBody(a);
  Rigidbody* bb = cb ? cb->body_ : AsBody(b);
  if (ba && ba == bb) return false;  // a body's own parts never meet
  if ((ba && !ba->detectCollisions_) || (bb && !bb->detectCollisions_)) return false;
  if (Husk(a) || Husk(b)) return false;
  bool trigger = (ca && ca->isTrigger_) || (cb && cb->isTrigger_);
  if (trigger) return ba || bb;
  // Solid pairs: standalone solid objects are static, so one side must be a dynamic body.
  bool dynA = AsBody(a) && !ba->isKinematic_;
  bool dynB = AsBody(b) && !bb->isKinematic_;
  return dynA || dynB;
}

bool PhysicsWorld::PairFiltered(const btCollisionObject* a, const btCollisionObject* b) const {
  auto parts = [](const btCollisionObject* o, Collider* single[1]) -> std::pair<Collider* const*, std::size_t> {
    if (Collider* c = AsCollider(o)) {
      single[0] = c;
      return {single, 1};
    }
    Rigidbody* body = AsBody(o);
    return {body->colliders_.data(), body->colliders_.size()};
  };
  Collider* sa[1];
  Collider* sb[1];
  auto [pa, na] = parts(a, sa);
  auto [pb, nb] = parts(b, sb);
  // Filtered when no pair of parts may meet.
  for (std::size_t i = 0; i < na; ++i)
    for (std::size_t j = 0; j < nb; ++j) {
      if (!LayersCollide(pa[i]->GetGameObject().Layer(), pb[j]->GetGameObject().Layer())) continue;
      if (!ignoredPairs_.empty() && GetIgnoreCollision(*pa[i], *pb[j])) continue;
      return false;
    }
  return true;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex, int partId) {
  if (Collider* c = AsCollider(object)) return c;
  Rigidbody* body = AsBody(object);
  if (!body || body->colliders_.empty()) return nullptr;
  auto& kids = body->colliders_;
  if (kids.size() == 1) return kids[0];
  if (partId >= 0) {
    // Triangle info replaced the child index: it came from a mesh child.
    for (Collider* c : kids)
      if (auto* m = dynamic_cast<MeshCollider*>(c); m && !m->Convex()) return c;
  }
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < kids.size()) return kids[static_cast<std::size_t>(childIndex)];
  return kids[0];
}

// ---------------------------------------------------------------- registration

Rigidbody* PhysicsWorld::FindBody(Collider& collider) const {
  for (Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    for (auto& component : t->GetGameObject().Components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->world_ == this) return body;
  }
  return nullptr;
}

void PhysicsWorld::Add(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  c.registration_ = ++nextRegistration_;
  colliders_.push_back(&c);
  AttachCollider(c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  DropPairs(c);
  DetachCollider(c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.world_ = nullptr;
}

void PhysicsWorld::Refresh(Collider& c, bool dropPairs) {
  if (c.world_ != this) return;
  if (dropPairs) DropPairs(c);
  DetachCollider(c);
  c.shapeDirty_ = true;
  AttachCollider(c);
}

void PhysicsWorld::BuildShape(Collider& c) {
  c.shapeScale_ = c.GetTransform().LossyScale();
  c.shape_ = c.BuildShape(c.shapeScale_);
  c.shapeDirty_ = false;
}

void PhysicsWorld::AttachCollider(Collider& c) {
  c.body_ = FindBody(c);
  if (c.shapeDirty_ || !c.shape_) BuildShape(c);
  c.poseVersion_ = c.GetTransform().PoseVersion();
  if (c.body_ && !c.isTrigger_) {
    if (!c.SupportsDynamic() && !c.body_->isKinematic_)
      Log::Warning("A triangle mesh collider on a dynamic body (" + c.ToString() + "); make it convex.");
    c.body_->colliders_.push_back(&c);
    RebuildBody(*c.body_);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setUserIndex(kColliderObject);
  object->setUserPointer(&c);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c.body_) {
    // Rides on its body; placed from the transform after each write-back.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->forceActivationState(DISABLE_DEACTIVATION);
    c.body_->triggers_.push_back(&c);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    object->forceActivationState(ISLAND_SLEEPING);
  }
  object->setCollisionFlags(flags);
  object->setFriction(c.material_.dynamicFriction);
  object->setRestitution(c.material_.bounciness);
  object->setWorldTransform(ColliderWorld(c));
  c.object_ = std::move(object);
  world_->addCollisionObject(c.object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::DetachCollider(Collider& c) {
  if (c.object_) {
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
    if (c.body_) {
      auto& list = c.body_->triggers_;
      list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    }
  } else if (c.body_) {
    auto& list = c.body_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    c.childIndex_ = -1;
    if (c.body_->world_) RebuildBody(*c.body_);
  }
  c.body_ = nullptr;
}

void PhysicsWorld::UpdateMaterial(Collider& c) {
  if (c.object_) {
    c.object_->setFriction(c.material_.dynamicFriction);
    c.object_->setRestitution(c.material_.bounciness);
  }
  // Existing contacts keep their combined values; refresh the ones this collider is in.
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      btManifoldPoint& p = m->getContactPoint(j);
      Collider* a = ColliderOf(m->getBody0(), p.m_index0, p.m_partId0);
      Collider* b = ColliderOf(m->getBody1(), p.m_index1, p.m_partId1);
      if (a == &c || b == &c) CombineMaterials(p, a, b);
    }
  }
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.world_) return;
  body.world_ = this;
  body.registration_ = ++nextRegistration_;
  bodies_.push_back(&body);
  bodiesOrderDirty_ = true;
  btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, nullptr);
  body.body_ = std::make_unique<btRigidBody>(info);
  body.body_->setUserIndex(kBodyObject);
  body.body_->setUserPointer(&body);
  body.poseVersion_ = body.GetTransform().PoseVersion();
  RebuildBody(body);
  // Colliders below that were static, or on an outer body, now belong here.
  for (Collider* c : body.GetGameObject().GetComponentsInChildren<Collider>()) {
    if (c->world_ == this && c->body_ != &body && FindBody(*c) == &body) Refresh(*c, false);
  }
  if (!body.isKinematic_) {
    body.body_->setLinearVelocity(ToBt(body.pendingVelocity_));
    body.body_->setAngularVelocity(ToBt(body.pendingAngular_ * Mathf::Deg2Rad));
  }
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.world_ != this) return;
  for (Joint* j : std::vector<Joint*>(joints_)) j->BodyRebuilt(body);
  std::vector<Collider*> parts = body.colliders_;
  parts.insert(parts.end(), body.triggers_.begin(), body.triggers_.end());
  ExtractBody(body);
  body.world_ = nullptr;
  for (Collider* c : parts) {
    DetachCollider(*c);
    c->childIndex_ = -1;
  }
  body.colliders_.clear();
  body.triggers_.clear();
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  // Velocity survives for a later re-enable.
  body.pendingVelocity_ = body.Velocity();
  body.pendingAngular_ = body.AngularVelocity();
  body.body_.reset();
  body.compound_.reset();
  for (Collider* c : parts) AttachCollider(*c);
}

void PhysicsWorld::Refresh(Rigidbody& body) {
  if (body.world_ != this) return;
  ExtractBody(body);
  ApplyBodySettings(body);
  InsertBody(body);
}

void PhysicsWorld::ExtractBody(Rigidbody& body) {
  if (body.inDynamicsWorld_) world_->removeRigidBody(body.body_.get());
  body.inDynamicsWorld_ = false;
}

void PhysicsWorld::InsertBody(Rigidbody& body) {
  // Settings first: Bullet sorts a body into its moving or static list when it is added.
  ApplyBodySettings(body);
  world_->addRigidBody(body.body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  body.inDynamicsWorld_ = true;
  body.body_->forceActivationState(Husk(body) ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
  if (!body.body_) return;
  ExtractBody(body);
  Transform& bt = body.GetTransform();
  Vector3 bodyPos = bt.Position();
  Quaternion invRot = Quaternion::Inverse(bt.Rotation());

  struct Part {
    Vector3 position;
    Quaternion rotation;
  };
  std::vector<Part> parts;
  float totalVolume = 0;
  Vector3 weighted{};
  for (Collider* c : body.colliders_) {
    Transform& t = c->GetTransform();
    Part part{invRot * (t.TransformPoint(c->center_) - bodyPos), invRot * t.Rotation()};
    parts.push_back(part);
    float v = std::max(1e-6f, c->Volume(c->shapeScale_));
    totalVolume += v;
    weighted += part.position * v;
  }
  if (body.autoCenterOfMass_) body.centerOfMass_ = parts.empty() ? Vector3{} : weighted / totalVolume;

  std::unique_ptr<btCollisionShape> shape;
  if (parts.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Collider* c = body.colliders_[i];
      c->childIndex_ = static_cast<int>(i);
      compound->addChildShape(ToBt(parts[i].position - body.centerOfMass_, parts[i].rotation), c->shape_.get());
      c->poseVersion_ = c->GetTransform().PoseVersion();
    }
    shape = std::move(compound);
  }
  body.body_->setCollisionShape(shape.get());
  body.compound_ = std::move(shape);
  body.body_->setWorldTransform(ToBt(bodyPos + bt.Rotation() * body.centerOfMass_, bt.Rotation()));
  body.body_->setInterpolationWorldTransform(body.body_->getWorldTransform());
  body.poseVersion_ = bt.PoseVersion();
  body.generation_++;
  InsertBody(body);
  for (Joint* j : joints_) j->BodyRebuilt(body);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
  btRigidBody* rb = body.body_.get();
  if (!rb) return;
  bool kinematic = body.isKinematic_;
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (body.colliders_.empty()) inertia = btVector3(1, 1, 1) * body.mass_;
    else body.compound_->calculateLocalInertia(body.mass_, inertia);
  }
  rb->setMassProps(kinematic ? 0 : body.mass_, inertia);
  rb->updateInertiaTensor();
  int flags = rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // A zero mass marks the body static; a kinematic one must stay in the moving list.
  flags &= ~btCollisionObject::CF_STATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->setGravity(body.useGravity_ && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  // Per-step factor 1 / (1 + drag * dt) expressed as Bullet's (1 - d)^dt.
  float dt = std::max(1e-4f, StepDelta());
  auto damping = [dt](float drag) {
    if (drag <= 0) return 0.0f;
    return Mathf::Clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
  };
  rb->setDamping(damping(body.drag_), damping(body.angularDrag_));
  body.dampingStep_ = dt;
  auto c = body.constraints_;
  auto on = [c](RigidbodyConstraints f) { return HasAll(c, f) ? 0.0f : 1.0f; };
  rb->setLinearFactor(btVector3(on(RigidbodyConstraints::FreezePositionX), on(RigidbodyConstraints::FreezePositionY),
                                on(RigidbodyConstraints::FreezePositionZ)));
  rb->setAngularFactor(btVector3(on(RigidbodyConstraints::FreezeRotationX), on(RigidbodyConstraints::FreezeRotationY),
                                 on(RigidbodyConstraints::FreezeRotationZ)));
  if (!body.colliders_.empty()) {
    rb->setFriction(body.colliders_[0]->material_.dynamicFriction);
    rb->setRestitution(body.colliders_[0]->material_.bounciness);
  }
  if (kinematic) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::Add(Joint& joint) {
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}
void PhysicsWorld::Remove(Joint& joint) {
  joint.ReleaseConstraint();
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}
void PhysicsWorld::Add(WheelCollider& wheel) {
  if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) wheels_.push_back(&wheel);
}
void PhysicsWorld::Remove(WheelCollider& wheel) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
}

void PhysicsWorld::DropPairs(const Collider& c) {
  auto id = c.InstanceId();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a == id || it->first.b == id) it = pairs_.erase(it);
    else ++it;
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::TeleportBody(Rigidbody& body, bool keepVelocity) {
  btRigidBody* rb = body.body_.get();
  Transform& t = body.GetTransform();
  Quaternion rot = t.Rotation();
  btTransform tr = ToBt(t.Position() + rot * body.centerOfMass_, rot);
  rb->setWorldTransform(tr);
  rb->setInterpolationWorldTransform(tr);
  if (!keepVelocity || body.isKinematic_) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  }
  rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
  rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
  if (body.inDynamicsWorld_ && !Husk(body)) world_->updateSingleAabb(rb);
}

void PhysicsWorld::PlaceCollider(Collider& c) {
  if (!c.object_) return;
  c.object_->setWorldTransform(ColliderWorld(c));
  world_->updateSingleAabb(c.object_.get());
}

void PhysicsWorld::FlushStructure() {
  if (bodiesOrderDirty_) {
    for (Rigidbody* b : bodies_) b->depth_ = Depth(b->GetTransform());
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* x, const Rigidbody* y) {
      return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->registration_ < y->registration_;
    });
    bodiesOrderDirty_ = false;
  }
}

void PhysicsWorld::SyncTransforms() {
  // Parents, attachments or scale may have changed with any pose change: re-check those.
  std::vector<Collider*> reattach;
  for (Collider* c : colliders_) {
    std::uint64_t v = c->GetTransform().PoseVersion();
    if (v == c->poseVersion_) continue;
    if (FindBody(*c) != c->body_ || !Close(c->GetTransform().LossyScale(), c->shapeScale_)) {
      reattach.push_back(c);
      continue;
    }
    c->poseVersion_ = v;
    if (c->object_) {
      PlaceCollider(*c);
    } else if (c->body_ && &c->GetGameObject() != &c->body_->GetGameObject()) {
      // A child part moved relative to its body.
      Rigidbody& body = *c->body_;
      Transform& bt = body.GetTransform();
      Quaternion invRot = Quaternion::Inverse(bt.Rotation());
      Transform& t = c->GetTransform();
      Vector3 pos = invRot * (t.TransformPoint(c->center_) - bt.Position()) - body.centerOfMass_;
      auto* compound = static_cast<btCompoundShape*>(body.compound_.get());
      btTransform tr = ToBt(pos, invRot * t.Rotation());
      const btTransform& old = compound->getChildTransform(c->childIndex_);
      if (!(old.getOrigin() - tr.getOrigin()).fuzzyZero() || !(old.getRotation() == tr.getRotation()))
        compound->updateChildTransform(c->childIndex_, tr, true);
    }
  }
  for (Collider* c : reattach) {
    bodiesOrderDirty_ = true;
    Refresh(*c, false);
  }
  if (!reattach.empty()) FlushStructure();
  for (Rigidbody* b : bodies_) {
    std::uint64_t v = b->GetTransform().PoseVersion();
    if (v != b->poseVersion_) {
      bodiesOrderDirty_ = true;  // reparenting changes the depth order
      TeleportBody(*b, true);
      b->poseVersion_ = v;
    }
  }
  FlushStructure();
}

void PhysicsWorld::Sync() {
  if (std::fabs(StepDelta() - (bodies_.empty() ? StepDelta() : bodies_.front()->dampingStep_)) > 1e-7f)
    for (Rigidbody* b : bodies_) ApplyBodySettings(*b);
  SyncTransforms();
  for (Joint* j : joints_) j->EnsureConstraint();
  for (Rigidbody* b : bodies_) {
    b->movedThisStep_ = false;
    if (!b->movePosition_ && !b->moveRotation_) continue;
    btRigidBody* rb = b->body_.get();
    btTransform current = rb->getWorldTransform();
    Quaternion rot = b->moveRotation_ ? b->moveRotation_->Normalized() : FromBt(current.getRotation());
    Vector3 pos = b->movePosition_ ? *b->movePosition_ + rot * b->centerOfMass_ : FromBt(current.getOrigin());
    if (!b->movePosition_) {
      // Rotating in place turns about the transform position, not the centre of mass.
      Vector3 pivot = FromBt(current.getOrigin()) - FromBt(current.getRotation()) * b->centerOfMass_;
      pos = pivot + rot * b->centerOfMass_;
    }
    btTransform target = ToBt(pos, rot);
    if (b->isKinematic_) {
      // The interpolation pose stays behind, so Bullet derives the platform's velocity (a
      // sleeping body is skipped there).
      if (Husk(*b)) rb->activate(true);
      rb->setWorldTransform(target);
    } else {
      rb->setWorldTransform(target);
      rb->setInterpolationWorldTransform(target);
    }
    b->movedThisStep_ = true;
    b->movePosition_.reset();
    b->moveRotation_.reset();
  }
  for (WheelCollider* w : std::vector<WheelCollider*>(wheels_)) w->StepWheel(StepDelta());
}

void PhysicsWorld::Simulate() {
  float dt = StepDelta();
  if (dt <= 0) return;
  // One internal step of exactly the engine's fixed delta: same inputs, same results.
  world_->stepSimulation(dt, 0, dt);
  ++stepCount_;
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : bodies_) {
    if (!b->inDynamicsWorld_) continue;
    Transform& t = b->GetTransform();
    if (!b->isKinematic_ || b->movedThisStep_) {
      const btTransform& tr = b->body_->getWorldTransform();
      Quaternion rot = FromBt(tr.getRotation()).Normalized();
      Vector3 pos = FromBt(tr.getOrigin()) - rot * b->centerOfMass_;
      t.SetPositionAndRotation(pos, rot);
    }
    b->poseVersion_ = t.PoseVersion();
    for (Collider* c : b->colliders_) c->poseVersion_ = c->GetTransform().PoseVersion();
  }
  for (Rigidbody* b : bodies_)
    for (Collider* c : b->triggers_) {
      PlaceCollider(*c);
      c->poseVersion_ = c->GetTransform().PoseVersion();
    }
}

// ---------------------------------------------------------------- callbacks

void PhysicsWorld::CollectTouches(std::map<PairKey, Touch>& touches) {
  // Overlaps of the poses just written back, not of the step's start.
  world_->performDiscreteCollisionDetection();
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* ca = ColliderOf(m->getBody0(), p.m_index0, p.m_partId0);
      Collider* cb = ColliderOf(m->getBody1(), p.m_index1, p.m_partId1);
      if (!ca || !cb || ca == cb) continue;
      bool trigger = ca->isTrigger_ || cb->isTrigger_;
      float distance = p.getDistance();
      if (trigger ? distance > 0 : distance > kTouchSlop) continue;
      bool swapped = cb->InstanceId() < ca->InstanceId();
      PairKey key{std::min(ca->InstanceId(), cb->InstanceId()), std::max(ca->InstanceId(), cb->InstanceId())};
      auto [it, fresh] = touches.try_emplace(key);
      Touch& t = it->second;
      if (fresh) {
        t.a = Ref<Collider>(swapped ? cb : ca);
        t.b = Ref<Collider>(swapped ? ca : cb);
        t.trigger = trigger;
      }
      if (!trigger) {
        // Bullet's normal points from body 1 to body 0; key.a's view wants it from b to a.
        Vector3 n = FromBt(p.m_normalWorldOnB);
        t.contacts.push_back({FromBt(p.getPositionWorldOnB()), swapped ? -n : n, distance, t.a.Get(), t.b.Get()});
      }
    }
  }
}

void PhysicsWorld::Callbacks() {
  std::map<PairKey, Touch> touches;
  CollectTouches(touches);

  struct Event {
    std::uint64_t seq;
    PairKey key;
    int kind;  // 0 enter, 1 stay, 2 exit
  };
  std::vector<Event> events;
  for (auto& [key, touch] : touches) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
      pairs_.emplace(key, PairState{touch.a, touch.b, touch.trigger, ++nextPairSeq_});
      events.push_back({nextPairSeq_, key, 0});
    } else {
      events.push_back({it->second.created, key, 1});
    }
  }
  std::vector<PairState> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (!touches.count(it->first)) {
      events.push_back({it->second.created, it->first, 2});
      ended.push_back(it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  if (events.empty()) return;
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.seq < y.seq; });

  for (const Event& e : events) {
    PairState pair;
    if (e.kind == 2) {
      auto found = std::find_if(ended.begin(), ended.end(), [&](const PairState& s) { return s.created == e.seq; });
      pair = *found;
    } else {
      // A callback earlier in this pass may have dropped the pair.
      auto it = pairs_.find(e.key);
      if (it == pairs_.end() || it->second.created != e.seq) continue;
      pair = it->second;
    }
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b || a->world_ != this || b->world_ != this) continue;
    if (!pair.trigger && e.kind == 1) continue;  // no stay for collisions
    auto touch = touches.find(e.key);
    Deliver(pair, e.kind, touch == touches.end() ? nullptr : &touch->second);
  }
}

void PhysicsWorld::Deliver(PairState& pair, int kind, const Touch* touch) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? pair.a.Get() : pair.b.Get();
    Collider* other = side == 0 ? pair.b.Get() : pair.a.Get();
    if (!self || !other) return;
    std::vector<GameObject*> targets{&self->GetGameObject()};
    if (self->body_ && &self->body_->GetGameObject() != targets[0]) targets.push_back(&self->body_->GetGameObject());
    std::vector<Ref<Component>> receivers;
    for (GameObject* go : targets)
      for (auto& c : go->Components()) receivers.emplace_back(c.get());

    Collision record;
    if (!pair.trigger) {
      record.collider = other;
      record.gameObject = &other->GetGameObject();
      record.rigidbody = other->body_;
      record.transform = &other->GetTransform();
      if (touch) {
        record.contacts = touch->contacts;
        if (side == 1)
          for (auto& cp : record.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
          }
        if (!record.contacts.empty()) {
          Vector3 at = record.contacts.front().point;
          Vector3 vo = other->body_ ? other->body_->GetPointVelocity(at) : Vector3{};
          Vector3 vs = self->body_ ? self->body_->GetPointVelocity(at) : Vector3{};
          record.relativeVelocity = vo - vs;
        }
      }
    }
    for (auto& ref : receivers) {
      Component* c = ref.Get();
      if (!c) continue;
      // Stop when the other side went away mid-delivery.
      if (!pair.a || !pair.b) return;
      if (pair.trigger) {
        switch (kind) {
          case 0: Guard(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); }); break;
          case 1: Guard(*c, "OnTriggerStay", [&] { c->OnTriggerStay(*other); }); break;
          default: Guard(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*other); }); break;
        }
      } else if (kind == 0) {
        Guard(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(record); });
      } else {
        Guard(*c, "OnCollisionExit", [&] { c->OnCollisionExit(record); });
      }
    }
  }
}

}  // namespace platform::physics
