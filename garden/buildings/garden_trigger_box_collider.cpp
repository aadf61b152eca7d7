/*
 * Filters the physics trigger callbacks and passes them on as three streams. Each callback first
 * checks the other collider's tag, and an enter must also clear the delay since the last accepted
 * one. Awake turns the box into a trigger, and OnDestroy ends the streams.
 */
#include "garden/buildings/garden_trigger_box_collider.h"

#include "platform/core/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace Torvel::MiniGame::Garden {

platform::physics::BoxCollider* GardenTriggerBoxCollider::Collider() {
  if (!_collider) _collider = GetComponent<platform::physics::BoxCollider>();
  return _collider;
}

platform::Transform& GardenTriggerBoxCollider::CachedTransform() {
  if (!_transform) _transform = &GetTransform();
  return *_transform;
}

void GardenTriggerBoxCollider::Awake() {
  if (platform::physics::BoxCollider* box = Collider()) box->SetIsTrigger(true);
}

bool GardenTriggerBoxCollider::PassesTag(const platform::physics::Collider& other) const {
  return requiredTag.empty() || other.GetGameObject().CompareTag(requiredTag);
}

void GardenTriggerBoxCollider::OnTriggerEnter(platform::physics::Collider& other) {
  if (!PassesTag(other)) return;
  const platform::DateTime now = platform::Clock::Current().LocalNow();
  // An ignored enter does not restart the delay: with a delay of 2, enters at 0, 1.5 and 2.5
  // seconds are reported at 0 and 2.5.
  if (delayToEnterSeconds > 0 && (now - _lastEnter).TotalSeconds() < delayToEnterSeconds) return;
  _lastEnter = now;
  _onEnter.OnNext(&other);
}

void GardenTriggerBoxCollider::OnTriggerStay(platform::physics::Collider& other) {
  if (PassesTag(other)) _onStay.OnNext(&other);
}

void GardenTriggerBoxCollider::OnTriggerExit(platform::physics::Collider& other) {
  if (PassesTag(other)) _onExit.OnNext(&other);
}

void GardenTriggerBoxCollider::OnDestroy() {
  // Subscribers get their completion first, while the subjects are still usable; disposal follows.
  _onEnter.OnCompleted();
  _onExit.OnCompleted();
  _onStay.OnCompleted();
  _onEnter.Dispose();
  _onExit.Dispose();
  _onStay.Dispose();
}

}  // namespace Torvel::MiniGame::Garden
