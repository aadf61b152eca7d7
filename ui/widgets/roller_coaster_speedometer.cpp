/*
 * Slides a pointer along the line between two marks in proportion to a speed, once for each value
 * the subscribed property delivers.
 */
#include "ui/widgets/roller_coaster_speedometer.h"

#include <cmath>

#include "platform/core/math.h"

namespace Kordel::Script::UI::View::Component {

void RollerCoasterSpeedometer::Init(const platform::reactive::IReadOnlyReactiveProperty<float>& speed, float minSpeed,
                                    float maxSpeed) {
  // The limits are stored before subscribing, because the current speed arrives during Subscribe
  // and UpdatePointer reads them.
  _minSpeed = minSpeed;
  _maxSpeed = maxSpeed;
  _subscription.Dispose();
  _subscription = speed.Subscribe([this](float value) { UpdatePointer(value); });
}

void RollerCoasterSpeedometer::UpdatePointer(float currentSpeed) {
  if (!_pointer || !_startPoint || !_endPoint) return;
  const float range = _maxSpeed - _minSpeed;
  // Equal limits would divide by zero, so the pointer then rests on the start mark. With limits 0
  // and 40, a speed of 10 gives 0.25.
  const float t = std::fabs(range) > platform::Mathf::Epsilon
                      ? platform::Mathf::Clamp01((currentSpeed - _minSpeed) / range)
                      : 0.0f;
  const platform::Vector3 start = _startPoint->Position();
  _pointer->SetPosition(start + (_endPoint->Position() - start) * t);
}

}  // namespace Kordel::Script::UI::View::Component
