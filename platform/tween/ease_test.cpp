#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::tween {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndHasAName) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto ease = static_cast<Ease>(i);
    std::string name(EaseName(ease));
    SCOPED_TRACE(name);
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-4f);
    EXPECT_EQ(EaseFromName(name), ease);
  }
  EXPECT_EQ(EaseFromName("Wobble"), std::nullopt);
}

TEST(EaseTest, KnownValuesBetweenTheEnds) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
  }
  // Back and elastic leave the range on the expected side.
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(AnimationCurveTest, HermiteSegmentsAndHeldEnds) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 4.0f);

  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);  // 3t^2 - 2t^3
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);

  AnimationCurve bump;  // keys added out of order are kept sorted
  bump.AddKey({1, 0, 0, 0});
  bump.AddKey({0, 0, 0, 0});
  bump.AddKey({0.5f, 1, 0, 0});
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(bump.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace platform::tween
