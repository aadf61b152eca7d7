/*
 * Runs the death effect as a single routine that a new Play restarts; with or without a particle,
 * it ends by destroying its own object.
 */
#include "characters/enemy/enemy_death_animation.h"

namespace Kordel::Script::Core::Enemy {

void EnemyDeathAnimation::Play() {
  _routine.Stop();
  _routine = StartRoutine(DeathRoutine());
}

platform::Routine EnemyDeathAnimation::DeathRoutine() {
  co_await platform::WaitForSeconds{_destroyTime};
  if (auto* particle = _particle.Get()) {
    for (auto& model : _modelObjects)
      if (auto* go = model.Get()) go->SetActive(false);
    // The particle's object may start inactive, so it is switched on before playing.
    particle->GetGameObject().SetActive(true);
    particle->Stop();
    particle->Play();
    co_await platform::WaitForSeconds{_particleTime};
  }
  Dispose();
}

void EnemyDeathAnimation::Dispose() {
  StopAllRoutines();
  platform::Object::Destroy(GetGameObject());
}

}  // namespace Kordel::Script::Core::Enemy
