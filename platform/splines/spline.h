#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform::splines {

void RegisterSplineContentTypes();

// A knot of a cubic Bezier spline; its tangents are in the knot's own space (turned by its rotation).
struct BezierKnot {
  Vector3 position{};
  Vector3 tangentIn{};
  Vector3 tangentOut{};
  Quaternion rotation = Quaternion::Identity();
};

// Knots joined by cubic Bezier curves, the last back to the first when closed. A ratio t runs
// 0..1 over the length (not over the knots), so equal steps of t are equal distances.
class Spline {
 public:
  Spline() = default;
  Spline(std::vector<BezierKnot> knots, bool closed);

  const std::vector<BezierKnot>& Knots() const { return knots_; }
  void SetKnots(std::vector<BezierKnot> knots);
  bool Closed() const { return closed_; }
  void SetClosed(bool closed);
  int CurveCount() const;

  float GetLength() const;
  // Position, tangent (the curve's derivative, not normalised) and up vector at ratio t.
  void Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const;
  Vector3 EvaluatePosition(float t) const;
  Vector3 EvaluateTangent(float t) const;
  Vector3 EvaluateUpVector(float t) const;

  // Auto-smooth knots through the points (Catmull-Rom tangents).
  static Spline Through(const std::vector<Vector3>& points, bool closed);
  // The same curves with every point put through m.
  Spline Transformed(const Matrix4x4& m) const;

 private:
  friend void RegisterSplineContentTypes();
  struct Segment {
    Vector3 p0, p1, p2, p3;
  };
  Segment CurveAt(int index) const;
  // Curve index and its own parameter for ratio t.
  void Locate(float t, int& curve, float& u) const;
  void Measure() const;

  std::vector<BezierKnot> knots_;
  bool closed_ = false;
  mutable bool measured_ = false;
  mutable std::vector<float> lengths_;  // per curve: cumulative length at each sample
  mutable float total_ = 0;
};

}  // namespace platform::splines
