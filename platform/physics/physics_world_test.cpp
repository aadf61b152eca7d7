/*
 * Drives small scenes through the fixed-step loop and compares the resulting poses, velocities and
 * contact reports with values worked out by hand. A test builds objects with the fixture's
 * helpers, writes to transforms or bodies between steps, runs a number of 0.02 s steps and then
 * reads the outcome back. Listeners feed both a per-object journal and one shared log of lines
 * such as "hero.CollisionEnter(ground)", which Take hands over in delivery order. The determinism
 * test at the end stands apart: it builds an engine of its own for each run and compares the two
 * results exactly.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/testing/physics_fixture.h"

namespace platform::physics {
namespace {

using testing::PhysicsFixture;

class PhysicsWorldTest : public PhysicsFixture {};

TEST_F(PhysicsWorldTest, CapsuleFallsOntoBoxAndRestsOnItsTop) {
  // Centre at -0.5 and height 1 put the top face at y = 0. A character's origin is at its feet, so
  // resting on the box reads as y = 0.
  auto& ground = StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  auto& hero = Character("hero", {0, 3, 0});
  auto& journal = Listen(hero, "hero");
  auto& groundJournal = Listen(ground, "ground");
  // The 3 m fall takes about 0.78 s, or 39 steps; the rest of the 3 s lets the capsule settle, so
  // the velocity check sees a body at rest.
  Steps(150);
  auto* body = hero.GetComponent<Rigidbody>();
  EXPECT_NEAR(hero.GetTransform().Position().y, 0.0f, 0.03f);
  EXPECT_NEAR(body->Velocity().Magnitude(), 0.0f, 0.05f);
  // Exactly one Enter per side is expected. A contact that flickered while the capsule settled
  // would add Exit and further Enter lines here.
  EXPECT_EQ(Take(), (std::vector<std::string>{"ground.CollisionEnter(hero)", "hero.CollisionEnter(ground)"}));
  // The ground's view is the mirror image.
  ASSERT_EQ(groundJournal.collisions.size(), 1u);
  const Collision& seen = groundJournal.collisions[0];
  EXPECT_EQ(seen.rigidbody, body);
  ASSERT_GT(seen.ContactCount(), 0);
  EXPECT_LT(seen.contacts[0].normal.y, -0.9f);
  EXPECT_EQ(seen.contacts[0].thisCollider, ground.GetComponent<Collider>());
  // Relative velocity is the other object's minus one's own. The capsule lands at about -7.7 m/s,
  // so the ground sees about -7.7 and the hero, looking at a ground at rest, about +7.7; the limit
  // of 3 mainly tests the sign.
  EXPECT_LT(seen.relativeVelocity.y, -3.0f);
  ASSERT_EQ(journal.collisions.size(), 1u);
  const Collision& hit = journal.collisions[0];
  EXPECT_EQ(hit.gameObject->Name(), "ground");
  // The ground has a collider but no Rigidbody, so the hero's report carries null here; callbacks
  // must not assume a body on the other side.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GT(hit.ContactCount(), 0);
  // Normal points from the ground up into the character; the ground met it coming down.
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f);
  EXPECT_GT(hit.relativeVelocity.y, 3.0f);
}

TEST_F(PhysicsWorldTest, GravityIsReadableAndSettablePerWorldAndPerBody) {
  EXPECT_EQ(world.Gravity(), (Vector3{0, -9.81f, 0}));
  auto& a = Character("a", {0, 10, 0});
  auto& b = Character("b", {5, 10, 0});
  b.GetComponent<Rigidbody>()->SetUseGravity(false);
  // Set after both bodies exist, so the new value has to reach a body that is already in the world
  // and still leave out the one that opted out of gravity.
  world.SetGravity({0, -20, 0});
  Steps(50);  // one second
  // 50 steps of 0.02 s at -20 m/s² give -20 m/s. The tight tolerance also shows that no noticeable
  // damping acts by default.
  EXPECT_NEAR(a.GetComponent<Rigidbody>()->Velocity().y, -20.0f, 0.05f);
  EXPECT_NEAR(b.GetTransform().Position().y, 10.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, TransformWritesTeleportTheBodyAndKeepItsVelocity) {
  auto& hero = Character("hero", {0, 10, 0});
  auto* body = hero.GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  Steps(1);
  hero.GetTransform().SetPosition({50, 10, 0});
  Steps(1);
  // The step starts from the written x of 50 and then moves by 1 m/s * 0.02 s, giving 50.02. A
  // result near 0.04 would mean the body had overwritten the transform.
  EXPECT_NEAR(hero.GetTransform().Position().x, 50.02f, 1e-3f);
  EXPECT_EQ(body->Velocity(), (Vector3{1, 0, 0}));

  // Moving a parent carries the body the same way.
  auto& holder = GameObject::Create("holder");
  // The holder is still at the origin here, so parenting leaves the hero's world pose alone;
  // raising the holder by 5 then takes it from y = 10 to 15.
  hero.GetTransform().SetParent(&holder.GetTransform());
  holder.GetTransform().SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_NEAR(hero.GetTransform().Position().y, 15.0f, 1e-3f);
  EXPECT_EQ(hero.GetTransform().Parent(), &holder.GetTransform());

  body->Teleport({0, 0, 0}, Quaternion::Identity(), /*clearVelocity=*/true);
  // Read without a step in between: Teleport has to update the transform at once. The target is a
  // world pose, so it holds although the parent stands at y = 5.
  EXPECT_EQ(hero.GetTransform().Position(), (Vector3{0, 0, 0}));
  EXPECT_EQ(body->Velocity(), (Vector3{0, 0, 0}));
}

