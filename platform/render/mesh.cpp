#include "platform/render/mesh.h"

#include <array>
#include <cmath>

namespace platform::render {

namespace {

constexpr float kPi = Mathf::PI;

struct Builder {
  std::vector<Vector3> v, n;
  std::vector<int> t;
  int Add(Vector3 position, Vector3 normal) {
    v.push_back(position);
    n.push_back(normal);
    return static_cast<int>(v.size()) - 1;
  }
  void Quad(int a, int b, int c, int d) { t.insert(t.end(), {a, b, c, a, c, d}); }
  std::shared_ptr<Mesh> Make() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetTriangles(std::move(t));
    return mesh;
  }
};

std::shared_ptr<Mesh> Cube() {
  Builder b;
  // Each face: its normal and two axes spanning it.
  const std::array<std::array<Vector3, 3>, 6> faces = {{{Vector3::Right(), Vector3::Up(), Vector3::Forward()},
                                                        {Vector3::Left(), Vector3::Up(), Vector3::Back()},
                                                        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
                                                        {Vector3::Down(), Vector3::Back(), Vector3::Right()},
                                                        {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
                                                        {Vector3::Back(), Vector3::Up(), Vector3::Right()}}};
  for (const auto& [normal, u, w] : faces) {
    Vector3 c = normal * 0.5f;
    int i0 = b.Add(c - u * 0.5f - w * 0.5f, normal), i1 = b.Add(c + u * 0.5f - w * 0.5f, normal);
    int i2 = b.Add(c + u * 0.5f + w * 0.5f, normal), i3 = b.Add(c - u * 0.5f + w * 0.5f, normal);
    b.Quad(i0, i1, i2, i3);
  }
  return b.Make();
}

// Rings from the bottom pole to the top; `at(v)` gives the ring's radius factor, height and
// normal tilt for v in 0..1.
std::shared_ptr<Mesh> Revolved(int around, int rings, float radius, float (*height)(float v, float r),
                               Vector3 (*normal)(float v, float angle)) {
  Builder b;
  for (int j = 0; j <= rings; ++j) {
    float v = static_cast<float>(j) / static_cast<float>(rings);
    for (int i = 0; i <= around; ++i) {
      float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(around);
      Vector3 n = normal(v, angle);
      Vector3 radial{n.x, 0, n.z};
      float ring = radial.Magnitude();
      Vector3 dir = ring > 1e-6f ? radial / ring : Vector3::Zero();
      b.Add(dir * (radius * ring) + Vector3{0, height(v, radius), 0}, n);
    }
  }
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < around; ++i) {
      int a = j * (around + 1) + i, c = a + around + 1;
      b.Quad(a, a + 1, c + 1, c);
    }
  return b.Make();
}

Vector3 SphereNormal(float v, float angle) {
  float phi = v * kPi - kPi / 2;
  return {std::cos(phi) * std::cos(angle), std::sin(phi), std::cos(phi) * std::sin(angle)};
}

std::shared_ptr<Mesh> Sphere() {
  return Revolved(24, 16, 0.5f, [](float v, float r) { return std::sin(v * kPi - kPi / 2) * r; }, SphereNormal);
}

// v: bottom cap 0..0.4, straight side 0.4..0.6, top cap 0.6..1.
Vector3 CapsuleNormal(float v, float angle) {
  if (v < 0.4f) return SphereNormal(v / 0.8f, angle);
  if (v > 0.6f) return SphereNormal(0.5f + (v - 0.6f) / 0.8f, angle);
  return {std::cos(angle), 0, std::sin(angle)};
}

std::shared_ptr<Mesh> Capsule() {
  return Revolved(24, 20, 0.5f,
                  [](float v, float r) {
                    if (v < 0.4f) return -0.5f + std::sin(v / 0.8f * kPi - kPi / 2) * r;
                    if (v > 0.6f) return 0.5f + std::sin((0.5f + (v - 0.6f) / 0.8f) * kPi - kPi / 2) * r;
                    return -0.5f + (v - 0.4f) / 0.2f;
                  },
                  CapsuleNormal);
}

std::shared_ptr<Mesh> Cylinder() {
  Builder b;
  const int around = 24;
  for (int i = 0; i <= around; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / around;
    Vector3 n{std::cos(angle), 0, std::sin(angle)};
    b.Add(n * 0.5f + Vector3{0, -1, 0}, n);
    b.Add(n * 0.5f + Vector3{0, 1, 0}, n);
  }
  for (int i = 0; i < around; ++i) b.Quad(2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
  for (float y : {-1.0f, 1.0f}) {
    Vector3 n{0, y, 0};
    int centre = b.Add({0, y, 0}, n);
    for (int i = 0; i < around; ++i) {
      float a0 = 2 * kPi * static_cast<float>(i) / around, a1 = 2 * kPi * static_cast<float>(i + 1) / around;
      int p = b.Add({std::cos(a0) * 0.5f, y, std::sin(a0) * 0.5f}, n);
      int q = b.Add({std::cos(a1) * 0.5f, y, std::sin(a1) * 0.5f}, n);
      b.t.insert(b.t.end(), {centre, p, q});
    }
  }
  return b.Make();
}

std::shared_ptr<Mesh> Flat(float half, bool plane) {
  Builder b;
  Vector3 n = plane ? Vector3::Up() : Vector3::Back();
  Vector3 u = Vector3::Right(), w = plane ? Vector3::Forward() : Vector3::Up();
  int i0 = b.Add(-u * half - w * half, n), i1 = b.Add(u * half - w * half, n);
  int i2 = b.Add(u * half + w * half, n), i3 = b.Add(-u * half + w * half, n);
  b.Quad(i0, i1, i2, i3);
  return b.Make();
}

}  // namespace

void Mesh::Changed() {
  ++version_;
  boundsKnown_ = false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  Changed();
}

const std::vector<Vector3>& Mesh::Normals() const {
  if (normals_.size() != vertices_.size()) const_cast<Mesh*>(this)->RecalculateNormals();
  return normals_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3::Zero());
  auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices_.size(); };
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (!valid(a) || !valid(b) || !valid(c)) continue;
    auto at = [&](int k) { return vertices_[static_cast<std::size_t>(k)]; };
    Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));  // area-weighted
    for (int k : {a, b, c}) sums[static_cast<std::size_t>(k)] = sums[static_cast<std::size_t>(k)] + n;
  }
  for (auto& n : sums) n = n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::Up();
  normals_ = std::move(sums);
  ++version_;
}

const Bounds& Mesh::GetBounds() const {
  if (!boundsKnown_) {
    bounds_ = {};
    if (!vertices_.empty()) {
      Vector3 lo = vertices_.front(), hi = lo;
      for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
      }
      bounds_ = Bounds::FromMinMax(lo, hi);
    }
    boundsKnown_ = true;
  }
  return bounds_;
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static const std::array<std::shared_ptr<Mesh>, 6> built = [] {
    std::array<std::shared_ptr<Mesh>, 6> meshes{Sphere(), Capsule(), Cylinder(), Cube(), Flat(5, true), Flat(0.5f, false)};
    const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    for (std::size_t i = 0; i < meshes.size(); ++i) meshes[i]->SetIdentity("", "", names[i]);
    return meshes;
  }();
  int index = static_cast<int>(type);
  return index >= 0 && index < 6 ? built[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace platform::render
