#pragma once

#include "foundation/utility/animation/tween_animation_base.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Animation {

// Moves the object between two scene points. Its tweens die with the object.
class MoveToPointTweenAnimation : public Base::TweenAnimationBase {
 public:
  // From the start point to the end point.
  platform::tween::Tween StartAnimation() override;
  // From where the object stands back to the start point.
  platform::tween::Tween StartReverseAnimation() override;
  platform::tween::Tween StartWiggling() override;

  void SetPoints(platform::Transform* startPoint, platform::Transform* endPoint);

  template <typename Registrar>
  static void RegisterFields(Registrar& registrar) {
    TweenAnimationBase::RegisterFields(registrar);
    registrar.Field("_startPoint", &MoveToPointTweenAnimation::_startPoint)
        .Field("_endPoint", &MoveToPointTweenAnimation::_endPoint);
  }

 private:
  platform::tween::Tween MoveTo(const platform::Ref<platform::Transform>& point);

  platform::Ref<platform::Transform> _startPoint;
  platform::Ref<platform::Transform> _endPoint;
};

}  // namespace Kordel::Script::Animation
