#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"

namespace platform {

class Scene;

// A surface look by name; the desktop host maps names to what it can draw.
struct Material {
  std::string name;
  Color color = Color::White();
};

// A scene's lighting and sky, kept as an attachment of the scene.
struct RenderSettings {
  std::shared_ptr<const Material> skybox;

  // The scene's settings, made on first use.
  static RenderSettings& Of(Scene& scene);
};

}  // namespace platform
