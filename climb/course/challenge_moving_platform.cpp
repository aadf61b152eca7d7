/*
 * Sends a platform to and fro without end: Start puts it at the start point, and a finished leg
 * schedules the next after a rest. The three transforms must be set, or nothing moves.
 */
#include "climb/course/challenge_moving_platform.h"

#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::Ascendo {

void ChallengeMovingPlatform::Start() {
  if (!_platform || !_startTransform || !_endTransform) return;
  _platform->SetPosition(_startTransform->Position());
  Leg();
}

void ChallengeMovingPlatform::Leg() {
  if (!_platform || !_startTransform || !_endTransform) return;
  const platform::Vector3 start = _startTransform->Position();
  // The direction comes from the position, not a flag: within 0.00001 units of the start (squared,
  // 1e-10) it heads for the end, from anywhere else back to the start.
  const bool atStart = (_platform->Position() - start).SqrMagnitude() < 1e-10f;
  const platform::Vector3 target = atStart ? _endTransform->Position() : start;
  _tween.Kill();
  _tween = platform::tween::Move(*_platform, target, _speed)
               .SetEase(platform::tween::Ease::Linear)
               .SetUpdate(platform::tween::UpdateMode::Physics)
               .SetLink(GetGameObject())
               .OnComplete([this] {
                 _tween = platform::tween::Tween::DelayedCall(_delay, [this] { Leg(); }).SetLink(GetGameObject());
               });
}

}  // namespace Kordel::Script::Core::Ascendo
