/*
 * Gathers triangles from a scene's static objects, has them built into navmesh data and hands the
 * surface to NavigationWorld. CollectSources walks the hierarchy and appends colliders or render
 * meshes, in world space, to one source. Awake takes baked data if there is some and builds
 * otherwise; OnEnable then publishes the result. built_ keeps OnEnable from repeating Awake, and
 * published_ makes a later BuildNavMesh replace the mesh in use.
 */
#include "platform/navigation/nav_mesh_surface.h"

#include <array>

#include "platform/codec/base64.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform::navigation {
namespace {

void AddMesh(NavMeshBuildSource& out, const Transform& t, const std::vector<Vector3>& vertices,
             const std::vector<int>& triangles, Vector3 localScale = {1, 1, 1}, Vector3 localOffset = {}) {
  // Indices in `triangles` count from this mesh's first vertex, so they are shifted by what is
  // already in `out`: after 24 vertices, index 0 becomes 24.
  int base = static_cast<int>(out.vertices.size());
  // Scale comes before offset, so a collider's centre is not stretched by its size.
  for (const auto& v : vertices) out.vertices.push_back(t.TransformPoint(Vector3::Scale(v, localScale) + localOffset));
  // Leftover indices that make no whole triangle are dropped: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    int count = static_cast<int>(vertices.size());
    // A triangle with an index outside this mesh is skipped, as the shift could make it point into
    // another mesh's vertices.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    out.triangles.insert(out.triangles.end(), {base + a, base + b, base + c});
  }
}

void AddBox(NavMeshBuildSource& out, const Transform& t, Vector3 center, Vector3 size) {
  static const auto cube = render::Mesh::Primitive(render::PrimitiveType::Cube);
  AddMesh(out, t, cube->Vertices(), cube->Triangles(), size, center);
}

void AddCollider(NavMeshBuildSource& out, const physics::Collider& collider) {
  const Transform& t = collider.GetTransform();
  if (auto* box = dynamic_cast<const physics::BoxCollider*>(&collider)) {
    AddBox(out, t, box->Center(), box->Size());
  } else if (auto* sphere = dynamic_cast<const physics::SphereCollider*>(&collider)) {
    static const auto mesh = render::Mesh::Primitive(render::PrimitiveType::Sphere);
    float d = sphere->Radius() * 2;
    AddMesh(out, t, mesh->Vertices(), mesh->Triangles(), {d, d, d}, sphere->Center());
  } else if (auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&collider)) {
    // The unit capsule stands along y with height 2 and radius 0.5; other axes turn it.
    static const auto mesh = render::Mesh::Primitive(render::PrimitiveType::Capsule);
    // Factors against the unit capsule: radius 0.5 and height 4 give r = 1 and h = 2, so the top
    // at y = 1 goes to y = 2.
    float r = capsule->Radius() * 2, h = capsule->Height() * 0.5f;
    std::vector<Vector3> vertices;
    for (Vector3 v : mesh->Vertices()) {
      Vector3 s{v.x * r, v.y * h, v.z * r};
      // Both swaps are pure quarter turns (the minus sign avoids a mirror image), so triangles
      // keep their winding and floors still face up.
      if (capsule->Direction() == 0) s = {s.y, -s.x, s.z};
      if (capsule->Direction() == 2) s = {s.x, -s.z, s.y};
      vertices.push_back(s);
    }
    AddMesh(out, t, vertices, mesh->Triangles(), {1, 1, 1}, capsule->Center());
  } else if (auto* meshCollider = dynamic_cast<const physics::MeshCollider*>(&collider)) {
    if (meshCollider->Mesh()) AddMesh(out, t, meshCollider->Mesh()->vertices, meshCollider->Mesh()->triangles);
  }
}

}  // namespace

void NavMeshDataAsset::OnFieldsRead(std::vector<std::string>& errors) {
  data_ = {};
  if (encoded_.empty()) return;
  // On failure data_ stays empty, and a surface using this asset builds from its scene instead.
  if (!NavMeshData::Deserialize(codec::Base64Decode(encoded_), data_)) errors.push_back("navmesh data unreadable");
  encoded_.clear();
}

Json NavMeshDataAsset::ToJson(const NavMeshData& data, const std::string& guid) {
  Json json = Json::object();
  json["$type"] = "Platform.Navigation.NavMeshData";
  json["guid"] = guid;
  json["data"] = codec::Base64Encode(data.Serialize());
  return json;
}

NavMeshBuildSettings NavMeshSurface::Settings() const {
  NavMeshBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentClimb = agentClimb;
  s.agentSlope = agentSlope;
  s.voxelSize = voxelSize;
  s.tileSize = tileSize;
  return s;
}

std::vector<NavMeshBuildSource> NavMeshSurface::CollectSources(const Scene& scene, NavMeshCollectGeometry geometry,
                                                                LayerMask mask) {
  NavMeshBuildSource source;
  for (GameObject* root : scene.GetRootObjects()) {
    root->ForEachInHierarchy([&](GameObject& go) {
      // The return skips this object alone; its children are judged by their own flags and layer.
      if (!go.ActiveInHierarchy() || !go.IsStatic() || !mask.Contains(go.Layer())) return;
      if (geometry == NavMeshCollectGeometry::PhysicsColliders) {
        for (auto* collider : go.GetComponents<physics::Collider>())
          if (collider->Enabled() && !collider->IsTrigger()) AddCollider(source, *collider);
        return;
      }
      auto* renderer = go.GetComponent<render::MeshRenderer>();
      auto* filter = go.GetComponent<render::MeshFilter>();
      if (!renderer || !renderer->Enabled() || !filter) return;
      if (auto mesh = filter->SharedMesh()) AddMesh(source, go.GetTransform(), mesh->Vertices(), mesh->Triangles());
    });
  }
  std::vector<NavMeshBuildSource> out;
  // No triangles means an empty list rather than a source holding only vertices.
  if (!source.triangles.empty()) out.push_back(std::move(source));
  return out;
}

void NavMeshSurface::BuildNavMesh() {
  Scene* scene = GetGameObject().GetScene();
  data_ = scene ? BuildNavMeshData(CollectSources(*scene, useGeometry, layerMask), Settings()) : NavMeshData{};
  // Set even when the result is empty, so enabling the surface again does not repeat the build and
  // its warning.
  built_ = true;
  if (data_.Empty())
    Log::Warning("[NavMeshSurface] " + (scene ? scene->Name() : GetGameObject().Name()) +
                 ": no navigation geometry, so no navmesh; agents stay off the mesh");
  if (published_) Publish();
}

void NavMeshSurface::Awake() {
  if (navMeshData_ && !navMeshData_->Data().Empty()) {
    data_ = navMeshData_->Data();
    built_ = true;
    return;
  }
  BuildNavMesh();
}

void NavMeshSurface::Publish() {
  auto& world = NavigationWorld::Get();
  // Taking the surface out first lets a rebuild replace its mesh instead of adding a second one.
  world.RemoveSurface(*this);
  world.AddSurface(*this);
  published_ = true;
}

void NavMeshSurface::OnEnable() {
  if (!built_) Awake();
  Publish();
}

void NavMeshSurface::OnDisable() {
  // Find can answer null, in which case there is no world to leave.
  if (auto* world = NavigationWorld::Find()) world->RemoveSurface(*this);
  published_ = false;
}

}  // namespace platform::navigation
