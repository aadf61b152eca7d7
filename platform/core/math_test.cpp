#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

std::string Text(Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_LT((actual - expected).Magnitude(), tolerance) << Text(actual) << " vs " << Text(expected);
}

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i % 4 << "," << i / 4;
}

TEST(Quaternion, EulerAnglesRoundTripAndReadBackInRange) {
  const std::vector<Vector3> cases = {
      {0, 0, 0},      {30, 0, 0},     {0, 45, 0},       {0, 0, 60},     {10, 20, 30},  {-10, -20, -30},
      {80, 190, 350}, {89.5f, 10, 5}, {90, 0, 0},       {90, 45, 0},    {-90, 0, 0},   {270, 120, 0},
      {180, 0, 0},    {0, 180, 0},    {359.9f, 0.1f, 0}, {400, -400, 725},
  };
  for (Vector3 e : cases) {
    SCOPED_TRACE(Text(e));
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // Angles may come back as another triple for the same rotation (at the poles y and z merge).
    EXPECT_TRUE(Quaternion::Euler(back) == q) << "read back " << Text(back);
  }
  // Away from the poles the triple itself comes back.
  ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
  ExpectNear(Quaternion::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f);
  ExpectNear(Quaternion::Euler(90, 45, 0).EulerAngles(), {90, 45, 0}, 1e-2f);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler, in, out;
  };
  const std::vector<Case> cases = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{90, 90, 0}, Vector3::Right(), Vector3::Back()},  // Y applied last
      {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // Z applied first
      {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.euler));
    ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
  }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpOnItsSide) {
  struct Case {
    Vector3 forward, up;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 0}, {0, 1, 0}},
      {{3, -2, 5}, {0, 1, 0}}, {{0, 0, 1}, {1, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},  // forward along up
      {{0, -5, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.forward) + " up " + Text(c.up));
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
    Vector3 up = q * Vector3::Up();
    EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0f, 1e-4f);
    if (Vector3::Cross(c.forward, c.up).SqrMagnitude() > 1e-6f) {
      EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
  }
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
  EXPECT_TRUE(Quaternion::LookRotation({1, 0, 0}) == Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
  struct Case {
    Vector3 from, to;
  };
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {0, 0, 5}}, {{1, 0, 0}, {-1, 0, 0}},
      {{0, 1, 0}, {0, -3, 0}}, {{1, 2, 3}, {-4, 0.5f, 2}}, {{1, 1, 1}, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.from) + " -> " + Text(c.to));
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    ExpectNear(q * c.from.Normalized(), c.to.Normalized());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
  }
}

TEST(Quaternion, SlerpEndPointsMidpointAndInverse) {
  struct Case {
    Quaternion a, b;
  };
  const std::vector<Case> cases = {
      {Quaternion::Identity(), Quaternion::Euler(0, 90, 0)},
      {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-40, 170, 5)},
      {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 10.01f, 0)},  // nearly equal
      // Same rotation as Euler(0, 30, 0) written in the other hemisphere: the short way is 0 degrees.
      {Quaternion::Euler(0, 30, 0), Quaternion{-0.0f, -0.258819f, -0.0f, -0.965926f}},
  };
  for (const Case& c : cases) {
    Quaternion a = c.a, b = c.b;
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0) == a);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 1) == b);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2) == b);  // t is clamped
    Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(a, mid), Quaternion::Angle(a, b) / 2, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(mid, b), Quaternion::Angle(a, b) / 2, 0.05f);

    EXPECT_TRUE(a * Quaternion::Inverse(a) == Quaternion::Identity());
    Vector3 v{1, -2, 3};
    ExpectNear(Quaternion::Inverse(b) * (b * v), v);
  }
}

TEST(Vector, NormaliseGivesZeroBelowTheThreshold) {
  struct Case {
    Vector3 in, out;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},    {{1e-6f, 0, 0}, {0, 0, 0}},     {{5e-6f, 5e-6f, 5e-6f}, {0, 0, 0}},
      {{2e-5f, 0, 0}, {1, 0, 0}}, {{0, -3, 4}, {0, -0.6f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.in));
    ExpectNear(c.in.Normalized(), c.out, 1e-6f);
    Vector2 v2{c.in.y, c.in.z};
    Vector2 expected = v2.Magnitude() > 1e-5f ? v2 / v2.Magnitude() : Vector2{};
    EXPECT_TRUE(v2.Normalized() == expected);
  }
}

