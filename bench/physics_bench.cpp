// Cost of one fixed step of a climb-sized scene: 500 static boxes, 40 kinematic platforms
// moving back and forth, 20 capsule characters whose velocity is written every step, and
// 200 trigger volumes. 3000 steps are 60 s of game time. The plain counterpart builds the same
// world in Bullet directly and finds trigger enters from the step's own contact manifolds.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "bench/side_by_side.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace platform;
using namespace platform::physics;

// The pose is worked out afresh from the time in each step, so errors do not add up. The phase
// keeps platforms from moving in unison, and body must be set before the first fixed step.
struct Platform : Behaviour {
  Vector3 origin;
  float phase = 0;
  Rigidbody* body = nullptr;
  void FixedUpdate() override {
    float t = static_cast<float>(Time::FixedTime()) + phase;
    body->MovePosition(origin + Vector3{std::sin(t) * 3.0f, 0, 0});
    // Thirty degrees per second makes a full turn in 12 s.
    body->MoveRotation(Quaternion::Euler(0, t * 30.0f, 0));
  }
};

// Writes the horizontal velocity in each step and leaves the vertical part to gravity and
// contacts. The body must be set before the first fixed step.
struct Runner : Behaviour {
  Rigidbody* body = nullptr;
  float heading = 0;
  void FixedUpdate() override {
    Vector3 v = body->Velocity();
    Vector3 dir{std::sin(heading), 0, std::cos(heading)};
    // Only falling is capped: -20 becomes -15, while a rise of 3 stays 3.
    body->SetVelocity({dir.x * 4.0f, std::max(v.y, -15.0f), dir.z * 4.0f});
    // At 50 steps a second this turns 0.5 rad/s, so at 4 m/s a free runner draws a circle of 8 m
    // radius.
    heading += 0.01f;
  }
};

// Shared by all volumes, and it also counts what is entered in the warm-up tick before the timed
// loop.
int g_enters = 0;
struct Counter : Behaviour {
  void OnTriggerEnter(Collider&) override { ++g_enters; }
};

// RawCourse repeats these positions, sizes and motions by hand, so a change here must be made
// there too or the two timings no longer compare the same scene.
void BuildCourse() {
  // Course blocks on a rising grid along +z.
  for (int i = 0; i < 500; ++i) {
    auto& go = GameObject::Create("block");
    float x = static_cast<float>(i % 10) * 6.0f - 27.0f;
    float z = static_cast<float>(i / 10) * 6.0f;
    go.GetTransform().SetPosition({x, static_cast<float>(i / 10) * 0.5f, z});
    go.AddComponent<BoxCollider>().SetSize({5, 1, 5});
    go.SetStatic(true);
  }
  for (int i = 0; i < 40; ++i) {
    auto& go = GameObject::Create("platform");
    // Platform 5 starts at x = 1 * 12 - 18 = -6, y = 8, z = 35.
    Vector3 origin{static_cast<float>(i % 4) * 12.0f - 18.0f, static_cast<float>(i) + 3.0f,
                   static_cast<float>(i) * 7.0f};
    go.GetTransform().SetPosition(origin);
    go.AddComponent<BoxCollider>().SetSize({4, 0.5f, 4});
    auto& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    auto& mover = go.AddComponent<Platform>();
    // The fields are filled in here, before the first tick, because FixedUpdate dereferences body
    // without a check.
    mover.origin = origin;
    mover.phase = static_cast<float>(i);
    mover.body = &body;
  }
  for (int i = 0; i < 200; ++i) {
    auto& go = GameObject::Create("volume");
    // Volumes come in 20 rows of ten: volume 23 sits at x = -9, y = 2.5, z = 30.
    go.GetTransform().SetPosition(
        {static_cast<float>(i % 10) * 6.0f - 27.0f, static_cast<float>(i / 10) * 0.5f + 1.5f, static_cast<float>(i / 10) * 15.0f});
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize({3, 2, 3});
    box.SetIsTrigger(true);
    go.AddComponent<Counter>();
  }
  for (int i = 0; i < 20; ++i) {
    auto& go = GameObject::Create("character");
    go.GetTransform().SetPosition({static_cast<float>(i % 10) * 6.0f - 27.0f, 3.0f, static_cast<float>(i / 10) * 6.0f});
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    auto& body = go.AddComponent<Rigidbody>();
    // With x and z frozen the character can turn only about the vertical axis and cannot tip over.
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    auto& runner = go.AddComponent<Runner>();
    runner.body = &body;
    // Starting headings one radian apart send the characters in different directions.
    runner.heading = static_cast<float>(i);
  }
}

