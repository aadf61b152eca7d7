#include "foundation/utility/animation/move_to_point_tween_animation.h"

#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Animation {

using platform::tween::Tween;

void MoveToPointTweenAnimation::SetPoints(platform::Transform* startPoint, platform::Transform* endPoint) {
  _startPoint = platform::Ref<platform::Transform>(startPoint);
  _endPoint = platform::Ref<platform::Transform>(endPoint);
}

Tween MoveToPointTweenAnimation::MoveTo(const platform::Ref<platform::Transform>& point) {
  return platform::tween::Move(GetTransform(), point->Position(), _duration);
}

Tween MoveToPointTweenAnimation::StartAnimation() {
  GetTransform().SetPosition(_startPoint->Position());
  return Keep(MoveTo(_endPoint).SetLink(GetGameObject()));
}

Tween MoveToPointTweenAnimation::StartReverseAnimation() { return Keep(MoveTo(_startPoint).SetLink(GetGameObject())); }

Tween MoveToPointTweenAnimation::StartWiggling() {
  Tween sequence = Tween::Sequence();
  sequence.Append(MoveTo(_endPoint)).Append(MoveTo(_startPoint)).SetLink(GetGameObject());
  return Keep(sequence);
}

}  // namespace Kordel::Script::Animation
