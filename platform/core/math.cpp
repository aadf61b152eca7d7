#include "platform/core/math.h"

#include <algorithm>


namespace platform {

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}
bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  float cross = from.x * to.y - from.y * to.x;
  return cross < 0 ? -Angle(from, to) : Angle(from, to);
}
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float dist = d.Magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;  // nothing moves, and no 0/0 velocity below
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Pade-style stand-in for exp(-x), good to a fraction of a percent for the steps games take.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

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
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  float s = Dot(axis, Cross(from, to));
  return s < 0 ? -angle : angle;
}
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqr = onNormal.SqrMagnitude();
  if (sqr < Mathf::Epsilon) return {};
  return onNormal * (Dot(v, onNormal) / sqr);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sqr = v.SqrMagnitude();
  if (sqr > maxLength * maxLength) return v.Normalized() * maxLength;
  return v;
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 originalTarget = target;
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  target = current - change;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Past the target means the step went through it: stop there.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

float Vector3Int::Distance(Vector3Int a, Vector3Int b) { return (a - b).Magnitude(); }
Vector3Int Vector3Int::FloorToInt(Vector3 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)}; }
Vector3Int Vector3Int::CeilToInt(Vector3 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)}; }
Vector3Int Vector3Int::RoundToInt(Vector3 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)}; }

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

bool operator==(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < Mathf::Epsilon) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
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
  auto wrap = [](float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r + 0.0f;  // no negative zero
  };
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
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.0f) {
    // Forward parallel to up: pick any right axis.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
  }
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n < Mathf::Epsilon) return Identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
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
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  Vector3 r = q * Vector3::Right() * s.x;
  Vector3 u = q * Vector3::Up() * s.y;
  Vector3 f = q * Vector3::Forward() * s.z;
  return {{r.x, r.y, r.z, 0}, {u.x, u.y, u.z, 0}, {f.x, f.y, f.z, 0}, {p.x, p.y, p.z, 1}};
}
Matrix4x4 Matrix4x4::Translate(Vector3 p) { return TRS(p, Quaternion::Identity(), Vector3::One()); }
Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
Matrix4x4 Matrix4x4::Scale(Vector3 s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }

Vector4 Matrix4x4::GetColumn(int col) const {
  return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
}
Vector4 Matrix4x4::GetRow(int row) const {
  return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}
void Matrix4x4::SetColumn(int col, Vector4 v) {
  (*this)(0, col) = v.x;
  (*this)(1, col) = v.y;
  (*this)(2, col) = v.z;
  (*this)(3, col) = v.w;
}
void Matrix4x4::SetRow(int row, Vector4 v) {
  (*this)(row, 0) = v.x;
  (*this)(row, 1) = v.y;
  (*this)(row, 2) = v.z;
  (*this)(row, 3) = v.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

namespace {
// Cofactor expansion through 2x2 sub-determinants, in double to keep near-singular cases honest.
struct Minors {
  double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
  explicit Minors(const Matrix4x4& m) {
    auto e = [&](int r, int c) { return static_cast<double>(m(r, c)); };
    s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
  }
  double Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
}  // namespace

float Matrix4x4::Determinant() const { return static_cast<float>(Minors(*this).Determinant()); }

Matrix4x4 Matrix4x4::Inverse() const {
  Minors k(*this);
  double det = k.Determinant();
  if (det == 0.0 || !std::isfinite(det)) return Zero();
  double inv = 1.0 / det;
  auto e = [&](int r, int c) { return static_cast<double>((*this)(r, c)); };
  double out[4][4];
  out[0][0] = (e(1, 1) * k.c5 - e(1, 2) * k.c4 + e(1, 3) * k.c3) * inv;
  out[0][1] = (-e(0, 1) * k.c5 + e(0, 2) * k.c4 - e(0, 3) * k.c3) * inv;
  out[0][2] = (e(3, 1) * k.s5 - e(3, 2) * k.s4 + e(3, 3) * k.s3) * inv;
  out[0][3] = (-e(2, 1) * k.s5 + e(2, 2) * k.s4 - e(2, 3) * k.s3) * inv;
  out[1][0] = (-e(1, 0) * k.c5 + e(1, 2) * k.c2 - e(1, 3) * k.c1) * inv;
  out[1][1] = (e(0, 0) * k.c5 - e(0, 2) * k.c2 + e(0, 3) * k.c1) * inv;
  out[1][2] = (-e(3, 0) * k.s5 + e(3, 2) * k.s2 - e(3, 3) * k.s1) * inv;
  out[1][3] = (e(2, 0) * k.s5 - e(2, 2) * k.s2 + e(2, 3) * k.s1) * inv;
  out[2][0] = (e(1, 0) * k.c4 - e(1, 1) * k.c2 + e(1, 3) * k.c0) * inv;
  out[2][1] = (-e(0, 0) * k.c4 + e(0, 1) * k.c2 - e(0, 3) * k.c0) * inv;
  out[2][2] = (e(3, 0) * k.s4 - e(3, 1) * k.s2 + e(3, 3) * k.s0) * inv;
  out[2][3] = (-e(2, 0) * k.s4 + e(2, 1) * k.s2 - e(2, 3) * k.s0) * inv;
  out[3][0] = (-e(1, 0) * k.c3 + e(1, 1) * k.c1 - e(1, 2) * k.c0) * inv;
  out[3][1] = (e(0, 0) * k.c3 - e(0, 1) * k.c1 + e(0, 2) * k.c0) * inv;
  out[3][2] = (-e(3, 0) * k.s3 + e(3, 1) * k.s1 - e(3, 2) * k.s0) * inv;
  out[3][3] = (e(2, 0) * k.s3 - e(2, 1) * k.s1 + e(2, 2) * k.s0) * inv;
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(row, col) = static_cast<float>(out[row][col]);
  }
  return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
  float w = v.w != 0.0f ? 1.0f / v.w : 1.0f;
  return {v.x * w, v.y * w, v.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Quaternion Matrix4x4::Rotation() const {
  Vector3 r = Vector3{m00, m10, m20}.Normalized();
  Vector3 u = Vector3{m01, m11, m21}.Normalized();
  Vector3 f = Vector3{m02, m12, m22}.Normalized();
  if (r.SqrMagnitude() == 0.0f || u.SqrMagnitude() == 0.0f || f.SqrMagnitude() == 0.0f) return Quaternion::Identity();
  return FromBasis(r, u, f);
}

Vector3 Matrix4x4::LossyScale() const {
  return {Vector3{m00, m10, m20}.Magnitude(), Vector3{m01, m11, m21}.Magnitude(), Vector3{m02, m12, m22}.Magnitude()};
}

// ---- Rect and Bounds ----

bool Rect::Contains(Vector2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }

bool Rect::Overlaps(const Rect& o) const {
  return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
}

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}
void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}
void Bounds::Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
  return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, Min()), Max()); }

float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace platform
