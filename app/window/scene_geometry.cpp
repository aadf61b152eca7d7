#include "app/window/scene_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ascendo::window {

using platform::Color;
using platform::Quaternion;
using platform::Vector3;
using platform::physics::BoxCollider;
using platform::physics::CapsuleCollider;
using platform::physics::Collider;
using platform::physics::MeshCollider;
using platform::physics::SphereCollider;

namespace {

constexpr float kPi = platform::Mathf::PI;

struct Emitter {
  SceneGeometry& out;
  Color colour;
  bool wire;

  SceneVertex Vertex(Vector3 p, float shade) const {
    return {p.x, p.y, p.z, colour.r * shade, colour.g * shade, colour.b * shade, colour.a};
  }
  float Shade(Vector3 normal) const {
    float d = std::max(0.0f, Vector3::Dot(normal, -SceneGeometryBuilder::LightDirection()));
    return 0.35f + 0.65f * d;
  }
  void Line(Vector3 a, Vector3 b) {
    out.lines.push_back(Vertex(a, 1));
    out.lines.push_back(Vertex(b, 1));
  }
  // A flat-shaded triangle; the normal is taken from outward, so winding does not matter.
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    if (wire) {
      Line(a, b);
      Line(b, c);
      Line(c, a);
      return;
    }
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    if (Vector3::Dot(n, outward) < 0) n = -n;
    float s = Shade(n);
    out.triangles.push_back(Vertex(a, s));
    out.triangles.push_back(Vertex(b, s));
    out.triangles.push_back(Vertex(c, s));
  }
  // A smooth-shaded triangle with a normal per corner.
  void Smooth(Vector3 a, Vector3 na, Vector3 b, Vector3 nb, Vector3 c, Vector3 nc) {
    if (wire) {
      Line(a, b);
      Line(b, c);
      Line(c, a);
      return;
    }
    out.triangles.push_back(Vertex(a, Shade(na)));
    out.triangles.push_back(Vertex(b, Shade(nb)));
    out.triangles.push_back(Vertex(c, Shade(nc)));
  }
};