TEST_F(PhysicsWorldTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float expectedVelocity;  // after one step of 0.02 s with 2 kg and a push of 10
  };
  // The expected speeds are 0.1, 0.2, 5 and 10 m/s. No two are equal, so a mode that wrongly used
  // or skipped the mass or the time step would miss its own value.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    auto& go = Character("pushed", {0, 100, 0});
    auto* body = go.GetComponent<Rigidbody>();
    body->SetMass(2);
    body->SetUseGravity(false);
    body->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
    // Each case spawns at the same spot, so the previous body has to be gone before the next one
    // appears or the two capsules would collide.
    Object::DestroyNow(go);
  }
}

TEST_F(PhysicsWorldTest, ConstraintsFreezeAxesAndReadBackForRestore) {
  auto& go = Character("frozen", {0, 10, 0});
  auto* body = go.GetComponent<Rigidbody>();
  auto saved = body->Constraints();
  EXPECT_EQ(saved, RigidbodyConstraints::FreezeRotation);
  body->SetConstraints(RigidbodyConstraints::FreezeAll);
  body->AddForce({5, 5, 5}, ForceMode::VelocityChange);
  Steps(10);
  // Compared exactly: with all axes frozen, neither the push of 5 m/s nor gravity may move the
  // body even by a rounding error.
  EXPECT_EQ(go.GetTransform().Position(), (Vector3{0, 10, 0}));
  body->SetConstraints(saved);
  body->SetAngularVelocity({0, 90, 0});
  body->SetVelocity({1, 0, 0});
  Steps(50);
  EXPECT_NEAR(go.GetTransform().Position().x, 1.0f, 0.02f);
  // The exact fall in one second is 4.905 m, but a solver that updates velocity before position
  // falls about 2% further over 50 steps, some 5.0 m. The tolerance of 0.15 covers that
  // difference.
  EXPECT_NEAR(go.GetTransform().Position().y, 10.0f - 0.5f * 9.81f, 0.15f);
  // The saved constraints freeze rotation again, so the angular velocity set above must not turn
  // the body.
  EXPECT_TRUE(go.GetTransform().Rotation() == Quaternion::Identity());
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsMovesAndCanTurnDynamic) {
  auto& go = Character("lift", {0, 0, 0});
  auto* body = go.GetComponent<Rigidbody>();
  body->SetIsKinematic(true);
  for (int i = 1; i <= 10; ++i) {
    // The target is absolute, so each pass asks for a pose 0.1 m above the last and the tenth ends
    // at y = 1. One step per target lets the body derive its velocity from the distance covered.
    body->MovePosition({0, 0.1f * static_cast<float>(i), 0});
    Steps(1);
  }
  EXPECT_NEAR(go.GetTransform().Position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(body->Velocity().y, 5.0f, 1e-3f);  // 0.1 m per 0.02 s step
  Steps(5);
  EXPECT_NEAR(go.GetTransform().Position().y, 1.0f, 1e-4f);  // gravity does not act on it
  body->SetIsKinematic(false);
  Steps(5);
  // Also shows that the derived 5 m/s is gone by the time of release: if it were kept, five steps
  // would lift the body by about 0.4 m instead of letting it drop by about 0.06 m.
  EXPECT_LT(go.GetTransform().Position().y, 1.0f);
}

// A kinematic body without colliders (an animated bone) is left asleep with stale bounds; it
// must still meet nothing, derive its velocity when moved, and collide once it gets a part.
TEST_F(PhysicsWorldTest, AKinematicBodyWithoutCollidersMeetsNothingUntilItGetsOne) {
  StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40});
  auto& bone = GameObject::Create("bone");
  auto& boneBody = bone.AddComponent<Rigidbody>();
  boneBody.SetIsKinematic(true);
  Listen(bone, "bone");
  auto& hero = Character("hero", {0, 3, 0});
  Listen(hero, "hero");
  // 60 steps are 1.2 s, enough for the 3 m fall of about 0.78 s plus some rest on the ground, with
  // the bone inside or near the hero all the way.
  for (int i = 0; i < 60; ++i) {
    // Carried along with the falling hero, as a bone with its character.
    bone.GetTransform().SetPosition(hero.GetTransform().Position() + Vector3{0, 1, 0});
    Steps(1);
  }
  EXPECT_NEAR(hero.GetTransform().Position().y, 0.0f, 0.03f);
  // The bone has a listener too, so its absence from the log is part of the check. The ground has
  // none, hence a single line for the landing.
  EXPECT_EQ(Take(), (std::vector<std::string>{"hero.CollisionEnter(ground)"}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 10));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "hero");

  for (int i = 1; i <= 5; ++i) {
    // The first pass jumps about 10 m sideways; only the later passes move 0.1 m each, and the
    // velocity read after the loop comes from the last of them.
    boneBody.MovePosition({10, 0.1f * static_cast<float>(i), 0});
    Steps(1);
  }
  EXPECT_NEAR(boneBody.Velocity().y, 5.0f, 1e-3f);

  // Given a part far from where its bounds were last put, it holds up what falls on it there.
  bone.GetTransform().SetPosition({20, 1, 0});
  Steps(1);
  // A box 0.2 high centred on y = 1 has its top at 1.1, which is where the crate's feet are
  // expected to rest.
  bone.AddComponent<BoxCollider>().SetSize({2, 0.2f, 2});
  auto& crate = Character("crate", {20, 3, 0});
  Steps(80);
  EXPECT_NEAR(crate.GetTransform().Position().y, 1.1f, 0.05f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"bone.CollisionEnter(crate)"}));
  boneBody.SetIsKinematic(false);
  // In 0.4 s a free fall covers about 0.8 m, so a bone that has really turned dynamic is well
  // below 0.9 by then and still above the ground.
  Steps(20);
  EXPECT_LT(bone.GetTransform().Position().y, 0.9f);
}

