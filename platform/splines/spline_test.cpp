#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/splines/spline_container.h"

namespace platform::splines {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
  EXPECT_LT(Vector3::Distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                << b.x << ", " << b.y << ", " << b.z << ")";
}

// Four knots on a circle of radius r in the xz plane, tangents of the usual Bezier circle.
Spline Circle(float r) {
  const float k = r * 0.5522847f;
  std::vector<BezierKnot> knots = {
      {{r, 0, 0}, {0, 0, -k}, {0, 0, k}, Quaternion::Identity()},
      {{0, 0, r}, {k, 0, 0}, {-k, 0, 0}, Quaternion::Identity()},
      {{-r, 0, 0}, {0, 0, k}, {0, 0, -k}, Quaternion::Identity()},
      {{0, 0, -r}, {-k, 0, 0}, {k, 0, 0}, Quaternion::Identity()},
  };
  return Spline(std::move(knots), true);
}

TEST(SplineTest, AStraightLineMeasuresAndEvaluatesEvenly) {
  // Three knots on a line; the short tangent in at the middle knot bunches the first curve's
  // parameter, which a ratio by length must not show.
  const Vector3 a{0, 0, 0}, b{6, 0, 0}, c{10, 0, 0};
  Spline line({{a, {}, (b - a) / 3.0f, Quaternion::Identity()},
               {b, (a - b) / 3.0f * 0.5f, (c - b) / 3.0f, Quaternion::Identity()},
               {c, (b - c) / 3.0f, {}, Quaternion::Identity()}},
              false);
  EXPECT_NEAR(line.GetLength(), 10, 1e-3f);
  struct Case {
    float t;
    Vector3 position;
  };
  for (auto [t, expected] : {Case{0, a}, Case{0.3f, {3, 0, 0}}, Case{0.6f, b}, Case{0.8f, {8, 0, 0}}, Case{1, c},
                             Case{-1, a}, Case{2, c}}) {
    Vector3 p, tangent, up;
    line.Evaluate(t, p, tangent, up);
    ExpectNear(p, expected, 0.02f, "position");
    EXPECT_GT(tangent.Normalized().x, 0.999f) << t;
    ExpectNear(up, Vector3::Up(), 1e-3f, "up");
  }
  EXPECT_EQ(Spline().GetLength(), 0);
  EXPECT_EQ(Spline().EvaluatePosition(0.5f), Vector3{});
}

TEST(SplineTest, AClosedCircleMeasuresItsCircumference) {
  const float r = 5;
  Spline circle = Circle(r);
  EXPECT_NEAR(circle.GetLength(), 2 * Mathf::PI * r, 0.02f);
  for (float t : {0.0f, 0.125f, 0.25f, 0.6f, 0.99f}) {
    Vector3 p, tangent, up;
    circle.Evaluate(t, p, tangent, up);
    float angle = t * 2 * Mathf::PI;
    ExpectNear(p, {r * std::cos(angle), 0, r * std::sin(angle)}, 0.02f, "on the circle");
    EXPECT_NEAR(Vector3::Dot(tangent.Normalized(), p.Normalized()), 0, 1e-2f) << "tangent square to the radius";
    ExpectNear(up, Vector3::Up(), 1e-3f, "up");
  }
  ExpectNear(circle.EvaluatePosition(1.25f), circle.EvaluatePosition(0.25f), 1e-3f, "closed splines wrap");
  Spline open = Circle(r);
  open.SetClosed(false);
  EXPECT_NEAR(open.GetLength(), 1.5f * Mathf::PI * r, 0.02f);
}

TEST(SplineTest, TheContainerGivesLocalAndWorldValues) {
  Engine engine;
  auto& go = GameObject::Create("track");
  auto& container = go.AddComponent<SplineContainer>();
  container.SetSpline(Circle(2));
  go.GetTransform().SetPosition({10, 1, 0});
  go.GetTransform().SetEulerAngles({0, 90, 0});
  go.GetTransform().SetLocalScale({3, 3, 3});

  Vector3 p, tangent, up;
  container.Evaluate(0, p, tangent, up);
  ExpectNear(p, {2, 0, 0}, 1e-3f, "local");
  ExpectNear(container.EvaluatePosition(0), {10, 1, -6}, 1e-2f, "world: turned and scaled");
  EXPECT_NEAR(container.GetSpline().GetLength(), 4 * Mathf::PI, 0.02f);
  EXPECT_NEAR(container.CalculateLength(), 12 * Mathf::PI, 0.05f);
  ExpectNear(container.EvaluateUpVector(0.3f), Vector3::Up(), 1e-3f, "world up");
  EXPECT_GT(Vector3::Dot(container.EvaluateTangent(0).Normalized(), Vector3{1, 0, 0}), 0.99f);
}

}  // namespace
}  // namespace platform::splines
