#pragma once

#include "platform/engine/component.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Animation::Base {

// A reusable transform animation with a forward run, a way back and a there-and-back wiggle.
class TweenAnimationBase : public platform::Behaviour {
 public:
  // Each start kills the animation still running, so two tweens never fight over the transform.
  virtual platform::tween::Tween StartAnimation() = 0;
  virtual platform::tween::Tween StartReverseAnimation() = 0;
  // A sequence: there, then back.
  virtual platform::tween::Tween StartWiggling() = 0;
  // Stops the last started animation where it stands, without completing it.
  void KillAnimation();

  float Duration() const { return _duration; }
  void SetDuration(float seconds) { _duration = seconds; }
  const platform::tween::Tween& CurrentTween() const { return _tween; }

  template <typename Registrar>
  static void RegisterFields(Registrar& registrar) {
    registrar.Field("_duration", &TweenAnimationBase::_duration);
  }

 protected:
  TweenAnimationBase() = default;
  // Kills the previous animation and keeps `tween` as the current one.
  platform::tween::Tween& Keep(platform::tween::Tween tween);

  float _duration = 0.5f;
  platform::tween::Tween _tween;
};

}  // namespace Kordel::Script::Animation::Base
