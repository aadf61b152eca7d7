#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/window/scene_geometry.h"
#include "app/window/view_camera.h"
#include "platform/core/math.h"
#include "platform/engine/engine.h"
#include "platform/render/render_types.h"

namespace platform::render {
class Mesh;
}

namespace ascendo::window {

// One mesh renderer to draw: the mesh, its world matrix and its material's look.
struct MeshDraw {
  std::shared_ptr<platform::render::Mesh> mesh;
  platform::Matrix4x4 model;
  platform::Color colour;
  bool unlit = false;
  float distance = 0;  // from the eye, to draw see-through meshes back to front
};

// The scene's directional light (or a default sun) and its ambient.
struct SceneLighting {
  platform::Vector3 direction;  // the way the light travels, unit length
  platform::Color colour;       // times the intensity
  platform::Color ambient;
};

// What fills the screen behind the scene: one colour, or a gradient from the horizon up.
struct SkyLook {
  platform::Color top;
  platform::Color horizon;
  bool solid = false;
};

// The 3D world as the scene's renderers describe it, for one view.
struct RenderScene {
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> transparent;  // sorted far to near
  // Particles, lines and trails as triangles facing the eye, already coloured; blended.
  std::vector<SceneVertex> effects;
  SceneLighting light;
  SkyLook sky;
  std::optional<platform::render::Bounds> bounds;  // of every renderer, when asked for

  void Clear();
};

class RenderSceneBuilder {
 public:
  // The main camera's sky, else the active scene's skybox, else a default blue.
  static SkyLook SkyOf(platform::Engine& engine);
  static SceneLighting LightingOf(platform::Engine& engine);
  // Bounds (for framing a scene without a camera) only when asked for: they cost a walk of
  // every renderer's corners.
  void Build(platform::Engine& engine, const ViewCamera& view, RenderScene& out, bool withBounds = false) const;
};

}  // namespace ascendo::window
