#include "platform/render/light.h"

#include "platform/render/render_system.h"

namespace platform::render {

void Light::OnEnable() { RenderSystem::Current().Lights().Add(this); }

void Light::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->Lights().Remove(this);
}

}  // namespace platform::render
