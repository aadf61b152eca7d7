/*
 * Each foot that is set gets its own copy of the particle template, and Play restarts those copies
 * instead of making new ones.
 */
#include "characters/player/jump_particle_manager.h"

#include "platform/content/instantiate.h"

namespace Kordel::Script::Core::GameMember {

void JumpParticleManager::Initialize() {
  _particles.clear();
  if (!_jumpParticleTemplate) return;
  for (const auto& foot : {_leftFootTrigger, _rightFootTrigger}) {
    if (!foot) continue;
    auto particle = platform::InstantiateAs<platform::render::ParticleSystem>(
        *_jumpParticleTemplate, {foot.Get(), std::nullopt, std::nullopt, false, {}});
    if (particle) _particles.emplace_back(particle);
  }
}

void JumpParticleManager::Play() {
  for (const auto& particle : _particles) {
    if (auto* system = particle.Get()) {
      system->Stop();
      // Dust left from the previous jump is removed, so the effect starts from nothing.
      system->Clear();
      system->Play();
    }
  }
}

}  // namespace Kordel::Script::Core::GameMember
