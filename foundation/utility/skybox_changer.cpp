#include "foundation/utility/skybox_changer.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Utility {

void SkyboxChanger::OnTriggerEnter(platform::physics::Collider& other) {
  OnTriggerEnterTagged(other.GetGameObject().Tag());
}

void SkyboxChanger::OnTriggerEnterTagged(std::string_view otherTag) {
  if (otherTag != PlayerTag) return;
  platform::Scene* scene = GetGameObject().GetScene();
  if (!scene) scene = &platform::Engine::Current().ActiveScene();
  platform::render::RenderSettings::Of(*scene).skybox = newSkybox.Shared();
}

}  // namespace Kordel::Script::Utility