TEST_F(PhysicsWorldTest, CapsuleOnTurningKinematicPlatformIsCarriedByFriction) {
  auto& platform = StaticBox("platform", {0, -0.5f, 0}, {10, 1, 10});
  auto& platformBody = platform.AddComponent<Rigidbody>();
  platformBody.SetIsKinematic(true);
  auto& hero = Character("hero", {3, 0.05f, 0});
  // Lets the capsule drop the last 5 cm and settle, so that friction can act from the first degree
  // of the turn.
  Steps(20);
  float angle = 0;
  // 0.9 degrees per step is 45 degrees per second, or about 2.4 m/s at a radius of 3 m. Friction
  // must supply roughly 1.9 m/s² towards the centre to hold the rider on its circle.
  for (int i = 0; i < 100; ++i) {  // 90 degrees over two seconds
    angle += 0.9f;
    platformBody.MoveRotation(Quaternion::Euler(0, angle, 0));
    Steps(1);
  }
  Vector3 p = hero.GetTransform().Position();
  // Perfect grip would end at z = -3 with the radius unchanged. The wide limits allow some slip,
  // since nothing but friction carries the hero here.
  float radius = std::sqrt(p.x * p.x + p.z * p.z);
  // Left-handed, y up: +90 degrees about y turns +x towards -z.
  EXPECT_LT(p.z, -2.0f);
  EXPECT_NEAR(radius, 3.0f, 0.6f);
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
}

// Moves or turns its object each fixed step and parents whoever lands on it, as platforms do.
class CarryingPlatform : public Behaviour {
 public:
  enum class Motion { TranslateTransform, TurnTransform, TranslateKinematicBody };
  Motion motion = Motion::TranslateTransform;
  bool moving = false;
  int steps = 0;
  void FixedUpdate() override {
    if (!moving) return;
    // Counted only while moving, so the kinematic target starts from x = 0 whenever the motion is
    // switched on. All modes advance by 0.02 m or 1 degree per step.
    ++steps;
    switch (motion) {
      case Motion::TranslateTransform: GetTransform().Translate({0.02f, 0, 0}, Transform::Space::World); break;
      case Motion::TurnTransform: GetTransform().Rotate({0, 1, 0}, Transform::Space::World); break;
      case Motion::TranslateKinematicBody:
        GetComponent<Rigidbody>()->MovePosition({0.02f * static_cast<float>(steps), -0.5f, 0});
        break;
    }
  }
  // Keeps the world pose while parenting, so the rider does not jump at the moment of contact.
  void OnCollisionEnter(Collision& c) override { c.transform->SetParent(&GetTransform(), true); }
  void OnCollisionExit(Collision& c) override {
    // The parent is checked first because another platform may have taken the rider before this
    // Exit arrives; clearing it blindly would drop the rider from its new platform.
    if (c.transform->Parent() == &GetTransform()) c.transform->SetParent(nullptr, true);
  }
};

