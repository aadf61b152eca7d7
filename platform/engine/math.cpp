/*
 * Implements vector, quaternion and colour arithmetic for the engine's transforms. Inputs too
 * short to have a direction give a zero vector or the identity rotation instead of a division by
 * zero. Angles are in degrees at the interface and radians inside. The rotation builders feed each
 * other: Euler multiplies axis rotations, and LookRotation builds a basis that is then turned into
 * a quaternion.
 */
#include "platform/engine/math.h"

#include <algorithm>

namespace platform {

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  // Below this length the direction is mostly rounding noise, so the result is zero and callers
  // can test for that.
  return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}
// Approximate: points closer than 1e-5 compare equal. Such equality is not transitive, so it does
// not suit ordering or hashing.
bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
}
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  // Returning the target itself prevents overshoot and makes arrival exact. The zero test still
  // matters for a negative maxDelta, where the division below would otherwise be by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, for which acos would return NaN.
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  // The axis only decides the sign. From x to y the cross product is +z, so the angle is 90 about
  // +z and -90 about -z.
  float s = Dot(axis, Cross(from, to));
  return s < 0 ? -angle : angle;
}
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqr = onNormal.SqrMagnitude();
  // A zero normal projects to nothing, which makes ProjectOnPlane return its vector unchanged.
  if (sqr < Mathf::Epsilon) return {};
  return onNormal * (Dot(v, onNormal) / sqr);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  // Compares squares so that vectors within the limit need no square root.
  float sqr = v.SqrMagnitude();
  if (sqr > maxLength * maxLength) return v.Normalized() * maxLength;
  return v;
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// Takes the absolute value because q and -q are the same rotation. The threshold assumes unit
// quaternions.
bool operator==(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < Mathf::Epsilon) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  // A unit quaternion holds the sine and cosine of half the angle.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) * AngleAxis(d.z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  // Brings an angle into the range from 0 up to 360, for instance -90 to 270. Values within 1e-4
  // of 360 become 0, so rounding does not turn no rotation into a full turn.
  auto wrap = [](float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r + 0.0f;  // no negative zero
  };
  // Sine of the x angle. Near 1 or -1 the y and z turns share one axis and can no longer be told
  // apart.
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ez = 0.0f;
    // At the poles only y + z is defined; put it all in y.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  return {wrap(ex), wrap(ey), wrap(ez)};
}

namespace {
// Expects three perpendicular unit vectors. Each branch computes the largest quaternion component
// first, which keeps the divisor s well away from zero. For a half turn about x the diagonal is
// (1, -1, -1) and the trace -1, so the second branch gives s = 4 and x = 1.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // Columns are the rotated x, y and z axes.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  // With y up and z forward this gives +x, and the result is zero when the two are parallel.
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.0f) {
    // Forward parallel to up: pick any right axis.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
  }
  // Recomputed from the other two axes, since the given up vector need not be perpendicular to
  // forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions leave the axis open, so any perpendicular one serves. If a lies along x
    // this product vanishes, and the y axis is used instead.
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the cosine yields the half-angle quaternion once normalised. From x to y this is
  // (0, 0, 1, 1) before scaling, a turn of 90 degrees about z.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n < Mathf::Epsilon) return Identity();
  // Dividing by the squared length makes this the true inverse for quaternions that are not of
  // unit length too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the path take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations the sine below approaches zero, so a normalised linear blend
  // replaces it.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // The dot product gives the cosine of half the angle, hence the doubling. Nearly equal rotations
  // report exactly 0, which RotateTowards tests for.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Turns the limit into a fraction of the way: 30 degrees out of 90 gives t = 1/3. The cap at 1
  // stops at the target.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Color Color::Lerp(Color a, Color b, float t) {
  // Clamping keeps the blend, alpha included, between the two colours.
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace platform
