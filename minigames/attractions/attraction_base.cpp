/*
 * Finds the nearest seat and moves the parts of a ride, one physics step at a time when the ride
 * calls ManualFixedUpdate. The swinging part works on signed angles and stops swinging while its
 * return routine runs. The stabilizer and the carousel's collider swap keep no progress of their
 * own.
 */
#include "minigames/attractions/attraction_base.h"

#include <cmath>
#include <limits>

#include "platform/engine/time.h"

namespace Kordel::Script::Core::MiniGames::Attractions::Base {

using platform::Vector3;

AttractionPlace* AttractionBase::GetClosestPlace(Vector3 position) {
  AttractionPlace* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto& place : _places) {
    if (!place.Point) continue;
    const float distance = Vector3::Distance(position, place.Point->Position());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &place;
    }
  }
  return best;
}

void AttractionPartRotate::Start() {
  _isReturningToDefault = false;
  // The first swing goes to the minimum; _rotatingToMax names the end to be chosen after that.
  _targetAngle = _minAngle;
}

void AttractionPartRotate::ManualFixedUpdate() {
  if (_isReturningToDefault) return;
  auto& transform = GetTransform();
  const Vector3 euler = transform.LocalEulerAngles();
  // Read as signed, 350 becomes -10, so a target of -20 is 10 degrees away and not 370.
  const float angle = SignedAngle(euler.z);
  const float step = _speed * platform::Time::FixedDeltaTime();
  const float distance = std::fabs(_targetAngle - angle);
  // The last step lands exactly on the target instead of passing it and shaking around it.
  const float next = step >= distance ? _targetAngle : angle + (_targetAngle > angle ? step : -step);
  transform.SetLocalEulerAngles({euler.x, euler.y, next});
  if (std::fabs(next - _targetAngle) <= 0.1f) {
    _targetAngle = _rotatingToMax ? _maxAngle : _minAngle;
    _rotatingToMax = !_rotatingToMax;
  }
}

void AttractionPartRotate::ReturnToDefault(float duration) {
  if (_isReturningToDefault) return;
  StopAllRoutines();
  StartRoutine(ReturnRoutine(duration));
}

platform::Routine AttractionPartRotate::ReturnRoutine(float duration) {
  // Makes ManualFixedUpdate give way, otherwise both would write the same angle.
  _isReturningToDefault = true;
  auto& transform = GetTransform();
  const float start = SignedAngle(transform.LocalEulerAngles().z);
  float elapsed = 0;
  while (elapsed < duration) {
    co_await platform::WaitForFixedUpdate{};
    elapsed += platform::Time::FixedDeltaTime();
    const float t = duration > 0 ? platform::Mathf::Clamp01(elapsed / duration) : 1.0f;
    const Vector3 euler = transform.LocalEulerAngles();
    // The default pose is the maximum angle. From 10 to 30, halfway through, this gives 20.
    transform.SetLocalEulerAngles({euler.x, euler.y, start + (_maxAngle - start) * t});
  }
  // With a duration of zero the loop never runs, and this alone sets the pose.
  const Vector3 euler = transform.LocalEulerAngles();
  transform.SetLocalEulerAngles({euler.x, euler.y, _maxAngle});
  _isReturningToDefault = false;
}

void AttractionPartStabilizer::ManualFixedUpdate() {
  auto& transform = GetTransform();
  const Vector3 euler = transform.EulerAngles();
  transform.SetRotation(platform::Quaternion::Euler(euler.x, euler.y, initialRotation.EulerAngles().z));
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Base

namespace Kordel::Script::Core::MiniGames::Attractions::Carousel {

void CarouselAttraction::AttractionEnter() {
  if (_defaultCollider) _defaultCollider->SetActive(false);
  if (_animationCollider) _animationCollider->SetActive(true);
}

void CarouselAttraction::AttractionExit() {
  if (_defaultCollider) _defaultCollider->SetActive(true);
  if (_animationCollider) _animationCollider->SetActive(false);
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Carousel
