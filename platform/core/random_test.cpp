#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

// A generator state whose next output is `output`: rotation 0, and the xor-shifted bits
// solved from the top down.
Pcg32::State StateGiving(std::uint32_t output, Pcg32::State from) {
  std::uint64_t old = 0;
  for (int i = 58; i >= 27; --i) {
    std::uint64_t want = (output >> (i - 27)) & 1u;
    std::uint64_t above = i + 18 < 64 ? (old >> (i + 18)) & 1u : 0u;
    old |= (want ^ above) << i;
  }
  from.state = old;
  return from;
}

TEST(Pcg32, MatchesTheReferenceSequence) {
  Pcg32 g(42u, 54u);
  const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t e : expected) EXPECT_EQ(g.Next(), e);
}

TEST(RandomService, SameSeedGivesTheSameDrawsOfEveryKind) {
  auto draw = [](RandomService& r) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(r.Range(-5, 17)));
      out.push_back(r.Range(-2.5f, 4.0f));
      out.push_back(r.Value());
      Vector3 s = r.InsideUnitSphere();
      out.insert(out.end(), {s.x, s.y, s.z});
      Quaternion q = r.Rotation();
      out.insert(out.end(), {q.x, q.y, q.z, q.w});
    }
    return out;
  };
  RandomService a(1234), b(1234), c(1235);
  std::vector<float> first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  a.Seed(1234);
  EXPECT_EQ(draw(a), first);

  Pcg32::State saved = a.GetState();
  std::uint32_t next = a.NextUInt();
  a.SetState(saved);
  EXPECT_EQ(a.NextUInt(), next);
}

TEST(RandomService, IntegerRangeExcludesTheTopAndCoversTheRest) {
  struct Case {
    int min, max;
  };
  const std::vector<Case> cases = {{0, 3}, {-2, 2}, {5, 6}, {-10, -7}, {2147483640, 2147483647}};
  RandomService r(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
  }
  for (int i = 0; i < 1000; ++i) {
    int v = r.Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(4, -10), 4);
}

TEST(RandomService, FloatDrawsReachBothEnds) {
  RandomService r(1);
  struct Case {
    std::uint32_t raw;
    float value, range;  // Value() and Range(-3, 8)
  };
  const std::vector<Case> cases = {{0x00000000u, 0.0f, -3.0f}, {0xFFFFFFFFu, 1.0f, 8.0f}, {0x800000FFu, 0.5f, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    Pcg32::State s = StateGiving(c.raw, r.GetState());
    r.SetState(s);
    ASSERT_EQ(r.NextUInt(), c.raw);
    r.SetState(s);
    EXPECT_NEAR(r.Value(), c.value, 1e-7f);
    r.SetState(s);
    EXPECT_NEAR(r.Range(-3.0f, 8.0f), c.range, 1e-6f);
    r.SetState(s);
    EXPECT_NEAR(r.Range(8.0f, -3.0f), 5.0f - c.range, 1e-6f);  // reversed bounds mirror
  }
  r.SetState(StateGiving(0xFFFFFFFFu, r.GetState()));
  EXPECT_EQ(r.Range(0.1f, 0.7f), 0.7f);  // never past the top through rounding
}

TEST(RandomService, GeometricDrawsStayInTheirShapesAndSpreadOut) {
  RandomService r(99);
  constexpr int kDraws = 20000;
  double valueSum = 0;
  Vector3 sphereSum, surfaceSum;
  int innerHalf = 0, octants[8] = {};
  for (int i = 0; i < kDraws; ++i) {
    float v = r.Value();
    ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
    valueSum += v;
    Vector3 p = r.InsideUnitSphere();
    ASSERT_LE(p.SqrMagnitude(), 1.0f);
    sphereSum += p;
    if (p.Magnitude() < 0.5f) ++innerHalf;
    Vector3 s = r.OnUnitSphere();
    ASSERT_NEAR(s.Magnitude(), 1.0f, 1e-5f);
    surfaceSum += s;
    ++octants[(s.x > 0) | (s.y > 0) << 1 | (s.z > 0) << 2];
    ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
    Quaternion q = r.Rotation();
    ASSERT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
  }
  EXPECT_NEAR(valueSum / kDraws, 0.5, 0.01);
  EXPECT_LT((sphereSum / kDraws).Magnitude(), 0.02f);
  EXPECT_LT((surfaceSum / kDraws).Magnitude(), 0.03f);
  // A uniform ball has an eighth of its volume within half the radius.
  EXPECT_NEAR(innerHalf / double(kDraws), 0.125, 0.01);
  for (int count : octants) EXPECT_NEAR(count / double(kDraws), 0.125, 0.015);
}

TEST(SystemRandom, RangesAndArgumentChecks) {
  SystemRandom r(42);
  for (int i = 0; i < 5000; ++i) {
    int a = r.Next();
    ASSERT_TRUE(a >= 0 && a < INT32_MAX);
    int b = r.Next(10);
    ASSERT_TRUE(b >= 0 && b < 10);
    int c = r.Next(-3, 3);
    ASSERT_TRUE(c >= -3 && c < 3);
    double d = r.NextDouble();
    ASSERT_TRUE(d >= 0.0 && d < 1.0);
  }
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_THROW(r.Next(-1), std::invalid_argument);
  EXPECT_THROW(r.Next(3, 2), std::invalid_argument);
}

TEST(Random, FacadeAndDefaultSystemRandomDrawFromTheSharedService) {
  Random::InitState(2024);
  float v = Random::Value();
  int n = Random::Range(0, 100);
  SystemRandom child;
  int childFirst = child.Next(1000);

  RandomService same(2024);
  EXPECT_EQ(same.Value(), v);
  EXPECT_EQ(same.Range(0, 100), n);
  Random::InitState(2024);
  Random::Value();
  Random::Range(0, 100);
  EXPECT_EQ(SystemRandom().Next(1000), childFirst);
  EXPECT_EQ(&Random::Service(), &Random::Service());
  Random::InitState(RandomService::DefaultSeed);
}

}  // namespace
}  // namespace platform
