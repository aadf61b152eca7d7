#pragma once

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::Ascendo {

// Moves a platform back and forth between two points, resting at each end; on the physics step
// so what stands on it moves with it.
class ChallengeMovingPlatform : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _platform;
  platform::Ref<platform::Transform> _startTransform;
  platform::Ref<platform::Transform> _endTransform;
  float _speed = 1;  // seconds per leg
  float _delay = 1;  // seconds of rest at each end

  void Start() override;
  void OnDestroy() override { Dispose(); }
  void Dispose() { _tween.Kill(); }

 private:
  void Leg();
  platform::tween::Tween _tween;
};

}  // namespace Kordel::Script::Core::Ascendo