TEST_F(PhysicsWorldTest, CharacterParentedOnCollisionRidesItsPlatformOnce) {
  using Motion = CarryingPlatform::Motion;
  struct Case {
    const char* name;
    Motion motion;
    Vector3 expected;  // where the rider stands after 90 steps
  };
  // 90 steps of 0.02 m make 1.8 m, and 90 steps of 1 degree a quarter turn. A rider carried by its
  // parent and by contact friction as well would move about twice as far, to x = 6.6 instead of
  // 4.8.
  const Case cases[] = {
      {"transform moved", Motion::TranslateTransform, {3 + 1.8f, 0, 0}},
      // Left-handed, y up: turning +90 degrees about y takes +x to -z.
      {"transform turned", Motion::TurnTransform, {0, 0, -3}},
      {"kinematic body moved", Motion::TranslateKinematicBody, {3 + 1.8f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& platform = StaticBox("platform", {0, -0.5f, 0}, {20, 1, 20});
    if (c.motion == Motion::TranslateKinematicBody) platform.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& mover = platform.AddComponent<CarryingPlatform>();
    mover.motion = c.motion;
    auto& hero = Character("hero", {3, 0.3f, 0});
    // The 0.3 m drop takes about 0.25 s, so after 0.4 s the landing has been reported and the hero
    // is parented before the platform starts to move.
    Steps(20);
    EXPECT_EQ(hero.GetTransform().Parent(), &platform.GetTransform());
    mover.moving = true;
    Steps(90);
    Vector3 p = hero.GetTransform().Position();
    EXPECT_NEAR(p.x, c.expected.x, 0.1f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, c.expected.z, 0.1f);

    // Jumping off ends the contact; the character is let go with its world pose.
    hero.GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    // At 8 m/s the hero rises about 0.7 m in five steps, far beyond the 1 cm within which a solid
    // pair still counts as touching, so Exit is delivered.
    Steps(5);
    EXPECT_EQ(hero.GetTransform().Parent(), nullptr);
    EXPECT_GT(hero.GetTransform().Position().y, 0.3f);
    Object::DestroyNow(hero);
    Object::DestroyNow(platform);
  }
}

TEST_F(PhysicsWorldTest, CapsuleShapeChangesAtRunTime) {
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  auto& hero = Character("hero", {0, 0, 0});
  auto* capsule = hero.GetComponent<CapsuleCollider>();
  Steps(20);
  EXPECT_NEAR(capsule->Bounds().Max().y, 2.0f, 0.05f);
  // Crouch: half height, centre lowered.
  capsule->SetHeight(1.0f);
  // Height 1 around a centre at 0.5 spans y = 0 to 1, which keeps the feet on the ground. Changing
  // the height alone would leave the lower end in the air.
  capsule->SetCenter({0, 0.5f, 0});
  Steps(20);
  EXPECT_NEAR(capsule->Bounds().Max().y, 1.0f, 0.05f);
  EXPECT_NEAR(hero.GetTransform().Position().y, 0.0f, 0.05f);
  capsule->SetDirection(0);
  // No step runs after the change of direction, so the bounds must follow at once: the capsule now
  // lies along x and its height of 1 becomes its width.
  EXPECT_NEAR(capsule->Bounds().Size().x, 1.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, ChildCollidersJoinTheBodyAndLeaveWithIt) {
  auto& car = GameObject::Create("car");
  car.GetTransform().SetPosition({0, 5, 0});
  auto& body = car.AddComponent<Rigidbody>();
  auto& part = GameObject::Create("part", &car.GetTransform());
  part.GetTransform().SetLocalPosition({2, 0, 0});
  auto& box = part.AddComponent<BoxCollider>();
  // Asked before any step: a collider on a child finds the body on its ancestor as soon as it is
  // added.
  EXPECT_EQ(box.AttachedRigidbody(), &body);
  EXPECT_EQ(body.Colliders().size(), 1u);
  EXPECT_NEAR(body.CenterOfMass().x, 2.0f, 1e-4f);
  // Destroys only the component. The car and its part live on, and the part's collider has to go
  // back into the world as a static one.
  Object::DestroyNow(&body);
  EXPECT_EQ(box.AttachedRigidbody(), nullptr);
  Steps(10);
  EXPECT_EQ(part.GetTransform().Position(), (Vector3{2, 5, 0}));  // static now
}

// A second world (a tool's or a test's) must not take the first one's Bullet callbacks, while
// it lives or after it goes: the first keeps its layer filter and its material combining.
TEST_F(PhysicsWorldTest, ASecondWorldLeavesTheFirstWorldsCallbacksAlone) {
  PhysicsWorld& world = PhysicsWorld::Get();
  StaticBox("ghost floor", {0, -0.5f, 0}, {10, 1, 10}).SetLayer(8);
  auto& hero = Character("hero", {0, 0.5f, 0});
  hero.SetLayer(9);
  world.IgnoreLayerCollision(8, 9);
  auto other = std::make_unique<PhysicsWorld>(engine);
  // Half a second of free fall from 0.5 ends near y = -0.8, while a solid floor would have stopped
  // the hero at 0. The hero is then still overlapping the floor, so a filter lost with the other
  // world would show at once.
  Steps(25);
  const float fallen = hero.GetTransform().Position().y;
  EXPECT_LT(fallen, -0.5f) << "the floor held while another world lived";
  other.reset();
  Steps(25);
  EXPECT_LT(hero.GetTransform().Position().y, fallen - 1.0f) << "the floor held after the other world went";

  // Bounciness still combines once the other world is gone.
  StaticBox("floor", {20, -0.5f, 0}, {10, 1, 10});
  auto& ball = GameObject::Create("ball");
  ball.GetTransform().SetPosition({20, 2, 0});
  ball.AddComponent<SphereCollider>().SetMaterial(
      {0, 0, 1, PhysicMaterialCombine::Average, PhysicMaterialCombine::Maximum});
  auto& body = ball.AddComponent<Rigidbody>();
  float highestRise = -1;
  bool fell = false;
  for (int i = 0; i < 75; ++i) {
    Steps(1);
    // Rising speed counts only once the ball has been falling faster than 1 m/s, so nothing before
    // the drop can pass for a bounce. A fall of at most 2 m lands at no more than about 6.3 m/s.
    if (body.Velocity().y < -1) fell = true;
    if (fell) highestRise = std::max(highestRise, body.Velocity().y);
  }
  EXPECT_GT(highestRise, 3.0f) << "the ball did not bounce";
}

// Poses copied out by value, both lists in creation order, so they can be compared after the
// engine that made them is gone.
struct Snapshot {
  std::vector<Vector3> positions;
  std::vector<Quaternion> rotations;
};

Snapshot RunPile() {
  Engine engine;
  auto& ground = GameObject::Create("ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 12; ++i) {
    auto& go = GameObject::Create("piece");
    // The small sideways offsets and growing tilt make the stack topple, giving many contacts
    // whose order matters. The last piece, i = 11, starts at y = 1 + 12.1 = 13.1, just above the
    // limit of 13 that the test uses to tell that it fell.
    go.GetTransform().SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
    go.GetTransform().SetRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 5, 0));
    if (i % 2) go.AddComponent<SphereCollider>();
    else go.AddComponent<BoxCollider>();
    go.AddComponent<Rigidbody>();
    pieces.push_back(&go);
  }
  engine.AdvanceSeconds(4.0, 1.0 / 60.0);
  Snapshot s;
  for (auto* go : pieces) {
    s.positions.push_back(go->GetTransform().Position());
    s.rotations.push_back(go->GetTransform().Rotation());
  }
  return s;
}

TEST(PhysicsDeterminismTest, SameInputsGiveTheSamePosesRunToRun) {
  Snapshot a = RunPile();
  Snapshot b = RunPile();
  // Stops here on a mismatch, since the loop indexes both lists by the size of the first.
  ASSERT_EQ(a.positions.size(), b.positions.size());
  for (std::size_t i = 0; i < a.positions.size(); ++i) {
    // Exact equality is intended. A toppling pile magnifies tiny differences, so any dependence on
    // addresses or on state left by the first run would show up here, and a tolerance could hide
    // it.
    EXPECT_EQ(a.positions[i].x, b.positions[i].x);
    EXPECT_EQ(a.positions[i].y, b.positions[i].y);
    EXPECT_EQ(a.positions[i].z, b.positions[i].z);
    EXPECT_EQ(a.rotations[i].w, b.rotations[i].w);
  }
  // And they did fall and pile up rather than sitting still.
  EXPECT_LT(a.positions.back().y, 13.0f);
}

}  // namespace
}  // namespace platform::physics
