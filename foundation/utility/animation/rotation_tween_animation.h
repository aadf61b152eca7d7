#pragma once

#include "foundation/utility/animation/tween_animation_base.h"
#include "platform/core/math.h"

namespace Kordel::Script::Animation {

// Turns the object's local rotation between two sets of Euler angles (degrees). Its tweens are
// not linked: a caller that needs them to die with an object links them itself.
class RotationTweenAnimation : public Base::TweenAnimationBase {
 public:
  // Sets the world rotation to the start angles, then turns the local rotation to the end angles.
  platform::tween::Tween StartAnimation() override;
  platform::tween::Tween StartReverseAnimation() override;
  platform::tween::Tween StartWiggling() override;

  void SetRotations(platform::Vector3 startRotation, platform::Vector3 endRotation) {
    _startRotation = startRotation;
    _endRotation = endRotation;
  }

  template <typename Registrar>
  static void RegisterFields(Registrar& registrar) {
    TweenAnimationBase::RegisterFields(registrar);
    registrar.Field("_startRotation", &RotationTweenAnimation::_startRotation)
        .Field("_endRotation", &RotationTweenAnimation::_endRotation);
  }

 private:
  platform::tween::Tween TurnTo(platform::Vector3 angles);

  platform::Vector3 _startRotation{};
  platform::Vector3 _endRotation{};
};

}  // namespace Kordel::Script::Animation
