#include "platform/render/render_settings.h"

#include "platform/engine/scene.h"

namespace platform::render {

RenderSettings& RenderSettings::Of(Scene& scene) {
  if (auto* settings = scene.Attachment<RenderSettings>()) return *settings;
  auto made = std::make_shared<RenderSettings>();
  scene.SetAttachment(made);
  return *made;
}

}  // namespace platform::render