// The same course in Bullet with nothing around it.
class RawCourse {
 public:
  // Bullet boxes take half extents, so block_ at 2.5, 0.5, 2.5 matches the 5 x 1 x 5 box of
  // BuildCourse. The capsule's 1.0 is the length between its cap centres, which with two radii of
  // 0.5 gives a height of 2.
  RawCourse()
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_),
        block_(btVector3(2.5f, 0.5f, 2.5f)), deck_(btVector3(2.0f, 0.25f, 2.0f)), volume_(btVector3(1.5f, 1.0f, 1.5f)),
        capsule_(0.5f, 1.0f) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes bounds only for active objects, which spares the 500 resting blocks in
    // each step.
    world_.setForceUpdateAllAabbs(false);
    // Raising the capsule by 1, half its height, puts the body's origin at its feet.
    runnerShape_.addChildShape(At({0, 1, 0}), &capsule_);
    // Bullet pairs two objects only if each one's mask accepts the other's group. Characters
    // accept everything, blocks accept characters, and platforms and volumes accept characters and
    // each other.
    constexpr int kStatic = btBroadphaseProxy::StaticFilter, kDefault = btBroadphaseProxy::DefaultFilter;
    constexpr int kKinematic = btBroadphaseProxy::KinematicFilter, kSensor = btBroadphaseProxy::SensorTrigger;
    for (int i = 0; i < 500; ++i) {
      float x = static_cast<float>(i % 10) * 6.0f - 27.0f, z = static_cast<float>(i / 10) * 6.0f;
      auto& o = Object(block_, At({x, static_cast<float>(i / 10) * 0.5f, z}), btCollisionObject::CF_STATIC_OBJECT);
      world_.addCollisionObject(&o, kStatic, kDefault);
    }
    for (int i = 0; i < 40; ++i) {
      Vector3 origin{static_cast<float>(i % 4) * 12.0f - 18.0f, static_cast<float>(i) + 3.0f, static_cast<float>(i) * 7.0f};
      btRigidBody& body = Body(deck_, 0, At(origin));
      // A kinematic body goes where Step puts it and pushes others, but is not pushed back.
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // A sleeping body would drop out of the simulation.
      body.setActivationState(DISABLE_DEACTIVATION);
      world_.addRigidBody(&body, kKinematic, kDefault | kSensor);
      platforms_.push_back({&body, origin, static_cast<float>(i)});
    }
    for (int i = 0; i < 200; ++i) {
      Vector3 p{static_cast<float>(i % 10) * 6.0f - 27.0f, static_cast<float>(i / 10) * 0.5f + 1.5f,
                static_cast<float>(i / 10) * 15.0f};
      // Without contact response the volume still gets contact manifolds, which Step reads, but
      // nothing bounces off it.
      auto& o = Object(volume_, At(p), btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // This marks the object as a trigger for Step; Bullet's default index is -1.
      o.setUserIndex(1);
      world_.addCollisionObject(&o, kSensor, kDefault | kKinematic);
    }
    for (int i = 0; i < 20; ++i) {
      btRigidBody& body =
          Body(runnerShape_, 1, At({static_cast<float>(i % 10) * 6.0f - 27.0f, 3.0f, static_cast<float>(i / 10) * 6.0f}));
      // The counterpart of the frozen x and z rotation in BuildCourse.
      body.setAngularFactor(btVector3(0, 1, 0));
      body.setActivationState(DISABLE_DEACTIVATION);
      world_.addRigidBody(&body, kDefault, btBroadphaseProxy::AllFilter);
      runners_.push_back({&body, static_cast<float>(i)});
    }
  }
  // The objects are freed before world_, as they are declared after it, so they must leave the
  // world first. Going from the back keeps the index valid while the array shrinks.
  ~RawCourse() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  // Poses and velocities are written first, then the world steps, and then its contacts are
  // compared with those of the step before.
  void Step(float dt) {
    time_ += dt;
    for (auto& p : platforms_) {
      float t = time_ + p.phase;
      btTransform pose = At(p.origin + Vector3{std::sin(t) * 3.0f, 0, 0});
      btQuaternion q;
      // The second argument is the angle about y, and the factor turns degrees into radians: t = 3
      // gives 90 degrees, about 1.571.
      q.setEulerZYX(0, t * 30.0f * 0.0174532925f, 0);
      pose.setRotation(q);
      p.body->setWorldTransform(pose);
    }
    for (auto& r : runners_) {
      btVector3 v = r.body->getLinearVelocity();
      r.body->setLinearVelocity(btVector3(std::sin(r.heading) * 4.0f, std::max(v.y(), -15.0f), std::cos(r.heading) * 4.0f));
      r.heading += 0.01f;
    }
    // With zero substeps allowed, Bullet takes a single step of exactly dt and keeps no remainder.
    world_.stepSimulation(dt, 0, dt);
    // Trigger enters: overlapping pairs now that were not last step.
    touching_.clear();
    // A manifold can exist while two objects are merely close, so its presence alone does not mean
    // touch.
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      const bool trigger = m->getBody0()->getUserIndex() == 1 || m->getBody1()->getUserIndex() == 1;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        // A positive distance is a gap. A gap of 0.005 still counts as touching between solid
        // objects but not for a volume, which needs a gap of zero or real overlap.
        if (m->getContactPoint(j).getDistance() > (trigger ? 0.0f : 0.01f)) continue;
        touching_.emplace_back(m->getBody0(), m->getBody1());
        // One close enough point settles it, so a manifold adds its pair at most once.
        break;
      }
    }
    // Sorting serves the next step, when this list has become touched_ and is searched by
    // bisection.
    std::sort(touching_.begin(), touching_.end());
    for (const auto& pair : touching_)
      if (!std::binary_search(touched_.begin(), touched_.end(), pair)) ++enters;
    // The swap keeps both buffers' memory for reuse; the old pairs now in touching_ are cleared in
    // the next step.
    std::swap(touching_, touched_);
  }

  int enters = 0;

 private:
  struct Mover {
    btRigidBody* body;
    Vector3 origin;
    float phase;
  };
  struct Walker {
    btRigidBody* body;
    float heading;
  };
  static btTransform At(Vector3 p) { return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)); }
  // The vector owns the object through a pointer, so the returned reference stays valid as the
  // vector grows. The shape is not owned and must outlive the object.
  btCollisionObject& Object(btCollisionShape& shape, const btTransform& pose, int flags) {
    auto& o = *objects_.emplace_back(std::make_unique<btCollisionObject>());
    o.setCollisionShape(&shape);
    o.setWorldTransform(pose);
    o.setCollisionFlags(flags);
    return o;
  }
  // Creates a body but leaves it out of the world, so the caller can set flags and filters first.
  // Mass 0 keeps the inertia at zero, which Bullet takes as a body that forces do not move.
  btRigidBody& Body(btCollisionShape& shape, float mass, const btTransform& pose) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    // With no motion state passed, the body takes its starting pose from this field.
    info.m_startWorldTransform = pose;
    auto body = std::make_unique<btRigidBody>(info);
    btRigidBody& ref = *body;
    objects_.push_back(std::move(body));
    return ref;
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  // Keeps pointers to the four members above, so it has to be declared after them.
  btDiscreteDynamicsWorld world_;
  btBoxShape block_, deck_, volume_;
  btCapsuleShape capsule_;
  btCompoundShape runnerShape_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<Mover> platforms_;
  std::vector<Walker> runners_;
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching_, touched_;
  float time_ = 0;
};

void BM_ClimbSceneFixedStep(benchmark::State& state) {
  Engine engine;
  engine.Subsystem<PhysicsWorld>();
  BuildCourse();
  // One untimed step on each side keeps first-step costs out of the loop and leaves both scenes at
  // the same point in time.
  engine.Tick(0.02);
  RawCourse raw;
  raw.Step(0.02f);
  {
    bench::SideBySide run(state);
    for (auto _ : state) {
      run.Run([&] { engine.Tick(0.02); },  // exactly one fixed step
              [&] { raw.Step(0.02f); });
    }
  }
  state.counters["steps"] = static_cast<double>(state.iterations());
  state.counters["trigger_enters"] = g_enters;
  state.counters["plain_trigger_enters"] = raw.enters;
}
// The fixed count makes the enter counters comparable between runs, since they grow with the
// number of steps.
BENCHMARK(BM_ClimbSceneFixedStep)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
