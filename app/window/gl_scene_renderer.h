#pragma once

#include <array>

#include "app/window/scene_geometry.h"

namespace ascendo::window {

// Draws scene geometry with a depth buffer through a small OpenGL 3.3 core program. Needs a
// current GL context; functions are looked up through SDL.
class GlSceneRenderer {
 public:
  GlSceneRenderer() = default;
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  // False when the context lacks what is needed; Draw then does nothing.
  bool Init();
  void Draw(const SceneGeometry& geometry, const std::array<float, 16>& viewProjection);
  // A floor grid on y = 0 around the origin, for bearings in an empty world.
  void DrawGrid(const std::array<float, 16>& viewProjection, float halfSize, float step);

 private:
  void Upload(const std::vector<SceneVertex>& vertices);
  bool ready_ = false;
  unsigned program_ = 0;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  int viewProjectionLocation_ = -1;
};

}  // namespace ascendo::window
