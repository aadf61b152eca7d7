#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/render/particle_system.h"

namespace Kordel::Script::Core::Enemy {

// An enemy's death: a wait, then (with a particle system) the model hidden and the particle
// played for a while, then the effect's object destroyed.
class EnemyDeathAnimation : public platform::Behaviour {
 public:
  float _destroyTime = 0;
  float _particleTime = 0;
  platform::Ref<platform::render::ParticleSystem> _particle;
  std::vector<platform::Ref<platform::GameObject>> _modelObjects;

  void Play();
  // Stops the effect and destroys its object.
  void Dispose();
  bool IsPlaying() const { return _routine.IsRunning(); }

 private:
  platform::Routine DeathRoutine();
  platform::RoutineHandle _routine;
};

}  // namespace Kordel::Script::Core::Enemy
