#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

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
  std::optional<platform::physics::Aabb> bounds;

  void Clear();
};

// Stand-ins from collider shapes: boxes, spheres, capsules and meshes as solid lit shapes with
// a colour of their own, triggers as wire frames. A capsule stands for a character: it gets a
// marker toward its facing and its object's name above it.
class SceneGeometryBuilder {
 public:
  void Build(platform::Engine& engine, SceneGeometry& out) const;
  void Add(const platform::physics::Collider& collider, SceneGeometry& out) const;

  // The light falls from above and a little from the front-left.
  static platform::Vector3 LightDirection();
  // A stable colour per object name; static objects are paler.
  static platform::Color ColourFor(const std::string& name, bool isStatic);
};

}  // namespace ascendo::window
