/*
 * These tests put one AI on simple floors, step the simulation and read back its position, state
 * flags and animator fades. The tests that walk a navmesh build floors, then the surface and any
 * link, then the AI, and give it an agent. The tests that call JumpTo directly leave the agent
 * out. Expected heights, times and landing points are worked out from the geometry and the jump
 * height set in MakeAI, so changing either means redoing those numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/kit/ai/q_control_ai.h"
#include "characters/testing/character_fixture.h"
#include "platform/core/random.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_world.h"

namespace characters::testing {
namespace {

using Pelorn::qCharacterController::AI::qAIMotor;
using Pelorn::qCharacterController::AI::qAIMovementSpeed;
using Pelorn::qCharacterController::AI::qControlAI;
namespace nav = platform::navigation;

// The helpers build into the fixture's current world, so a test that calls NewWorld lays its scene
// again afterwards.
class ControlAITest : public CharacterFixture {
 protected:
  void Platforms() {
    // Two 4 x 4 platforms, tops at y = 1, with a 2 m gap between x = -1 and x = 1.
    Floor({-3, 0.5f, 0}, {4, 1, 4});
    // The boxes cover x = -5 to -1 and x = 1 to 5; a centre at y = 0.5 with height 1 puts the tops
    // at 1.
    Floor({3, 0.5f, 0}, {4, 1, 4});
  }
  void Surface() { GameObject::Create("surface").AddComponent<nav::NavMeshSurface>(); }
  void Link(Vector3 start, Vector3 end) {
    auto& go = GameObject::Create("NavMeshLink");
    // Kept inactive while it is configured, so the link becomes active with its end points and
    // area already set.
    go.SetActive(false);
    auto& link = go.AddComponent<nav::NavMeshLink>();
    link.SetStartPoint(start);
    link.SetEndPoint(end);
    link.SetArea(nav::NavMeshAreas::Jump);
    go.SetActive(true);
  }
  // Without an agent the AI has no navigation, which leaves JumpTo as the one thing that moves it
  // in the jump tests.
  qControlAI& MakeAI(Vector3 feet, bool withAgent = true) {
    auto& go = GameObject::Create("Bot");
    go.SetActive(false);
    go.GetTransform().SetPosition(feet);
    auto& capsule = go.AddComponent<physics::CapsuleCollider>();
    // A 2 m capsule centred 1 m up spans y = 0 to 2 locally, so the object's position is the point
    // under its feet, which is what Feet relies on.
    capsule.SetCenter({0, 1, 0});
    capsule.SetHeight(2);
    capsule.SetRadius(0.4f);
    go.AddComponent<physics::Rigidbody>().SetMass(60);
    if (withAgent) {
      auto& agent = go.AddComponent<nav::NavMeshAgent>();
      agent.stoppingDistance = 0.3f;
      agent.radius = 0.4f;
    }
    auto& ai = go.AddComponent<qControlAI>();
    ai.freeSpeed.runningSpeed = 4;
    // The peak checks of the link test derive from this value: 0.5 gives 1.5 m for a single jump
    // and 2 m for a double one.
    ai.jumpHeight = 0.5f;
    go.SetActive(true);
    return ai;
  }
  static Vector3 Feet(const qControlAI& ai) { return ai.GetTransform().Position(); }

};

TEST_F(ControlAITest, WalksANavmeshPathToATargetAndArrives) {
  Floor();
  Surface();
  auto& ai = MakeAI({-6, 0, 0});
  ai._stopingDistance = 0.6f;
  ai.MoveTo({6, 0, 2}, qAIMovementSpeed::Running);
  EXPECT_FALSE(ai.isInDestination());
  Steps(2);
  EXPECT_FLOAT_EQ(ai.navMeshAgent()->speed, 4) << "the running speed of the free profile";
  EXPECT_TRUE(ai.rigidbody()->IsKinematic()) << "the navigation drives the body";
  // The route is about 12.2 m long, roughly 3 s at speed 4, so 5 s leaves room for acceleration
  // and braking.
  Seconds(5);
  EXPECT_TRUE(ai.isInDestination());
  EXPECT_LT(Vector3::Distance(Feet(ai), {6, 0, 2}), 0.6f);

  // A stop drops the path where the AI stands.
  ai.MoveTo({-6, 0, 0}, qAIMovementSpeed::Walking);
  // Half a second is too short to cover the 12 m back, so the stop comes in the middle of a path.
  Seconds(0.5);
  ai.Stop();
  Vector3 stoppedAt = Feet(ai);
  Seconds(1);
  EXPECT_FALSE(ai.navMeshAgent()->HasPath());
  EXPECT_LT(Vector3::Distance(Feet(ai), stoppedAt), 0.3f);
}

// The challenge points as one sequence: a list walked in order, the one-shot destination that
// overrides it, and what each call leaves of the other.
TEST_F(ControlAITest, ChallengePointsAndTheOneShotDestination) {
  Floor();
  Surface();
  auto& ai = MakeAI({0, 0, 0});
  auto& a = GameObject::Create("a");
  a.GetTransform().SetPosition({4, 0, 0});
  auto& b = GameObject::Create("b");
  b.GetTransform().SetPosition({-4, 0, 0});
  std::vector<platform::Ref<GameObject>> points{platform::Ref<GameObject>(&a), platform::Ref<GameObject>(&b)};

  ai.SetMovePoints(points);
  EXPECT_EQ(ai.CurrentChallengePoint.Get(), &a);
  EXPECT_FALSE(ai.NeedMoveToChallengePoint) << "points alone do not start the following";
  EXPECT_TRUE(ai.SetNextChallengePoint());
  EXPECT_EQ(ai.CurrentChallengePoint.Get(), &b);
  EXPECT_EQ(ai.CurrentPointIndex(), 1);
  // Stepping past the last point fails and also clears the current point; asking again keeps
  // failing instead of wrapping round to the first.
  EXPECT_FALSE(ai.SetNextChallengePoint());
  EXPECT_FALSE(ai.CurrentChallengePoint);
  EXPECT_FALSE(ai.SetNextChallengePoint());
  ai.SetMovePoints({});
  EXPECT_FALSE(ai.CurrentChallengePoint);
  EXPECT_FALSE(ai.SetNextChallengePoint());

  // The points are set again so that the one-shot destination has something to clear.
  ai.SetMovePoints(points);
  ai.SetChallengeDestination({0, 0, 5});
  EXPECT_TRUE(ai.NeedMoveToChallengePoint);
  EXPECT_FALSE(ai.CurrentChallengePoint) << "the destination clears the points";
  ai.MoveToChallengePoint(qAIMovementSpeed::Running);
  EXPECT_FALSE(ai.ChallengeDestination()) << "used once";
  EXPECT_EQ(ai.Destination(), (Vector3{0, 0, 5}));
  ai.Stop();
  // Stop dropped the walk in progress and the points were cleared earlier, so a destination here
  // could only come from a one-shot that was not used up.
  ai.MoveToChallengePoint(qAIMovementSpeed::Running);
  EXPECT_FALSE(ai.HasDestination()) << "nothing left to walk to";

  ai.SetMovePoints(points);
  // The test does not turn following on here: it is still on from SetChallengeDestination, and the
  // walk goes to the first point.
  ai.MoveToChallengePoint(qAIMovementSpeed::Walking);
  EXPECT_EQ(ai.Destination(), (Vector3{4, 0, 0}));
  ai.SetMovePoints(points);
  ai.NeedMoveToChallengePoint = false;
  // Removes the destination left by the previous walk; otherwise HasDestination would be true
  // whatever the paused call did.
  ai.Stop();
  ai.MoveToChallengePoint(qAIMovementSpeed::Walking);
  EXPECT_FALSE(ai.HasDestination()) << "following is paused";
}

// Across a gap on the navmesh's jump link: one arc, or two with the double-jump state between.
TEST_F(ControlAITest, TakesAnAuthoredJumpLinkOnItsArc) {
  struct Case {
    bool doubleJump;
    std::vector<std::string> fades;
  };
  for (const Case& c : {Case{false, {"JumpMove"}}, Case{true, {"JumpMove", "DoubleJump"}}}) {
    NewWorld();
    Platforms();
    Surface();
    // Both ends lie 0.8 m inside the platform edges at x = -1 and x = 1, so the arc covers 3.6 m.
    Link({-1.8f, 1, 0}, {1.8f, 1, 0});
    auto& ai = MakeAI({-3.5f, 1, 0});
    auto& animator = ai.GetGameObject().AddComponent<animation::Animator>();
    animator.SetController(PlayerAnimatorController());
    // The animator is added after MakeAI has activated the object, so the reference is set by
    // hand.
    ai.animator.Reset(&animator);
    ai.isDoubleJumping = c.doubleJump;
    ai.JumpFall = true;
    ai._noMissJump = true;
    // With this chance each draw from 0 to 99 would be a miss, so landing shows that _noMissJump
    // overrides it.
    ai.ChanceToFall = 99;
    ai._stopingDistance = 0.5f;
    ai.MoveTo({3.5f, 1, 0}, qAIMovementSpeed::Running);
    float peak = 0;
    bool jumped = false;
    double jumpTime = 0;
    std::vector<std::string> jumpFades;
    // The step limit ends the loop if the AI gets stuck; the checks below then fail instead of the
    // test hanging.
    for (int i = 0; i < 400 && !ai.isInDestination(); ++i) {
      Steps(1);
      // The animator keeps a short history: collect the fades as they come.
      for (const auto& name : Fades(animator))
        if (name == "JumpMove" || name == "DoubleJump")
          if (jumpFades.empty() || jumpFades.back() != name) jumpFades.push_back(name);
      // Cleared after reading, so the next step sees only new fades. Repeats of the same name in a
      // row are collected once.
      animator.ClearCalls();
      if (ai.isJumping) {
        jumped = true;
        jumpTime += kStep;
        peak = std::max(peak, Feet(ai).y);
      }
    }
    ASSERT_TRUE(jumped) << c.doubleJump;
    EXPECT_TRUE(ai.isInDestination()) << c.doubleJump;
    EXPECT_NEAR(Feet(ai).x, 3.5f, 0.5f);
    // Single: peak 2 x 1.5 x jumpHeight above the link; double: 2 x 2 x jumpHeight.
    EXPECT_NEAR(peak, 1 + (c.doubleJump ? 2.0f : 1.5f), 0.15f) << c.doubleJump;
    // A double jump is two arcs of 0.85 s each. For the heights, the link lies at y = 1, so the
    // peaks are 1 + 1.5 = 2.5 and 1 + 2 = 3.
    EXPECT_NEAR(jumpTime, c.doubleJump ? 1.7 : 0.85, 0.1) << c.doubleJump;
    EXPECT_EQ(jumpFades, c.fades) << c.doubleJump;
  }
}

TEST_F(ControlAITest, AnArcPeaksAtTwiceItsHeight) {
  Vector3 start{0, 0, 0}, end{4, 2, 0};
  EXPECT_EQ(qAIMotor::ArcPoint(start, end, 1, 0), start);
  EXPECT_EQ(qAIMotor::ArcPoint(start, end, 1, 1), end);
  // Halfway along the straight line y is 1, and the arc adds twice the height of 1, giving 3.
  Vector3 middle = qAIMotor::ArcPoint(start, end, 1, 0.5f);
  EXPECT_FLOAT_EQ(middle.y, 1 + 2);
  EXPECT_FLOAT_EQ(middle.x, 2);
}

// A miss is a draw from 0 to 99 at most ChanceToFall; the jump then ends 20-50 % short and the
// body falls under physics. The expected draws come from a copy of the seeded service.
TEST_F(ControlAITest, MissesAJumpAtTheConfiguredChance) {
  // The order of the draws matters: first the chance, then the shortfall, as the jump itself takes
  // them. The upper bound 100 is excluded for the integer draw.
  auto drawFor = [](std::uint32_t seed) {
    platform::RandomService copy(seed);
    int draw = copy.Range(0, 100);
    float shortBy = copy.Range(0.2f, 0.5f);
    return std::pair{draw, shortBy};
  };
  // A draw of 5 or more keeps draw - 1 a proper chance in the second case. With a draw of 40,
  // chance 40 misses and chance 39 lands.
  std::uint32_t seed = 1;
  while (drawFor(seed).first < 5) ++seed;
  const auto [draw, shortBy] = drawFor(seed);
  struct Case {
    const char* name;
    int chance;
    bool jumpFall, noMiss, misses;
  };
  const Case cases[] = {
      {"draw equal to the chance misses", draw, true, false, true},
      {"draw above the chance lands", draw - 1, true, false, false},
      {"no-miss jumps never miss", 99, true, true, false},
      {"without JumpFall never misses", 99, false, false, false},
  };
  for (const Case& c : cases) {
    NewWorld();
    // A 4 m gap, so every short landing is over it.
    Floor({-4, 0.5f, 0}, {4, 1, 4});
    // The inner edges are at x = -2 and x = 2. A 4.6 m jump from -2.3 that ends 20 to 50 % short
    // comes down between x = 1.38 and x = 0, before the far edge.
    Floor({4, 0.5f, 0}, {4, 1, 4});
    auto& ai = MakeAI({-2.3f, 1, 0}, false);
    Steps(2);
    ai.ChanceToFall = c.chance;
    ai.JumpFall = c.jumpFall;
    ai._noMissJump = c.noMiss;
    // Seeded right before the jump, after the settling steps, so that nothing else takes the first
    // draw.
    platform::Random::Service().Seed(seed);
    const Vector3 start = Feet(ai), target{2.3f, 1, 0};
    ASSERT_TRUE(ai.JumpTo(target)) << c.name;
    EXPECT_FALSE(ai.JumpTo(target)) << "one jump at a time";
    Vector3 landed{};
    for (int i = 0; i < 100 && ai.isJumping; ++i) {
      Steps(1);
      // Taken on the very step the jump ends, before falling can carry the body further.
      if (!ai.isJumping) landed = Feet(ai);
    }
    if (c.misses) {
      // A shortfall of 0.3 would give x = 2.3 - 4.6 x 0.3 = 0.92.
      Vector3 expected = target - (target - start) * shortBy;
      EXPECT_NEAR(landed.x, expected.x, 0.1f) << c.name;
      EXPECT_TRUE(ai.isFalling()) << c.name;
      EXPECT_FALSE(ai.rigidbody()->IsKinematic()) << c.name;
      Seconds(1.5);
      // The platforms reach down to y = 0, so feet below that are past them and not resting on
      // top.
      EXPECT_LT(Feet(ai).y, 0) << c.name << ": down into the gap";
    } else {
      EXPECT_NEAR(landed.x, target.x, 0.05f) << c.name;
      EXPECT_FALSE(ai.isFalling()) << c.name;
      EXPECT_TRUE(ai.isGrounded()) << c.name;
    }
  }
}

TEST_F(ControlAITest, StopJumpEndsTheJumpWhereItIs) {
  Platforms();
  auto& ai = MakeAI({-2, 1, 0}, false);
  Steps(2);
  ASSERT_TRUE(ai.JumpTo({2, 1, 0}));
  Seconds(0.3);
  ASSERT_TRUE(ai.isJumping);
  ai.StopJump();
  EXPECT_FALSE(ai.isJumping);
  Vector3 at = Feet(ai);
  Steps(3);
  // Compared exactly and on x alone: the body may fall after the stop, but any remaining arc
  // motion would change x.
  EXPECT_EQ(Feet(ai).x, at.x) << "the arc no longer moves it";
}

}  // namespace
}  // namespace characters::testing
