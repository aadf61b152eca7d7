#pragma once

#include <vector>

#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"

namespace Kordel::Script::Core::GameMember {

// Dust at both feet on a double jump.
class JumpParticleManager : public platform::Behaviour {
 public:
  platform::AssetRef<platform::Template> _jumpParticleTemplate;
  platform::Ref<platform::Transform> _leftFootTrigger;
  platform::Ref<platform::Transform> _rightFootTrigger;
  std::vector<platform::Ref<platform::render::ParticleSystem>> _particles;

  // One particle system under each foot.
  void Initialize();
  void Play();
};

}  // namespace Kordel::Script::Core::GameMember