TEST(Vector, EqualityUsesASquaredDistanceOfOneInTenBillion) {
  struct Case {
    float offset;
    bool equal;
  };
  // 1e-5 apart is a squared distance of 1e-10, the limit.
  const std::vector<Case> cases = {{0, true}, {1e-6f, true}, {9e-6f, true}, {1.1e-5f, false}, {1e-4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    Vector3 a{100, -5, 0.25f};
    EXPECT_EQ(Vector3(0, 0, 0) == Vector3(c.offset, 0, 0), c.equal);
    EXPECT_EQ(Vector2(0, 0) == Vector2(0, c.offset), c.equal);
    EXPECT_EQ(a != a + Vector3(0, 0, c.offset), !c.equal);
  }
}

TEST(Mathf, ApproximatelyIsRelative) {
  struct Case {
    float a, b;
    bool equal;
  };
  const std::vector<Case> cases = {
      {1.0f, 1.0f + 1e-7f, true},   {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true},
      {1e6f, 1e6f + 2.0f, false},   {0.0f, 1e-40f, true},     {0.0f, 1e-30f, false},
      {-3.0f, -3.0f, true},         {0.1f + 0.2f, 0.3f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
  struct Case {
    float a, b, t, lerp;
  };
  const std::vector<Case> lerps = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45}, {0, 90, 2, 90}, {720, 10, 1, 730},
  };
  for (const Case& c : lerps) EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.lerp, 1e-4f) << c.a << "->" << c.b;

  struct Move {
    float current, target, maxDelta, result;
  };
  const std::vector<Move> moves = {
      {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 180, 90, 90}, {90, 100, 10, 100}, {0, 370, 5, 5},
  };
  for (const Move& m : moves) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(m.current, m.target, m.maxDelta), m.result, 1e-4f)
        << m.current << "->" << m.target;
  }
}

TEST(Mathf, SmoothDampFollowsTheCriticallyDampedCurveWithoutOvershoot) {
  // From rest at distance d, a critically damped spring is at d (1 + w t) e^(-w t), w = 2 / smoothTime.
  struct Case {
    float smoothTime, dt, duration;
  };
  const std::vector<Case> cases = {{0.3f, 1 / 60.0f, 0.5f}, {1.0f, 1 / 30.0f, 2.0f}, {0.1f, 0.005f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smoothTime);
    float x = 10.0f, velocity = 0.0f;
    Vector3 v{10, 0, 0}, velocity3;
    int steps = static_cast<int>(std::lround(c.duration / c.dt));
    for (int i = 0; i < steps; ++i) {
      x = Mathf::SmoothDamp(x, 0.0f, velocity, c.smoothTime, Mathf::Infinity, c.dt);
      v = Vector3::SmoothDamp(v, Vector3::Zero(), velocity3, c.smoothTime, Mathf::Infinity, c.dt);
      ASSERT_GE(x, 0.0f);
    }
    float w = 2.0f / c.smoothTime, t = steps * c.dt;
    float expected = 10.0f * (1 + w * t) * std::exp(-w * t);
    EXPECT_NEAR(x, expected, 0.05f);
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_LT(velocity, 0.0f);
  }

  // A step much longer than smoothTime lands on the target rather than past it.
  float velocity = 50.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, Mathf::Infinity, 1.0f), 1.0f);
  EXPECT_EQ(velocity, 0.0f);
  Vector3 velocity3{50, 0, 0};
  EXPECT_TRUE(Vector3::SmoothDamp(Vector3::Zero(), {1, 0, 0}, velocity3, 0.1f, Mathf::Infinity, 1.0f) ==
              Vector3(1, 0, 0));

  // The speed limit holds for a far target.
  velocity = 0.0f;
  float x = 0.0f;
  for (int i = 0; i < 60; ++i) {
    float before = x;
    x = Mathf::SmoothDamp(x, 1000.0f, velocity, 0.5f, 2.0f, 1 / 60.0f);
    ASSERT_LE(x - before, 2.0f / 60.0f + 1e-4f);
  }
  EXPECT_GT(x, 1.0f);

  // No time, no movement.
  velocity = 3.0f;
  EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(Vector2, AnglesSignedCounterClockwise) {
  struct Case {
    Vector2 from, to;
    float angle, signedAngle;
  };
  const std::vector<Case> cases = {
      {{1, 0}, {0, 1}, 90, 90},       {{1, 0}, {0, -1}, 90, -90}, {{1, 0}, {-1, 0}, 180, 180},
      {{0, 2}, {1, 1}, 45, -45},      {{1, 0}, {1, 0}, 0, 0},     {{0, 0}, {1, 0}, 0, 0},
      {{-1, -1}, {-1, 0}, 45, -45},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
  }
}

