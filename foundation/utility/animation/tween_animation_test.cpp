#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/utility/animation/move_to_point_tween_animation.h"
#include "foundation/utility/animation/rotation_tween_animation.h"
#include "foundation/utility/utility_types.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/tween/ease.h"

namespace Kordel::Script::Animation {
namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using platform::tween::Tween;

constexpr double kFrame = 0.05;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-4f) << Quaternion::Angle(actual, expected);
}

class TweenAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Utility::RegisterUtilityTypes();
    start.GetTransform().SetPosition({0, 1, 0});
    end.GetTransform().SetPosition({4, 1, -2});
    mover.SetPoints(&start.GetTransform(), &end.GetTransform());
    // A turned parent shows which rotations are local and which are world.
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    turner.SetRotations({0, 0, 0}, {-30, 0, 0});
  }
  void RunSeconds(double seconds) { engine.AdvanceSeconds(seconds, kFrame); }

  platform::Engine engine;
  GameObject& start = GameObject::Create("Start");
  GameObject& end = GameObject::Create("End");
  GameObject& moving = GameObject::Create("Moving");
  MoveToPointTweenAnimation& mover = moving.AddComponent<MoveToPointTweenAnimation>();
  GameObject& parent = GameObject::Create("Gun");
  GameObject& barrel = GameObject::Create("Barrel", &parent.GetTransform());
  RotationTweenAnimation& turner = barrel.AddComponent<RotationTweenAnimation>();
};

TEST_F(TweenAnimationTest, MoveRunsFromStartToEndAndBackOverItsDuration) {
  EXPECT_FLOAT_EQ(mover.Duration(), 0.5f);
  moving.GetTransform().SetPosition({9, 9, 9});
  Tween forward = mover.StartAnimation();
  ExpectNear(moving.GetTransform().Position(), {0, 1, 0});  // placed at the start at once
  EXPECT_FLOAT_EQ(forward.Duration(), 0.5f);
  RunSeconds(0.25);
  EXPECT_FALSE(forward.IsComplete());
  RunSeconds(0.3);
  EXPECT_TRUE(forward.IsComplete());
  ExpectNear(moving.GetTransform().Position(), {4, 1, -2});

  end.GetTransform().SetPosition({8, 8, 8});  // the way back goes to the start point only
  Tween back = mover.StartReverseAnimation();
  RunSeconds(0.55);
  EXPECT_TRUE(back.IsComplete());
  ExpectNear(moving.GetTransform().Position(), {0, 1, 0});
}

TEST_F(TweenAnimationTest, MoveWiggleGoesThereAndBackAndDiesWithTheObject) {
  mover.SetDuration(0.4f);
  Tween wiggle = mover.StartWiggling();
  EXPECT_FLOAT_EQ(wiggle.Duration(), 0.8f);
  float farthest = 0;
  wiggle.OnUpdate([&] { farthest = std::max(farthest, moving.GetTransform().Position().x); });
  RunSeconds(0.85);
  EXPECT_TRUE(wiggle.IsComplete());
  EXPECT_NEAR(farthest, 4.0f, 1e-3f);  // reached the end point on the way
  ExpectNear(moving.GetTransform().Position(), {0, 1, 0});

  Tween again = mover.StartWiggling();
  bool killed = false;
  again.OnKill([&] { killed = true; });
  platform::Object::Destroy(moving);
  RunSeconds(0.1);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenAnimationTest, RotationStartsInWorldSpaceAndTurnsTheLocalRotation) {
  barrel.GetTransform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
  Tween forward = turner.StartAnimation();
  // The start angles are set as a world rotation: under the turned parent the local one differs.
  ExpectSameRotation(barrel.GetTransform().Rotation(), Quaternion::Identity());
  RunSeconds(0.55);
  EXPECT_TRUE(forward.IsComplete());
  ExpectSameRotation(barrel.GetTransform().LocalRotation(), Quaternion::Euler(-30, 0, 0));

  Tween back = turner.StartReverseAnimation();
  RunSeconds(0.55);
  EXPECT_TRUE(back.IsComplete());
  ExpectSameRotation(barrel.GetTransform().LocalRotation(), Quaternion::Identity());
}

TEST_F(TweenAnimationTest, RotationWiggleAndKillStopWhereTheyStand) {
  Tween wiggle = turner.StartWiggling();
  RunSeconds(0.5);
  ExpectSameRotation(barrel.GetTransform().LocalRotation(), Quaternion::Euler(-30, 0, 0));
  RunSeconds(0.55);
  EXPECT_TRUE(wiggle.IsComplete());
  ExpectSameRotation(barrel.GetTransform().LocalRotation(), Quaternion::Identity());

  Tween forward = turner.StartAnimation();
  RunSeconds(0.2);
  turner.KillAnimation();
  const Quaternion stopped = barrel.GetTransform().LocalRotation();
  EXPECT_FALSE(forward.IsActive());
  EXPECT_FALSE(forward.IsComplete());
  RunSeconds(0.5);
  ExpectSameRotation(barrel.GetTransform().LocalRotation(), stopped);
  EXPECT_GT(Quaternion::Angle(stopped, Quaternion::Euler(-30, 0, 0)), 1.0f);
}

TEST_F(TweenAnimationTest, StartingAgainReplacesTheRunningAnimation) {
  Tween first = mover.StartAnimation();
  RunSeconds(0.2);
  Tween second = mover.StartReverseAnimation();
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(mover.CurrentTween(), second);
  RunSeconds(0.55);
  ExpectNear(moving.GetTransform().Position(), {0, 1, 0});
}

TEST_F(TweenAnimationTest, AnimationsRunFromAuthoredOperations) {
  ASSERT_TRUE(platform::TypeRegistry::Invoke(mover, "StartAnimation"));
  RunSeconds(0.55);
  ExpectNear(moving.GetTransform().Position(), {4, 1, -2});
  const platform::TypeInfo* info = platform::TypeRegistry::Find<RotationTweenAnimation>();
  ASSERT_NE(info, nullptr);
  std::vector<std::string> fields;
  for (const auto* field : info->AllFields()) fields.push_back(field->name);
  EXPECT_EQ(fields, (std::vector<std::string>{"_duration", "_startRotation", "_endRotation"}));
}

}  // namespace
}  // namespace Kordel::Script::Animation