void Grow(SceneGeometry& out, Vector3 min, Vector3 max) {
  if (!out.bounds) {
    out.bounds = platform::render::Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    return;
  }
  Vector3 lo = Vector3::Min(out.bounds->Min(), min), hi = Vector3::Max(out.bounds->Max(), max);
  out.bounds = platform::render::Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void AddBox(const BoxCollider& box, Emitter& e) {
  const auto& t = box.GetTransform();
  Vector3 half = box.Size() * 0.5f, c = box.Center();
  std::array<Vector3, 8> p;
  for (int i = 0; i < 8; ++i)
    p[static_cast<std::size_t>(i)] = t.TransformPoint(
        c + Vector3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
  Vector3 centre = t.TransformPoint(c);
  // Faces as corner index quads.
  static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : faces) {
    Vector3 a = p[f[0]], b = p[f[1]], cc = p[f[2]], d = p[f[3]];
    Vector3 outward = (a + b + cc + d) * 0.25f - centre;
    e.Triangle(a, b, cc, outward);
    e.Triangle(a, cc, d, outward);
  }
}

// A sphere band by band; `point(u, v)` gives the position and normal for u around, v from
// the bottom pole (0) to the top (1).
void AddSweep(Emitter& e, int around, int bands, const std::function<void(float, float, Vector3&, Vector3&)>& point) {
  for (int j = 0; j < bands; ++j) {
    for (int i = 0; i < around; ++i) {
      float u0 = static_cast<float>(i) / static_cast<float>(around), u1 = static_cast<float>(i + 1) / static_cast<float>(around);
      float v0 = static_cast<float>(j) / static_cast<float>(bands), v1 = static_cast<float>(j + 1) / static_cast<float>(bands);
      Vector3 p00, n00, p10, n10, p01, n01, p11, n11;
      point(u0, v0, p00, n00);
      point(u1, v0, p10, n10);
      point(u0, v1, p01, n01);
      point(u1, v1, p11, n11);
      e.Smooth(p00, n00, p10, n10, p11, n11);
      e.Smooth(p00, n00, p11, n11, p01, n01);
    }
  }
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

void AddSphere(const SphereCollider& sphere, Emitter& e) {
  const auto& t = sphere.GetTransform();
  Vector3 s = t.LossyScale();
  float r = sphere.Radius() * std::max(std::fabs(s.x), MaxAbs(s.y, s.z));
  Vector3 c = t.TransformPoint(sphere.Center());
  AddSweep(e, 16, 10, [&](float u, float v, Vector3& p, Vector3& n) {
    float theta = u * 2 * kPi, phi = v * kPi - kPi / 2;
    n = {std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
    p = c + n * r;
  });
}

void AddCapsule(const CapsuleCollider& capsule, Emitter& e, SceneGeometry& out) {
  const auto& t = capsule.GetTransform();
  Vector3 s = t.LossyScale();
  int axis = std::clamp(capsule.Direction(), 0, 2);
  float sa[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  float radial = std::max(sa[(axis + 1) % 3], sa[(axis + 2) % 3]);
  float r = capsule.Radius() * radial;
  float half = std::max(capsule.Height() * sa[axis] * 0.5f, r) - r;  // half the straight part
  Vector3 localAxis = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
  Quaternion orient = t.Rotation() * Quaternion::FromToRotation(Vector3::Up(), localAxis);
  Vector3 c = t.TransformPoint(capsule.Center());
  // v runs bottom cap (0..1/3), straight part (1/3..2/3), top cap (2/3..1).
  AddSweep(e, 16, 12, [&](float u, float v, Vector3& p, Vector3& n) {
    float theta = u * 2 * kPi;
    float phi, offset;
    if (v < 1.0f / 3) {
      phi = (v * 3 - 1) * kPi / 2;
      offset = -half;
    } else if (v > 2.0f / 3) {
      phi = (v * 3 - 2) * kPi / 2;
      offset = half;
    } else {
      phi = 0;
      offset = (v * 3 - 1.5f) * 2 * half;
    }
    Vector3 local{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
    n = orient * local;
    p = c + orient * (local * r + Vector3{0, offset, 0});
  });
  if (e.wire) return;
  // Facing marker: a short line from the front of the body, and the name above the head.
  Vector3 forward = t.Forward();
  Vector3 chest = c + orient * Vector3{0, half * 0.5f, 0};
  Emitter marker{out, Color{1, 1, 1, 1}, false};
  marker.Line(chest + forward * r, chest + forward * (r + std::max(0.5f, r * 1.5f)));
  Vector3 head = c + orient * Vector3{0, half + r, 0} + Vector3{0, 0.3f, 0};
  out.labels.push_back({head, capsule.GetGameObject().Name()});
}

void AddMesh(const MeshCollider& mesh, Emitter& e) {
  const auto& data = mesh.Mesh();
  if (!data) return;
  const auto& t = mesh.GetTransform();
  std::vector<Vector3> world;
  world.reserve(data->vertices.size());
  for (const auto& v : data->vertices) world.push_back(t.TransformPoint(v + mesh.Center()));
  Vector3 centre{};
  for (const auto& v : world) centre = centre + v;
  if (!world.empty()) centre = centre / static_cast<float>(world.size());
  const auto& tri = data->triangles;
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    auto at = [&](std::size_t k) -> const Vector3* {
      int index = tri[i + k];
      return index >= 0 && static_cast<std::size_t>(index) < world.size() ? &world[static_cast<std::size_t>(index)] : nullptr;
    };
    const Vector3 *a = at(0), *b = at(1), *c = at(2);
    if (!a || !b || !c) continue;
    // Open meshes (course floors) have no inside: light the face from the side facing up.
    Vector3 n = Vector3::Cross(*b - *a, *c - *a);
    Vector3 outward = ((*a + *b + *c) / 3.0f) - centre;
    if (outward.SqrMagnitude() < 1e-6f) outward = n.y >= 0 ? n : -n;
    e.Triangle(*a, *b, *c, outward);
  }
}

}  // namespace

void SceneGeometry::Clear() {
  triangles.clear();
  lines.clear();
  labels.clear();
  bounds.reset();
}

Vector3 SceneGeometryBuilder::LightDirection() { return Vector3{0.35f, -1.0f, 0.5f}.Normalized(); }

Color SceneGeometryBuilder::ColourFor(const std::string& name, bool isStatic) {
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  float hue = static_cast<float>(h % 360u) / 60.0f;
  float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  float keep = isStatic ? 0.35f : 0.75f;  // saturation
  float base = isStatic ? 0.55f : 0.2f;
  return {base + (1 - base) * r * keep + (1 - keep) * 0.3f, base + (1 - base) * g * keep + (1 - keep) * 0.3f,
          base + (1 - base) * b * keep + (1 - keep) * 0.3f, 1};
}

void SceneGeometryBuilder::Add(const Collider& collider, SceneGeometry& out) {
  const auto& object = collider.GetGameObject();
  bool isStatic = collider.AttachedRigidbody() == nullptr;
  Emitter e{out, ColourFor(object.Name(), isStatic), collider.IsTrigger()};
  if (collider.IsTrigger()) e.colour = Color{0.4f, 1.0f, 0.5f, 1};
  std::size_t triangles = out.triangles.size(), lines = out.lines.size();
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) AddBox(*box, e);
  else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) AddSphere(*sphere, e);
  else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) AddCapsule(*capsule, e, out);
  else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    MeshEntry& entry = meshes_[&collider];
    entry.seen = true;
    std::uint64_t pose = collider.GetTransform().PoseVersion();
    bool dynamic = !isStatic;
    if (!entry.built || entry.poseVersion != pose || entry.mesh != mesh->Mesh().get() ||
        !(entry.centre == mesh->Center()) || entry.trigger != collider.IsTrigger() || entry.dynamic != dynamic) {
      SceneGeometry own;
      Emitter fresh{own, e.colour, e.wire};
      AddMesh(*mesh, fresh);
      entry = {pose, mesh->Mesh().get(), mesh->Center(), collider.IsTrigger(), dynamic,
               std::move(own.triangles), std::move(own.lines), true, true};
    }
    out.triangles.insert(out.triangles.end(), entry.triangles.begin(), entry.triangles.end());
    out.lines.insert(out.lines.end(), entry.lines.begin(), entry.lines.end());
  }
  // Bounds of what was drawn (triggers included: they are part of the course).
  auto grow = [&](const std::vector<SceneVertex>& list, std::size_t from) {
    for (std::size_t i = from; i < list.size(); ++i) {
      Vector3 p{list[i].x, list[i].y, list[i].z};
      Grow(out, p, p);
    }
  };
  grow(out.triangles, triangles);
  grow(out.lines, lines);
}

void SceneGeometryBuilder::Build(platform::Engine& engine, SceneGeometry& out) {
  out.Clear();
  for (auto& [collider, entry] : meshes_) entry.seen = false;
  for (auto* collider : engine.FindObjectsOfType<Collider>())
    if (collider->IsActiveAndEnabled()) Add(*collider, out);
  // Forget meshes not drawn this time (their colliders may be gone).
  std::erase_if(meshes_, [](const auto& item) { return !item.second.seen; });
}

void AddNavMeshGeometry(platform::Engine& engine, SceneGeometry& out) {
  auto* world = engine.FindSubsystem<platform::navigation::NavigationWorld>();
  if (!world) return;
  for (const auto& v : world->DebugTriangles()) {
    platform::Vector3 p = v + platform::Vector3{0, 0.05f, 0};
    out.triangles.push_back({p.x, p.y, p.z, 0.1f, 0.85f, 0.75f, 1});
    if (out.bounds) out.bounds->Encapsulate(p);
    else out.bounds = platform::render::Bounds{p, {}};
  }
}

}  // namespace ascendo::window
