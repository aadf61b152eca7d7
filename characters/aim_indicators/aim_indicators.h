#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::Core::CharacterController::AimIndicators {

// A tweened hit mark on the crosshair. Playing restarts it from its rest pose.
class AimIndicatorBase : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> _indicator;

  void Play();
  void Stop();
  void Pause();
  void Resume();
  void AddTween(platform::tween::Tween tween) { _tweens.push_back(std::move(tween)); }
  const std::vector<platform::tween::Tween>& Tweens() const { return _tweens; }

  void OnDestroy() override;

 protected:
  virtual void OnPlay() {}
  virtual void OnStop() {}

 private:
  std::vector<platform::tween::Tween> _tweens;
};

// A hit: the mark grows, shakes and settles, then hides.
class AimPunchIndicator : public AimIndicatorBase {
 public:
  float _duration = 0.5f;
  float _scale = 1.5f;
  float _shakePos = 0.1f;
  float _shakeRot = 0.1f;

 protected:
  void OnPlay() override;
  void OnStop() override;
};

// A kill: the mark holds for a moment, then pulses like a hit while its images fade out.
class AimKillIndicator : public AimPunchIndicator {
 public:
  static constexpr float kHoldTime = 0.2f;
  std::vector<platform::Ref<platform::ui::Image>> _images;

 protected:
  void OnPlay() override;
  void OnStop() override;
};

}  // namespace Kordel::Script::Core::CharacterController::AimIndicators
