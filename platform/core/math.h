#pragma once

// Value types of the engine layer. Left-handed, y up, +z forward, +x right; degrees at the API;
// quaternions are (x, y, z, w); colours are RGBA floats 0..1.

#include <cmath>
#include <cstdint>
#include <string>

namespace platform {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Relative comparison, as engines use for floats that went through arithmetic.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Wrap-around modulo with a non-negative result for positive length.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Lerp along the shorter way round; the result is not wrapped (350 to 10 halfway is 360).
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Like MoveTowards, but along the shorter way round, landing exactly on the target.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}
// Critically damped spring towards the target that reaches it in about smoothTime seconds and
// never overshoots; velocity carries over between calls. Callers pass the frame's delta time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const;
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to);
  // Positive counter-clockwise, in (-180, 180].
  static float SignedAngle(Vector2 from, Vector2 to);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
  static Vector2 Min(Vector2 a, Vector2 b);
  static Vector2 Max(Vector2 a, Vector2 b);
};
constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
// Equal when the squared distance is below 1e-10, as engine vectors compare.
bool operator==(Vector2 a, Vector2 b);

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Zero below a magnitude of 1e-5.
  Vector3 Normalized() const;
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  // Unsigned angle in degrees.
  static float Angle(Vector3 from, Vector3 to);
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  // Per-axis spring of Mathf::SmoothDamp with the speed limit on the vector's length.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
};
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
bool operator==(Vector3 a, Vector3 b);

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};
constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  static constexpr Vector3Int Zero() { return {0, 0, 0}; }
  static constexpr Vector3Int One() { return {1, 1, 1}; }
  static constexpr Vector3Int Up() { return {0, 1, 0}; }
  static constexpr Vector3Int Down() { return {0, -1, 0}; }
  static constexpr Vector3Int Right() { return {1, 0, 0}; }
  static constexpr Vector3Int Left() { return {-1, 0, 0}; }
  static constexpr Vector3Int Forward() { return {0, 0, 1}; }
  static constexpr Vector3Int Back() { return {0, 0, -1}; }
  constexpr operator Vector3() const { return {float(x), float(y), float(z)}; }
  constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(float(SqrMagnitude())); }
  static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static float Distance(Vector3Int a, Vector3Int b);
  static Vector3Int FloorToInt(Vector3 v);
  static Vector3Int CeilToInt(Vector3 v);
  static Vector3Int RoundToInt(Vector3 v);
  constexpr bool operator==(const Vector3Int&) const = default;
};
constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3Int operator*(Vector3Int a, int s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3Int operator*(int s, Vector3Int a) { return {a.x * s, a.y * s, a.z * s}; }
// Truncates toward zero, as integer division does.
constexpr Vector3Int operator/(Vector3Int a, int s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr Vector3Int& operator+=(Vector3Int& a, Vector3Int b) { return a = a + b; }
constexpr Vector3Int& operator-=(Vector3Int& a, Vector3Int b) { return a = a - b; }
constexpr Vector3Int& operator*=(Vector3Int& a, int s) { return a = a * s; }

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // Degrees, applied Z, then X, then Y.
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
  // Degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  Quaternion Normalized() const;
};
Quaternion operator*(Quaternion a, Quaternion b);
Vector3 operator*(Quaternion q, Vector3 v);
// Equal when they describe (nearly) the same rotation.
bool operator==(Quaternion a, Quaternion b);

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static Color Lerp(Color a, Color b, float t);
  constexpr bool operator==(const Color&) const = default;
};

// 4x4 matrix acting on column vectors (M * v). Elements are mRC, row R and column C, stored
// column by column. Default constructed it is all zeros.
struct Matrix4x4 {
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
      : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
        m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

  static constexpr Matrix4x4 Zero() { return {}; }
  static constexpr Matrix4x4 Identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }
  // Scale, then rotate, then translate.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 position);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);

  // (row, col), each 0..3; [i] is column-major.
  float& operator()(int row, int col) { return (&m00)[col * 4 + row]; }
  float operator()(int row, int col) const { return (&m00)[col * 4 + row]; }
  float& operator[](int index) { return (&m00)[index]; }
  float operator[](int index) const { return (&m00)[index]; }
  Vector4 GetColumn(int col) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int col, Vector4 v);
  void SetRow(int row, Vector4 v);

  float Determinant() const;
  // All zeros when the matrix cannot be inverted.
  Matrix4x4 Inverse() const;
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
  Matrix4x4 Transpose() const;
  static Matrix4x4 Transpose(const Matrix4x4& m) { return m.Transpose(); }
  bool IsIdentity() const { return *this == Identity(); }

  // Full projective transform, divided by w.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform: the bottom row is taken as (0, 0, 0, 1).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Rotation and scale only.
  Vector3 MultiplyVector(Vector3 v) const;

  Vector3 GetPosition() const { return {m03, m13, m23}; }
  // Rotation of a TRS matrix, from its normalised axis columns.
  Quaternion Rotation() const;
  // Lengths of the axis columns.
  Vector3 LossyScale() const;

  constexpr bool operator==(const Matrix4x4&) const = default;
};
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);

// Axis-aligned 2D rectangle from (x, y) with width and height; y grows the way the caller's
// space does. Min edges are inside, max edges outside.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect Zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {XMin(), YMin()}; }
  constexpr Vector2 Max() const { return {XMax(), YMax()}; }
  constexpr Vector2 Position() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Setting one edge keeps the opposite edge where it is.
  void SetXMin(float v) { width += x - v; x = v; }
  void SetYMin(float v) { height += y - v; y = v; }
  void SetXMax(float v) { width = v - x; }
  void SetYMax(float v) { height = v - y; }
  void SetPosition(Vector2 p) { x = p.x; y = p.y; }
  void SetSize(Vector2 s) { width = s.x; height = s.y; }
  // Keeps the size.
  void SetCenter(Vector2 c) { x = c.x - width / 2; y = c.y - height / 2; }

  bool Contains(Vector2 point) const;
  bool Contains(Vector3 point) const { return Contains(Vector2{point.x, point.y}); }
  // Shared edges alone do not overlap.
  bool Overlaps(const Rect& other) const;

  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box. Faces count as inside.
struct Bounds {
  Vector3 center, extents;
  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  void SetSize(Vector3 size) { extents = size * 0.5f; }
  void SetMinMax(Vector3 min, Vector3 max);
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Grows the size by amount on every axis.
  void Expand(float amount);
  void Expand(Vector3 amount);
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // Zero inside.
  float SqrDistance(Vector3 point) const;
  // The point itself when inside.
  Vector3 ClosestPoint(Vector3 point) const;
};
// Centres and extents compare as vectors do.
bool operator==(const Bounds& a, const Bounds& b);

}  // namespace platform
