#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/window/render_scene.h"
#include "app/window/scene_geometry.h"
#include "platform/render/texture.h"

namespace ascendo::window {

// Draws the 3D world with a depth buffer through two small OpenGL 3.3 core programs: meshes
// lit by one directional light plus ambient, and pre-coloured triangles and lines (sky,
// effects, collider outlines, the grid). Needs a current GL context; functions are looked up
// through SDL.
class GlSceneRenderer {
 public:
  GlSceneRenderer() = default;
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  // False when the context lacks what is needed; drawing then does nothing.
  bool Init();
  // The sky as a gradient over the whole viewport, by the height of each screen row's view ray.
  void DrawSky(const SkyLook& sky, const ViewCamera& view);
  // Meshes (opaque, then see-through ones back to front), then the effects, blended.
  void DrawScene(const RenderScene& scene, const std::array<float, 16>& viewProjection);
  // Collider shapes; as outlines when `outlines` is set.
  void Draw(const SceneGeometry& geometry, const std::array<float, 16>& viewProjection, bool outlines = false);
  // A floor grid on y = 0 around the origin, for bearings.
  void DrawGrid(const std::array<float, 16>& viewProjection, float halfSize, float step);
  // Runs `draw` into an offscreen buffer of the texture's size, cleared to `clear`, and reads
  // the picture back into the texture's pixels. False when nothing could be drawn.
  bool DrawToTexture(platform::render::RenderTexture& texture, platform::Color clear, const std::function<void()>& draw);

 private:
  struct GpuMesh {
    std::weak_ptr<const void> owner;
    std::uint64_t version = 0;
    unsigned vao = 0, vbo = 0;
    int count = 0;
    bool seen = false;
  };
  // The pre-coloured program with its buffer bound.
  void UseFlat(const float* viewProjection);
  void UploadFlat(const std::vector<SceneVertex>& vertices);
  GpuMesh* MeshBuffers(const MeshDraw& draw);
  void DrawMesh(const MeshDraw& draw);
  void ForgetUnusedMeshes();
  void ReleaseTarget();

  bool ready_ = false;
  unsigned flatProgram_ = 0, flatVao_ = 0, flatVbo_ = 0;
  int flatViewProjection_ = -1;
  unsigned litProgram_ = 0;
  int litViewProjection_ = -1, litModel_ = -1, litNormal_ = -1, litColour_ = -1, litToLight_ = -1,
      litLightColour_ = -1, litAmbient_ = -1, litUnlit_ = -1;
  std::unordered_map<const void*, GpuMesh> meshes_;
  // The offscreen buffer of camera targets, remade when the size changes.
  struct Target {
    unsigned framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
  } target_;
};

}  // namespace ascendo::window