TEST(Vector3Int, ArithmeticAndRounding) {
  Vector3Int a{1, -2, 3}, b{4, 5, -6};
  EXPECT_EQ(a + b, (Vector3Int{5, 3, -3}));
  EXPECT_EQ(a - b, (Vector3Int{-3, -7, 9}));
  EXPECT_EQ(-a, (Vector3Int{-1, 2, -3}));
  EXPECT_EQ(a * 3, (Vector3Int{3, -6, 9}));
  EXPECT_EQ(2 * a, a + a);
  EXPECT_EQ(b / 4, (Vector3Int{1, 1, -1}));
  EXPECT_EQ(Vector3Int::Scale(a, b), (Vector3Int{4, -10, -18}));
  EXPECT_EQ(Vector3Int::Min(a, b), (Vector3Int{1, -2, -6}));
  EXPECT_EQ(Vector3Int::Max(a, b), (Vector3Int{4, 5, 3}));
  EXPECT_EQ(a.SqrMagnitude(), 14);
  EXPECT_FLOAT_EQ(Vector3Int::Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
  Vector3 f = a;
  EXPECT_TRUE(f == Vector3(1, -2, 3));
  EXPECT_EQ(Vector3Int::FloorToInt({1.5f, -1.5f, 2.0f}), (Vector3Int{1, -2, 2}));
  EXPECT_EQ(Vector3Int::CeilToInt({1.5f, -1.5f, 2.0f}), (Vector3Int{2, -1, 2}));
  EXPECT_EQ(Vector3Int::RoundToInt({1.5f, 2.5f, -0.6f}), (Vector3Int{2, 2, -1}));  // halves to even
  Vector3Int c = a;
  c += Vector3Int::Up();
  c *= 2;
  EXPECT_EQ(c, (Vector3Int{2, -2, 6}));
}

TEST(Matrix4x4, TrsMapsPointsAndVectors) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});  // forward turns right, doubled, then moved
  ExpectNear(m.MultiplyPoint({0, 0, 1}), {3, 2, 3});
  ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(m.GetPosition(), {1, 2, 3});
  ExpectNear(m.LossyScale(), {2, 2, 2});
  EXPECT_TRUE(m.Rotation() == Quaternion::Euler(0, 90, 0));
  EXPECT_FLOAT_EQ(m.Determinant(), 8.0f);
  EXPECT_EQ(m(0, 3), 1.0f);
  EXPECT_EQ(m.m13, 2.0f);
  EXPECT_EQ(m[14], 3.0f);  // column-major
  EXPECT_EQ(m.GetColumn(3).y, 2.0f);
  EXPECT_EQ(m.GetRow(1).w, 2.0f);

  // Composition applies the right-hand matrix first.
  Matrix4x4 t = Matrix4x4::Translate({0, 0, 5}), r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
  ExpectNear((t * r).MultiplyPoint({1, 0, 0}), {0, 0, 4});
  ExpectNear((r * t).MultiplyPoint({1, 0, 0}), {5, 0, -1});
  EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
  EXPECT_EQ(Matrix4x4::Identity() * m, m);

  // Projective points are divided by w.
  Matrix4x4 p = Matrix4x4::Identity();
  p.SetRow(3, {0, 0, 1, 0});  // w = z
  ExpectNear(p.MultiplyPoint({2, 4, 2}), {1, 2, 1});
  ExpectNear(p.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2});
  EXPECT_EQ(p.Transpose().GetColumn(3).z, 1.0f);
  EXPECT_EQ(Matrix4x4::Transpose(p).Transpose(), p);
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
  Matrix4x4 general;
  const float values[16] = {2, 1, 0, 0, 0, 3, 1, 0, 1, 0, 4, 1, 0, 2, 0, 1};
  for (int i = 0; i < 16; ++i) general[i] = values[i];
  Matrix4x4 projective = Matrix4x4::Identity();
  projective.SetRow(3, {0.1f, 0, 1, 2});
  const std::vector<Matrix4x4> cases = {
      Matrix4x4::Identity(),
      Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
      Matrix4x4::TRS({-5, 0.5f, 100}, Quaternion::Euler(80, -45, 170), {0.5f, 2, 3}),
      Matrix4x4::Scale({1e-3f, 1e3f, 1}),
      general,
      projective,
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Matrix4x4& m = cases[i];
    Matrix4x4 inv = m.Inverse();
    ExpectNear(m * inv, Matrix4x4::Identity(), 1e-4f);
    ExpectNear(inv * m, Matrix4x4::Identity(), 1e-4f);
    Vector3 p{0.3f, -7, 2};
    ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f);
    EXPECT_NEAR(m.Determinant() * inv.Determinant(), 1.0f, 1e-4f);
  }
  Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
  EXPECT_EQ(singular.Inverse(), Matrix4x4::Zero());
  EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Zero()), Matrix4x4::Zero());
}

