#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/particle_system.h"

namespace Kordel::Script::Core::Abilities {

// The aura around a character while an effect runs.
class AbilityEffectVisual : public platform::Behaviour {
 public:
  static constexpr float kDestroyDelay = 2.0f;
  std::vector<platform::Ref<platform::render::ParticleSystem>> _particleSystems;

  // The particles stop emitting and die out; the aura goes 2 s of game time later.
  void Stop();
};

}  // namespace Kordel::Script::Core::Abilities
