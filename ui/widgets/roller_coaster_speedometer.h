#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_property.h"

namespace Kordel::Script::UI::View::Component {

// A pointer that slides from the start mark to the end mark as a speed goes from its minimum
// to its maximum.
class RollerCoasterSpeedometer : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _pointer;
  platform::Ref<platform::Transform> _startPoint;
  platform::Ref<platform::Transform> _endPoint;
  float _minSpeed = 0;
  float _maxSpeed = 0;

  // Follows the speed from now on (its current value at once), until the next Init.
  void Init(const platform::reactive::IReadOnlyReactiveProperty<float>& speed, float minSpeed, float maxSpeed);
  void UpdatePointer(float currentSpeed);
  void OnDestroy() override { _subscription.Dispose(); }

 private:
  platform::reactive::Disposable _subscription;
};

}  // namespace Kordel::Script::UI::View::Component
