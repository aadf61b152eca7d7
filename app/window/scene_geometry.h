#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"

namespace platform::physics {
class Collider;
}

namespace ascendo::window {

struct SceneVertex {
  float x, y, z;
  float r, g, b, a;
};

// What the window draws of the 3D world this frame, in world space, already lit.
struct SceneGeometry {
  std::vector<SceneVertex> triangles;  // solid shapes, three vertices each
  std::vector<SceneVertex> lines;      // triggers as wire frames, facing markers; two each
  struct Label {
    platform::Vector3 position;
    std::string text;
  };
  std::vector<Label> labels;  // names over characters
  std::optional<platform::render::Bounds> bounds;

  void Clear();
};

// Stand-ins from collider shapes: boxes, spheres, capsules and meshes as solid lit shapes with
// a colour of their own, triggers as wire frames. A capsule stands for a character: it gets a
// marker toward its facing and its object's name above it.
class SceneGeometryBuilder {
 public:
  void Build(platform::Engine& engine, SceneGeometry& out);
  void Add(const platform::physics::Collider& collider, SceneGeometry& out);

  // The light falls from above and a little from the front-left.
  static platform::Vector3 LightDirection();
  // A stable colour per object name; static objects are paler.
  static platform::Color ColourFor(const std::string& name, bool isStatic);

 private:
  // Course meshes are large and rarely move: their lit triangles are kept until the pose,
  // the mesh or the centre changes.
  struct MeshEntry {
    std::uint64_t poseVersion = 0;
    const void* mesh = nullptr;
    platform::Vector3 centre{};
    bool trigger = false;
    bool dynamic = false;
    std::vector<SceneVertex> triangles, lines;
    bool built = false;
    bool seen = false;
  };
  std::unordered_map<const platform::physics::Collider*, MeshEntry> meshes_;
};

// The navmesh in use as wire triangles a little above the ground (walkable polygons teal, links
// as thin upright triangles); nothing without a navmesh.
void AddNavMeshGeometry(platform::Engine& engine, SceneGeometry& out);

}  // namespace ascendo::window
