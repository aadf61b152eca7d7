/*
 * Ends an aura in two steps: it halts new particles, then books the whole object for delayed
 * destruction.
 */
#include "characters/abilities/ability_effect_visual.h"

#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Abilities {

void AbilityEffectVisual::Stop() {
  // Null entries in the list are skipped.
  for (const auto& particle : _particleSystems)
    if (particle) particle->Stop(true, platform::render::ParticleSystemStopBehavior::StopEmitting);
  platform::Object::Destroy(GetGameObject(), kDestroyDelay);
}

}  // namespace Kordel::Script::Core::Abilities
