#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace platform {
class Scene;
}

namespace platform::render {

// A scene's lighting and sky, kept as an attachment of the scene. The sky is the skybox
// material's colour at the top, fading to its "_HorizonColor" (when set) at the horizon.
struct RenderSettings {
  std::shared_ptr<const Material> skybox;
  Color ambientLight{0.33f, 0.35f, 0.40f, 1.0f};

  // The scene's settings, made on first use.
  static RenderSettings& Of(Scene& scene);
};

}  // namespace platform::render
