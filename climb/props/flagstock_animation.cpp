/*
 * Moves a flag to its point, plays a particle burst on arrival, then makes it transparent and
 * hides it. The tween's completion starts the FadeOut routine, which ends in StopAnimation.
 */
#include "climb/props/flagstock_animation.h"

#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::Ascendo::Animation {

namespace tw = platform::tween;

void FlagstockAnimation::PlayAnimation() {
  if (!_flagstock || !_point) return;
  _flagstock->GetGameObject().SetActive(true);
  _moveTween.Kill();
  // A fade left over from an earlier raise would otherwise hide the flag during the new one.
  StopRoutine(_routine);
  _moveTween = tw::Move(*_flagstock, _point->Position(), _duration)
                   .SetEase(tw::Ease::InOutSine)
                   .OnComplete([this] {
                     if (_particleSystem) {
                       // Stopping first lets the burst start over if it is still playing.
                       _particleSystem->Stop();
                       _particleSystem->Play();
                     }
                     _routine = StartRoutine(FadeOut());
                   });
}

platform::Routine FlagstockAnimation::FadeOut() {
  // With _duration 0.5 the flag arrives at 0.5 s, turns transparent at 1 s and is hidden at 2 s.
  co_await platform::WaitForSeconds{_duration};
  SetTransparentMaterial();
  co_await platform::WaitForSeconds{2 * _duration};
  StopAnimation();
}

void FlagstockAnimation::SetTransparentMaterial() {
  if (!_transparentMaterial) return;
  for (const auto& renderer : _flagstockRenderers)
    if (renderer) renderer->SetSharedMaterial(_transparentMaterial.Shared());
}

void FlagstockAnimation::SetRotation(platform::Quaternion rotation) {
  if (_flagstock) _flagstock->SetLocalRotation(rotation);
}

void FlagstockAnimation::StopAnimation() {
  _moveTween.Kill();
  if (_flagstock) _flagstock->GetGameObject().SetActive(false);
}

}  // namespace Kordel::Script::Core::Ascendo::Animation
