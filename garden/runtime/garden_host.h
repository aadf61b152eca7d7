#pragma once

#include "platform/engine/routine.h"
#include "platform/reactive/observable.h"

namespace Torvel::MiniGame::Garden {

// Where every garden routine runs (module start and release, promises, timers, locks), so all of
// them end when the garden scene's host object goes.
class IGardenHost {
 public:
  virtual ~IGardenHost() = default;
  // The frame's game-time delta, once per frame after every per-frame update.
  virtual platform::reactive::Observable<float> OnLateTick() const = 0;
  virtual platform::RoutineHandle StartRoutine(platform::Routine routine) = 0;
  virtual void StopRoutine(platform::RoutineHandle& handle) = 0;
  virtual void StopAllRoutines() = 0;
};

}  // namespace Torvel::MiniGame::Garden
