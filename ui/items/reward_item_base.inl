#pragma once

#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::UI::View::Component::Item::Base {

template <class T>
void RewardItemBase<T>::CollectedAnimationStart() {
  _animationSequence.Kill();
  if (!_collectedMark) {
    OnAnimationComplete.Execute();
    return;
  }
  platform::Transform& mark = _collectedMark->GetTransform();
  _animationSequence = platform::tween::Tween::Sequence()
                           .Append(platform::tween::Scale(mark, 0.8f, _animationDuration))
                           .Append(platform::tween::Scale(mark, 1.5f, _animationDuration))
                           .Append(platform::tween::Scale(mark, 1.0f, _animationDuration))
                           .OnComplete([this] { OnAnimationComplete.Execute(); });
}

}  // namespace Kordel::Script::UI::View::Component::Item::Base
