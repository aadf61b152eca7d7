/*
 * Evaluates a chain of cubic Bezier curves by distance travelled rather than by raw curve
 * parameter. Measure fills a table of running lengths on first need, Locate turns a fraction of
 * the total length into a curve and its local parameter, and Evaluate derives position, tangent
 * and up from those. Changing the knots or the closed flag must clear measured_, or the old table
 * would be used with the new shape.
 */
#include "platform/splines/spline.h"

#include <algorithm>
#include <cmath>

namespace platform::splines {
namespace {

constexpr int kSamples = 48;  // per curve, for the length table

Vector3 Bezier(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float u) {
  float v = 1 - u;
  return a * (v * v * v) + b * (3 * v * v * u) + c * (3 * v * u * u) + d * (u * u * u);
}

Vector3 BezierDerivative(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float u) {
  float v = 1 - u;
  return (b - a) * (3 * v * v) + (c - b) * (6 * v * u) + (d - c) * (3 * u * u);
}

}  // namespace

Spline::Spline(std::vector<BezierKnot> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {}

void Spline::SetKnots(std::vector<BezierKnot> knots) {
  knots_ = std::move(knots);
  measured_ = false;
}

void Spline::SetClosed(bool closed) {
  closed_ = closed;
  measured_ = false;
}

// Four knots give three curves when open and four when closed, the extra one joining the last knot
// to the first.
int Spline::CurveCount() const {
  int n = static_cast<int>(knots_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

// Tangents are stored relative to their knot's rotation, so they are rotated before being added to
// its position. The modulo matters only for the closing curve, whose end is knot 0.
Spline::Segment Spline::CurveAt(int index) const {
  const auto& a = knots_[static_cast<std::size_t>(index)];
  const auto& b = knots_[static_cast<std::size_t>((index + 1) % static_cast<int>(knots_.size()))];
  return {a.position, a.position + a.rotation * a.tangentOut, b.position + b.rotation * b.tangentIn, b.position};
}

// Each curve owns a row of kSamples + 1 running totals along the whole spline, so a row starts at
// the value where the previous one ended. Lengths are sums of straight chords between samples,
// hence slightly short on bends.
void Spline::Measure() const {
  if (measured_) return;
  int curves = CurveCount();
  lengths_.assign(static_cast<std::size_t>(curves) * (kSamples + 1), 0.0f);
  total_ = 0;
  for (int c = 0; c < curves; ++c) {
    Segment s = CurveAt(c);
    Vector3 last = s.p0;
    float* row = &lengths_[static_cast<std::size_t>(c) * (kSamples + 1)];
    row[0] = total_;
    for (int i = 1; i <= kSamples; ++i) {
      Vector3 p = Bezier(s.p0, s.p1, s.p2, s.p3, static_cast<float>(i) / kSamples);
      total_ += Vector3::Distance(last, p);
      row[i] = total_;
      last = p;
    }
  }
  measured_ = true;
}

float Spline::GetLength() const {
  Measure();
  return total_;
}

// Needs at least one curve, which Evaluate ensures by returning early. A closed spline wraps, so
// -0.25 becomes 0.75 and 1 becomes 0; an open one clamps to its ends.
void Spline::Locate(float t, int& curve, float& u) const {
  Measure();
  int curves = CurveCount();
  if (closed_) {
    t -= std::floor(t);
  } else {
    t = std::clamp(t, 0.0f, 1.0f);
  }
  float d = t * total_;
  // The first sample row whose end reaches d, then the sample within it.
  auto row = [&](int c) { return &lengths_[static_cast<std::size_t>(c) * (kSamples + 1)]; };
  curve = 0;
  while (curve < curves - 1 && row(curve)[kSamples] < d) ++curve;
  const float* r = row(curve);
  int i = static_cast<int>(std::lower_bound(r, r + kSamples + 1, d) - r);
  // A distance of 0 finds entry 0, which has no predecessor, and rounding can put d past the last
  // entry; the clamp keeps both r[i - 1] and r[i] inside the row.
  i = std::clamp(i, 1, kSamples);
  float span = r[i] - r[i - 1];
  float f = span > 0 ? (d - r[i - 1]) / span : 0.0f;
  // With i = 10, r[9] = 2, r[10] = 4 and d = 3, f is 0.5 and u is 9.5 / 48.
  u = (static_cast<float>(i - 1) + std::clamp(f, 0.0f, 1.0f)) / kSamples;
}

void Spline::Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const {
  if (knots_.empty()) {
    position = tangent = {};
    up = Vector3::Up();
    return;
  }
  if (CurveCount() == 0) {
    position = knots_[0].position;
    tangent = knots_[0].rotation * knots_[0].tangentOut;
    up = knots_[0].rotation * Vector3::Up();
    return;
  }
  int c = 0;
  float u = 0;
  Locate(t, c, u);
  Segment s = CurveAt(c);
  position = Bezier(s.p0, s.p1, s.p2, s.p3, u);
  // This is the derivative by u, so its length varies along the curve and callers wanting a
  // direction must normalize it.
  tangent = BezierDerivative(s.p0, s.p1, s.p2, s.p3, u);
  // Zero tangents at a knot (straight pieces) leave the derivative empty there: take the chord.
  if (tangent.SqrMagnitude() < 1e-12f) tangent = s.p3 - s.p0;
  const auto& a = knots_[static_cast<std::size_t>(c)];
  const auto& b = knots_[static_cast<std::size_t>((c + 1) % static_cast<int>(knots_.size()))];
  Vector3 knotUp = Quaternion::Slerp(a.rotation, b.rotation, u) * Vector3::Up();
  // Up is kept square to the curve.
  Vector3 dir = tangent.Normalized();
  // Removes the part of the up vector that lies along the curve. If the two are parallel nothing
  // usable remains, and the knots' own up is kept instead of normalizing a near-zero vector.
  Vector3 square = knotUp - dir * Vector3::Dot(knotUp, dir);
  up = square.SqrMagnitude() > 1e-10f ? square.Normalized() : knotUp;
}

Vector3 Spline::EvaluatePosition(float t) const {
  Vector3 p, tan, up;
  Evaluate(t, p, tan, up);
  return p;
}
Vector3 Spline::EvaluateTangent(float t) const {
  Vector3 p, tan, up;
  Evaluate(t, p, tan, up);
  return tan;
}
Vector3 Spline::EvaluateUpVector(float t) const {
  Vector3 p, tan, up;
  Evaluate(t, p, tan, up);
  return up;
}

Spline Spline::Through(const std::vector<Vector3>& points, bool closed) {
  std::vector<BezierKnot> knots;
  int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    // Neighbours past the ends wrap when closed, so index -1 of 4 points is 3; when open they
    // repeat the end point.
    auto at = [&](int k) {
      if (closed) return points[static_cast<std::size_t>(((k % n) + n) % n)];
      return points[static_cast<std::size_t>(std::clamp(k, 0, n - 1))];
    };
    // Catmull-Rom tangents in Bezier form: half the span between the neighbours, divided by three.
    // For open points at 0, 3 and 9 the middle tangent is 1.5 and the first is 0.5.
    Vector3 tangent = (at(i + 1) - at(i - 1)) * (1.0f / 6.0f);
    knots.push_back({points[static_cast<std::size_t>(i)], tangent * -1.0f, tangent, Quaternion::Identity()});
  }
  return Spline(std::move(knots), closed);
}

// Knot rotations are folded into the tangents before the matrix is applied, so the new knots carry
// identity and the rotation is not applied twice. Up vectors of the result therefore start from
// Vector3::Up().
Spline Spline::Transformed(const Matrix4x4& m) const {
  std::vector<BezierKnot> knots;
  for (const auto& k : knots_)
    knots.push_back({m.MultiplyPoint3x4(k.position), m.MultiplyVector(k.rotation * k.tangentIn),
                     m.MultiplyVector(k.rotation * k.tangentOut), Quaternion::Identity()});
  return Spline(std::move(knots), closed_);
}

}  // namespace platform::splines
