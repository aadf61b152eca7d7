// The path follower on known splines: where it is at given times, how modifier results combine,
// the turn slow-down, the offset distributor, and the cart burn with its scorch marks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/splines/cart_burn.h"
#include "minigames/splines/spline_path_follower.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/core/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/splines/spline_container.h"

namespace minigames::testing {
namespace {

namespace S = Kordel::Script::Splines;
using S::Aggregation::AggregationMode;
using S::Core::ModifiableParameter;
using S::Core::ModificationResults;
using platform::Ref;
using platform::splines::BezierKnot;
using platform::splines::Spline;
using platform::splines::SplineContainer;

// A modifier that answers what the test tells it and counts its calls.
class FixedModifier : public S::Modifiers::SplineModifier {
 public:
  // Returned unchanged on each call, so a test can set any mix of parameters and modes.
  ModificationResults results;
  int calls = 0;

 protected:
  ModificationResults InternalModify(const S::Core::SplinePathFollower&) override {
    // Counted inside InternalModify, so calls made while the component is disabled do not show.
    ++calls;
    return results;
  }
};

// Builds a track and a cart for each test. The shapes have lengths that are easy to reckon with,
// so the expected progress can be worked out by hand.
class SplineFollowerTest : public RideFixture {
 protected:
  // Ten metres straight along +z.
  static Spline Straight() { return Spline::Through({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, false); }
  // Ten metres along +z, then a right-angle turn and ten metres along +x.
  static Spline Corner() {
    // Each knot holds a position, then the handles in and out. The handles of a segment lie on its
    // line, so both segments are straight and 10 m long, which puts the corner at progress 0.5.
    BezierKnot a{{0, 0, 0}, {0, 0, -3}, {0, 0, 3}};
    // The handle in lies along z and the handle out along x, so the direction jumps by 90 degrees
    // at this knot and does not bend gradually.
    BezierKnot b{{0, 0, 10}, {0, 0, -3}, {3, 0, 0}};
    BezierKnot c{{10, 0, 10}, {-3, 0, 0}, {3, 0, 0}};
    return Spline({a, b, c}, false);
  }

  SplineContainer& Container(Spline spline, float scale = 1) {
    auto& go = GameObject::Create("Track");
    // Away from the origin, so a position that ignored the container's transform would fail the
    // checks.
    go.GetTransform().SetPosition({0, 0, 40});
    go.GetTransform().SetLocalScale({scale, scale, scale});
    auto& container = go.AddComponent<SplineContainer>();
    container.SetSpline(std::move(spline));
    return container;
  }

  // A follower made inactive, set up by `setUp`, then activated.
  template <typename SetUp>
  S::Core::SplinePathFollower& Follower(SplineContainer* container, SetUp setUp) {
    auto& go = GameObject::Create("Cart");
    // Kept inactive while it is put together, because Awake looks for the container and collects
    // the modifiers only once.
    go.SetActive(false);
    auto& follower = go.AddComponent<S::Core::SplinePathFollower>();
    follower._splineContainer = Ref<SplineContainer>(container);
    setUp(go, follower);
    go.SetActive(true);
    return follower;
  }
  S::Core::SplinePathFollower& Follower(SplineContainer* container) {
    return Follower(container, [](GameObject&, S::Core::SplinePathFollower&) {});
  }
};

TEST_F(SplineFollowerTest, MovesAtBaseSpeedInWorldMetresAndLoops) {
  struct Case {
    std::string name;
    float scale;
    // 25 steps cover 5 m, half of the 10 m path. 60 steps cover 12 m, so 1.2 wraps to 0.2. At
    // double scale the path is 20 m long and 5 m is 0.25.
    int steps;  // of 0.02 s at 10 m/s
    float progress;
    Vector3 position;
  };
  const std::vector<Case> cases = {
      {"half way", 1, 25, 0.5f, {0, 0, 45}},
      {"past the end wraps", 1, 60, 0.2f, {0, 0, 42}},
      // Twice the size: the same 5 m in world space are a quarter of the path.
      {"scaled container keeps the world speed", 2, 25, 0.25f, {0, 0, 45}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& container = Container(Straight(), c.scale);
    auto& follower = Follower(&container);
    // Read before any step: the cart is at full speed from the start.
    EXPECT_FLOAT_EQ(follower.Speed, 10);
    Steps(c.steps);
    // Allows one step of difference: 0.2 m is 0.02 of the 10 m path, and half that share at double
    // scale.
    EXPECT_NEAR(follower.Progress, c.progress, 0.021f / c.scale);
    // The same one-step allowance in metres, 0.2 with a little to spare.
    EXPECT_NEAR((follower.GetTransform().Position() - c.position).Magnitude(), 0, 0.21f);
    // Tangent alignment: the object's +z looks along the path.
    EXPECT_NEAR(Vector3::Dot(follower.GetTransform().Forward(), {0, 0, 1}), 1, 1e-3);
    // Without modifiers the target equals the base speed, so easing must not change it.
    EXPECT_FLOAT_EQ(follower.Speed, 10);
    platform::Object::Destroy(follower.GetGameObject());
    platform::Object::Destroy(container.GetGameObject());
    Steps(1);
  }
}

TEST_F(SplineFollowerTest, StopFreezesAndStartResumes) {
  auto& container = Container(Straight());
  // With the automatic start off, the first ten steps must leave the progress at zero.
  auto& follower = Follower(&container, [](GameObject&, S::Core::SplinePathFollower& f) { f._autoStart = false; });
  Steps(10);
  EXPECT_FLOAT_EQ(follower.Progress, 0);
  follower.StartPathFollowing();
  Steps(10);
  follower.StopPathFollowing();
  const float stopped = follower.Progress;
  // Ten steps at 10 m/s are 2 m, or 0.2 of the path; the lower bound leaves room for a step or
  // two.
  EXPECT_GT(stopped, 0.15f);
  Steps(10);
  EXPECT_FLOAT_EQ(follower.Progress, stopped);
}

TEST_F(SplineFollowerTest, WithoutAContainerLogsAndDisablesItself) {
  platform::LogCapture log(true);
  // A null container makes Awake give up. The steps that follow check that a follower without a
  // path can still be ticked.
  auto& follower = Follower(nullptr);
  Steps(2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "SplineContainer is not assigned!"));
  EXPECT_FALSE(follower.Enabled());
}

TEST_F(SplineFollowerTest, ModifierResultsCombineInOrder) {
  using R = S::Core::ModificationResult;
  struct Case {
    std::string name;
    std::vector<ModificationResults> modifiers;
    // The combined multiplier times the base speed of 10.
    float speed;           // after the speed has settled
    // An exact count matters only for a modifier that must be skipped; elsewhere it is enough that
    // it was asked.
    std::vector<int> calls;  // per modifier, over the run; -1: some
  };
  const auto speed = [](float v, AggregationMode m) { return ModificationResults{{ModifiableParameter::SpeedMultiplier, R{v, m}}}; };
  // The multiplier starts at 1. First case: 0.8, then the smaller of 0.8 and 0.5, so speed 5.
  // Second: the larger of 1 and 0.2, plus 0.1, so speed 11. In the fourth, both parameters are
  // overridden by the first modifier and the second is never asked. In the last only the speed is
  // fixed, so the second is asked but its factor of 2 is ignored.
  const std::vector<Case> cases = {
      {"min after multiply", {speed(0.8f, AggregationMode::Multiply), speed(0.5f, AggregationMode::Min)}, 5, {-1, -1}},
      {"max and additive", {speed(0.2f, AggregationMode::Max), speed(0.1f, AggregationMode::Additive)}, 11, {-1, -1}},
      {"a result without a mode is left out", {speed(0.1f, AggregationMode::None)}, 10, {-1}},
      {"the first override of both values wins",
       {{{ModifiableParameter::SpeedMultiplier, R{0.3f, AggregationMode::Override}},
         {ModifiableParameter::ProgressOffset, R{0, AggregationMode::Override}}},
        speed(2, AggregationMode::Override)},
       3,
       {-1, 0}},
      {"an overridden speed still takes later offsets", {speed(0.3f, AggregationMode::Override), speed(2, AggregationMode::Multiply)}, 3, {-1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& container = Container(Straight());
    std::vector<FixedModifier*> modifiers;
    auto& follower = Follower(&container, [&](GameObject& go, S::Core::SplinePathFollower&) {
      // Added in the order of the case, which the expected results take as the order of combining.
      for (const auto& results : c.modifiers) {
        auto& modifier = go.AddComponent<FixedModifier>();
        modifier.results = results;
        modifiers.push_back(&modifier);
      }
    });
    // 150 steps, each closing a tenth of the gap, shrink a gap of 7 to about a millionth, well
    // inside the tolerance below.
    StepSeconds(3);
    EXPECT_NEAR(follower.Speed, c.speed, 1e-3);
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
      if (c.calls[i] < 0)
        EXPECT_GT(modifiers[i]->calls, 0) << "modifier " << i;
      else
        EXPECT_EQ(modifiers[i]->calls, c.calls[i]) << "modifier " << i;
    }
    platform::Object::Destroy(follower.GetGameObject());
    platform::Object::Destroy(container.GetGameObject());
    Steps(1);
  }
}

TEST_F(SplineFollowerTest, AnOffsetPastTheEndWrapsAndADisabledModifierIsSilent) {
  auto& container = Container(Straight());
  FixedModifier* offset = nullptr;
  auto& follower = Follower(&container, [&](GameObject& go, S::Core::SplinePathFollower&) {
    offset = &go.AddComponent<FixedModifier>();
    offset->results = {{ModifiableParameter::ProgressOffset, {0.1f, AggregationMode::Additive}}};
  });
  // Adding the offset of 0.1 gives 1.06, which wraps to 0.06, or 0.6 m from the start of the track
  // at z 40.
  Steps(48);  // 0.96 of the path by movement alone
  EXPECT_NEAR(follower.Progress, 0.06f, 0.021f);
  EXPECT_NEAR(follower.GetTransform().Position().z, 40.6f, 0.21f);
  // With the modifier silent the offset is gone in the very next step, leaving 49 steps of plain
  // movement: 0.98. An offset stored in the travelled progress would remain.
  offset->SetEnabled(false);
  Steps(1);
  EXPECT_NEAR(follower.Progress, 0.98f, 0.021f);
}

TEST_F(SplineFollowerTest, TurnModifierSlowsAheadOfASharpBend) {
  struct Case {
    std::string name;
    float progress, baseSpeed, minSpeed;
    float multiplier;
  };
  // The corner is at 0.5 and the look-ahead is 0.05. From 0.48 it reads 0.53, past the corner, and
  // sees 90 degrees: 3 over 10 gives 0.3. From 0.1 both tangents point the same way. The last two
  // cases check the guard against a zero base speed and the cap at 1.
  const std::vector<Case> cases = {
      {"straight ahead", 0.1f, 10, 3, 1},
      {"a right angle within the look-ahead", 0.48f, 10, 3, 0.3f},
      {"no base speed", 0.48f, 0, 3, 1},
      {"a minimum above the base speed", 0.48f, 10, 20, 1},
  };
  auto& container = Container(Corner());
  auto& follower = Follower(&container, [](GameObject& go, S::Core::SplinePathFollower& f) {
    // The follower must stand still, or its own steps would replace the progress set by hand for
    // each case.
    f._autoStart = false;
    go.AddComponent<S::Modifiers::TurnSpeedModifier>();
  });
  auto* turn = follower.GetComponent<S::Modifiers::TurnSpeedModifier>();
  EXPECT_EQ(turn->AggregationMode, AggregationMode::Multiply);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    follower.Progress = c.progress;
    follower.BaseSpeed = c.baseSpeed;
    turn->_minSpeed = c.minSpeed;
    // Called directly, without a step, so the factor is seen before the follower eases its speed.
    const auto results = turn->Modify(follower);
    // Stops the test here if the entry is missing, since at() would throw.
    ASSERT_EQ(results.count(ModifiableParameter::SpeedMultiplier), 1u);
    EXPECT_NEAR(results.at(ModifiableParameter::SpeedMultiplier).ModifierValue, c.multiplier, 1e-4);
  }
}

TEST_F(SplineFollowerTest, DistributorSpreadsOffsets) {
  struct Case {
    float offset;
    int count;
    std::vector<float> expected;
  };
  // A zero offset divides the loop by the count. Otherwise the index is multiplied by the offset:
  // 0.6 times 2 is 1.2, which wraps to 0.2. The empty list checks that nothing is divided by a
  // count of zero.
  const std::vector<Case> cases = {
      {0, 4, {0, 0.25f, 0.5f, 0.75f}},
      {0.3f, 4, {0, 0.3f, 0.6f, 0.9f}},
      {0.6f, 3, {0, 0.6f, 0.2f}},
      {0.5f, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    auto& go = GameObject::Create("Distributor");
    // Inactive until the list is filled, because the offsets are handed out in Start.
    go.SetActive(false);
    auto& distributor = go.AddComponent<S::Modifiers::ProgressOffsetDistributor>();
    distributor._offset = c.offset;
    std::vector<S::Modifiers::ProgressOffsetModifier*> modifiers;
    for (int i = 0; i < c.count; ++i) {
      auto& modifier = GameObject::Create("Rider").AddComponent<S::Modifiers::ProgressOffsetModifier>();
      // A value no case expects, so a modifier the distributor skipped would be noticed, even the
      // first one, whose offset is 0.
      modifier._offset = 0.99f;
      modifiers.push_back(&modifier);
      distributor._modifiers.push_back(Ref<S::Modifiers::ProgressOffsetModifier>(&modifier));
    }
    go.SetActive(true);
    Steps(1);
    for (std::size_t i = 0; i < modifiers.size(); ++i) EXPECT_NEAR(modifiers[i]->Offset(), c.expected[i], 1e-5) << i;
  }
  // The property keeps the sign of what it is given.
  auto& modifier = GameObject::Create("Rider").AddComponent<S::Modifiers::ProgressOffsetModifier>();
  modifier.SetOffset(-1.25f);
  EXPECT_FLOAT_EQ(modifier.Offset(), -0.25f);
}

// Adds a cart with burn effects to the track fixture. MakeCart has to run first in a test, as the
// pointers below stay null until then.
class CartBurnTest : public SplineFollowerTest {
 protected:
  // A loop of about 63 m and a cart with two burning wheels.
  void MakeCart(float baseSpeed) {
    // Four points on a circle of radius 10, closed, so the cart can pass the end without a jump.
    auto& track = Container(Spline::Through({{0, 0, 0}, {10, 0, 10}, {0, 0, 20}, {-10, 0, 10}}, true));
    auto& scorchTemplate = GameObject::Create("Scorch");
    scorchTemplate.SetActive(false);
    // Not the default scale, so a mark reset to 1 instead of to its original size would be caught.
    scorchTemplate.GetTransform().SetLocalScale({2, 1, 2});
    scorches = &GameObject::Create("Scorches").GetTransform();
    // The burn component is fully wired before the object is activated, so its Awake finds the
    // prefab and the container for the pool.
    follower = &Follower(&track, [&](GameObject& go, S::Core::SplinePathFollower& f) {
      f.BaseSpeed = baseSpeed;
      for (float side : {-0.5f, 0.5f}) {
        auto& wheel = GameObject::Create("Wheel", &go.GetTransform());
        wheel.GetTransform().SetLocalPosition({side, 0, 0});
        trails.push_back(&wheel.AddComponent<platform::render::TrailRenderer>());
      }
      fire = &GameObject::Create("Fire", &go.GetTransform()).AddComponent<platform::render::ParticleSystem>();
      burn = &go.AddComponent<Kordel::Script::CrazyCart::CartBurnOnSpline>();
      for (auto* trail : trails) burn->_burnTrails.push_back(Ref<platform::render::TrailRenderer>(trail));
      burn->_fireParticles = {Ref<platform::render::ParticleSystem>(fire)};
      burn->_scorchMarkPrefab = Ref<GameObject>(&scorchTemplate);
      burn->_scorchContainer = Ref<Transform>(scorches);
      // Both listeners write to one list, so the order and the number of events can be checked
      // together.
      burn->_burnStarted.AddListener([this] { events.push_back("started"); });
      burn->_burnStopped.AddListener([this] { events.push_back("stopped"); });
    });
  }
  // With includeInactive the marks waiting in the pool count too; without it, only those now on
  // the track.
  std::vector<Kordel::Script::CrazyCart::ScorchMark*> Marks(bool includeInactive) const {
    return scorches->GetComponentsInChildren<Kordel::Script::CrazyCart::ScorchMark>(includeInactive);
  }

  S::Core::SplinePathFollower* follower = nullptr;
  Kordel::Script::CrazyCart::CartBurnOnSpline* burn = nullptr;
  std::vector<platform::render::TrailRenderer*> trails;
  platform::render::ParticleSystem* fire = nullptr;
  Transform* scorches = nullptr;
  std::vector<std::string> events;
};

TEST_F(CartBurnTest, BurnsFromTheMinimumSpeedAndStopsBelowIt) {
  MakeCart(4);  // exactly the minimum
  // The pool is filled to its capacity on activation, with each mark inactive.
  EXPECT_EQ(Marks(true).size(), 5u);  // the warmed pool
  EXPECT_TRUE(Marks(false).empty());
  Steps(1);
  EXPECT_TRUE(burn->IsBurning());
  // One entry only: the event marks the change to burning.
  EXPECT_EQ(events, (std::vector<std::string>{"started"}));
  for (auto* trail : trails) EXPECT_TRUE(trail->emitting);
  EXPECT_TRUE(fire->IsPlaying());
  // The target falls to 3, and one step takes the speed from 4 to 3.9, already under the minimum.
  follower->BaseSpeed = 3;
  Steps(3);
  EXPECT_FALSE(burn->IsBurning());
  // Still one event of each kind after several slow steps, so stopping is not reported again.
  EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
  for (auto* trail : trails) EXPECT_FALSE(trail->emitting);
  EXPECT_FALSE(fire->IsPlaying());
}

TEST_F(CartBurnTest, LeavesAMarkEveryTwoMetresAcrossTheLoopEnd) {
  MakeCart(10);
  const float length = follower->Container()->CalculateLength();
  ASSERT_GT(length, 40);
  // A mark placed this frame still has its full size: its fade starts next frame.
  std::vector<float> progressAtMark;
  // On a loop of 63 m this is 73 m at 0.2 m a step, so 365 steps. The extra 10 m carries the cart
  // over the end of the loop.
  const int steps = static_cast<int>(std::ceil((length + 10) / 10 / 0.02));  // once round and a bit
  for (int i = 0; i < steps; ++i) {
    Steps(1);
    // Only a mark at its exact full size is counted, so each is recorded in the frame it was
    // placed and not again while it shrinks.
    for (auto* mark : Marks(false))
      if (mark->GetTransform().LocalScale().x == 2) progressAtMark.push_back(follower->Progress);
  }
  // Marks 2 to 2.2 m apart over some 73 m come to more than 30, so the bound has room to spare.
  ASSERT_GT(progressAtMark.size(), 25u);
  bool crossedTheEnd = false;
  for (std::size_t i = 1; i < progressAtMark.size(); ++i) {
    float d = std::fabs(progressAtMark[i] - progressAtMark[i - 1]);
    // Neighbouring marks are about 0.03 apart, so a larger jump means the progress wrapped. From
    // 0.99 to 0.02 the plain difference is 0.97 and the real gap 0.03.
    if (d > 0.5f) {
      d = 1 - d;
      crossedTheEnd = true;
    }
    // A mark may not come early; the small allowance is for rounding.
    EXPECT_GE(d * length, 2 - 1e-3) << i;
    // Nor more than one step late: the cart moves 0.2 m between checks, so the gap stays under 2.2
    // m plus rounding.
    EXPECT_LE(d * length, 2.21f) << i;
  }
  EXPECT_TRUE(crossedTheEnd);
  // Marks fade out in 3 s and go back to the pool; at most twice the capacity wait there.
  const auto active = Marks(false);
  EXPECT_GT(active.size(), 10u);  // 3 s of marks every 0.2 s: the pool grew beyond its warm-up
  // Marks lie just above the track's plane, which is at height 0.
  for (auto* mark : active) EXPECT_NEAR(mark->GetTransform().Position().y, 0.01f, 1e-4);
  // The speed drops below 4 after nine steps, under 0.2 s. The last mark then needs 3 s to fade,
  // so 4 s is enough to empty the track.
  follower->BaseSpeed = 0;
  StepSeconds(4);
  EXPECT_TRUE(Marks(false).empty());
  EXPECT_LE(burn->ScorchPool()->CountInactive(), 10);
  // Looks at the pooled marks as well: one that went back shrunken must have its size again before
  // it is reused.
  for (auto* mark : Marks(true)) EXPECT_NEAR(mark->GetTransform().LocalScale().x, 2, 1e-5);
}

}  // namespace
}  // namespace minigames::testing
