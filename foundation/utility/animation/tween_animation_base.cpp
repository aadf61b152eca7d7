#include "foundation/utility/animation/tween_animation_base.h"

namespace Kordel::Script::Animation::Base {

void TweenAnimationBase::KillAnimation() { _tween.Kill(); }

platform::tween::Tween& TweenAnimationBase::Keep(platform::tween::Tween tween) {
  _tween.Kill();
  _tween = std::move(tween);
  return _tween;
}

}  // namespace Kordel::Script::Animation::Base