TEST(Rect, EdgesContainmentAndOverlap) {
  Rect r(1, 2, 4, 3);
  EXPECT_EQ(r.XMax(), 5.0f);
  EXPECT_EQ(r.YMax(), 5.0f);
  EXPECT_TRUE(r.Center() == Vector2(3, 3.5f));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
  struct Point {
    Vector2 p;
    bool inside;
  };
  const std::vector<Point> points = {{{1, 2}, true},  {{4.999f, 4.999f}, true}, {{5, 3}, false},
                                     {{3, 5}, false}, {{0.999f, 3}, false},    {{3, 3}, true}};
  for (const Point& c : points) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(r.Contains(Vector3{2, 3, 100}));

  struct Other {
    Rect other;
    bool overlaps;
  };
  const std::vector<Other> others = {
      {{0, 0, 2, 3}, true}, {{5, 2, 1, 1}, false},   {{0, 0, 1, 2}, false},  // edge and corner contact only
      {{2, 3, 1, 1}, true}, {{-10, -10, 30, 30}, true}, {{1, 5, 4, 1}, false},
  };
  for (const Other& o : others) {
    EXPECT_EQ(r.Overlaps(o.other), o.overlaps) << o.other.x << "," << o.other.y;
    EXPECT_EQ(o.other.Overlaps(r), o.overlaps);
  }

  Rect s = r;
  s.SetXMin(0);
  s.SetYMax(10);
  EXPECT_EQ(s, Rect(0, 2, 5, 8));
  s.SetCenter({0, 0});
  EXPECT_EQ(s, Rect(-2.5f, -4, 5, 8));
}

TEST(Bounds, GrowsAndAnswersPointAndBoxQueries) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Min() == Vector3(-1, -1, -1));
  b.Encapsulate(Vector3{3, 0, 0});
  EXPECT_TRUE(b.Min() == Vector3(-1, -1, -1));
  EXPECT_TRUE(b.Max() == Vector3(3, 1, 1));
  EXPECT_TRUE(b.center == Vector3(1, 0, 0));
  b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
  EXPECT_TRUE(b.Min() == Vector3(-1, -5.5f, -1));
  EXPECT_TRUE(b.Size() == Vector3(4, 6.5f, 2));

  Bounds unit({0, 0, 0}, {2, 2, 2});
  struct Point {
    Vector3 p;
    bool inside;
    float sqrDistance;
    Vector3 closest;
  };
  const std::vector<Point> points = {
      {{0, 0, 0}, true, 0, {0, 0, 0}},        {{1, 1, 1}, true, 0, {1, 1, 1}},
      {{2, 0, 0}, false, 1, {1, 0, 0}},       {{3, 3, 0}, false, 8, {1, 1, 0}},
      {{0.5f, -4, 0.5f}, false, 9, {0.5f, -1, 0.5f}},
  };
  for (const Point& c : points) {
    SCOPED_TRACE(Text(c.p));
    EXPECT_EQ(unit.Contains(c.p), c.inside);
    EXPECT_FLOAT_EQ(unit.SqrDistance(c.p), c.sqrDistance);
    ExpectNear(unit.ClosestPoint(c.p), c.closest);
  }

  struct Other {
    Bounds other;
    bool intersects;
  };
  const std::vector<Other> others = {
      {Bounds({2, 0, 0}, {2, 2, 2}), true},  // faces touch
      {Bounds({2.01f, 0, 0}, {2, 2, 2}), false},
      {Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f}), true},
      {Bounds({0, 5, 0}, {20, 2, 20}), false},
  };
  for (const Other& o : others) {
    EXPECT_EQ(unit.Intersects(o.other), o.intersects);
    EXPECT_EQ(o.other.Intersects(unit), o.intersects);
  }

  Bounds grown = unit;
  grown.Expand(2);
  EXPECT_TRUE(grown.Size() == Vector3(4, 4, 4));
  EXPECT_TRUE(grown == Bounds({0, 0, 0}, {4, 4, 4}));
}

}  // namespace
}  // namespace platform
