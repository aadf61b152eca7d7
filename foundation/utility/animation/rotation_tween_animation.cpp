#include "foundation/utility/animation/rotation_tween_animation.h"

#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Animation {

using platform::tween::Tween;

Tween RotationTweenAnimation::TurnTo(platform::Vector3 angles) {
  return platform::tween::LocalRotate(GetTransform(), angles, _duration);
}

Tween RotationTweenAnimation::StartAnimation() {
  GetTransform().SetRotation(platform::Quaternion::Euler(_startRotation));
  return Keep(TurnTo(_endRotation));
}

Tween RotationTweenAnimation::StartReverseAnimation() { return Keep(TurnTo(_startRotation)); }

Tween RotationTweenAnimation::StartWiggling() {
  Tween sequence = Tween::Sequence();
  sequence.Append(TurnTo(_endRotation)).Append(TurnTo(_startRotation));
  return Keep(sequence);
}

}  // namespace Kordel::Script::Animation
