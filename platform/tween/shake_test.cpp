#include "platform/tween/shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/core/random.h"

namespace platform::tween {
namespace {

class ShakeTest : public ::testing::Test {
 protected:
  // Local-position offsets from the start, one per frame, until the shake ends.
  std::vector<Vector3> Record(Tween shake, Vector3 start) {
    std::vector<Vector3> offsets;
    for (int i = 0; i < 600 && shake.IsActive(); ++i) {
      engine.Tick(1.0 / 60.0);
      offsets.push_back(t.LocalPosition() - start);
    }
    return offsets;
  }
  static float PeakIn(const std::vector<Vector3>& v, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::fmax(peak, v[i].Magnitude());
    return peak;
  }

  Engine engine;
  GameObject& go = GameObject::Create("shaken");
  Transform& t = go.GetTransform();
};

TEST_F(ShakeTest, PositionStaysWithinStrengthFadesAndEndsWhereItBegan) {
  const Vector3 start{3, 4, 5};
  t.SetLocalPosition(start);
  auto offsets = Record(ShakePosition(t, 1.0f, Vector3{2, 0, 1}), start);
  ASSERT_GE(offsets.size(), 60u);
  for (const Vector3& o : offsets) {
    EXPECT_LE(std::fabs(o.x), 2.0f + 1e-4f);
    EXPECT_EQ(o.y, 0);  // no strength on this axis
    EXPECT_LE(std::fabs(o.z), 1.0f + 1e-4f);
  }
  std::size_t n = offsets.size();
  float early = PeakIn(offsets, 0, n / 4), late = PeakIn(offsets, 3 * n / 4, n);
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(late, early);
  EXPECT_EQ(t.LocalPosition(), start);
}

TEST_F(ShakeTest, TheSameSeedShakesTheSameWay) {
  auto run = [&](std::uint32_t seed) {
    Random::InitState(seed);
    t.SetLocalPosition({0, 0, 0});
    ShakeSettings full;
    full.fullRandomness = true;
    auto a = Record(ShakePosition(t, 0.5f, 1.0f), {0, 0, 0});
    auto b = Record(ShakePosition(t, 0.5f, 1.0f, full), {0, 0, 0});
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

TEST_F(ShakeTest, SnappingGivesWholeOffsetsAndWithoutFadeTheShakeKeepsItsStrength) {
  t.SetLocalPosition({0, 0, 0});
  ShakeSettings snap;
  snap.snapping = true;
  snap.fadeOut = false;
  Tween shake = ShakePosition(t, 1.0f, 3.0f, snap);
  t.SetLocalPosition({0.25f, 0, 0});  // snapped too, but the end is the start itself
  std::vector<Vector3> offsets = Record(shake, {0, 0, 0});
  EXPECT_EQ(t.LocalPosition(), (Vector3{0.25f, 0, 0}));
  offsets.pop_back();
  for (const Vector3& o : offsets) {
    EXPECT_EQ(o.x, std::round(o.x));
    EXPECT_EQ(o.y, std::round(o.y));
    EXPECT_EQ(o.z, std::round(o.z));
  }
  std::size_t n = offsets.size();
  EXPECT_GE(PeakIn(offsets, 3 * n / 4, n - 6), 2.0f);
}

TEST_F(ShakeTest, RotationAndScaleShakesReturnToTheirStartAlsoWhenLooped) {
  t.SetLocalRotation(Quaternion::Euler(0, 45, 0));
  t.SetLocalScale({2, 2, 2});
  Tween turn = ShakeRotation(t, 0.5f, 30.0f).SetLoops(2);
  Tween grow = ShakeScale(t, 0.5f, 0.5f);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    engine.Tick(1.0 / 60.0);
    moved = moved || Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 45, 0)) > 1.0f;
  }
  EXPECT_TRUE(moved);
  engine.AdvanceSeconds(1.0);
  EXPECT_FALSE(turn.IsActive());
  EXPECT_FALSE(grow.IsActive());
  EXPECT_LT(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
  EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 2}));
}

}  // namespace
}  // namespace platform::tween
