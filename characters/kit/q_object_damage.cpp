/*
 * Counts how many colliders of each receiver are in contact and sends damage only when that count
 * leaves zero. Collisions and triggers share the same path: enters go to SendDamage and exits to
 * Left, and both find the receiver through ReceiverOf so that they work on the same count.
 */
#include "characters/kit/q_object_damage.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace Pelorn::qCharacterController {

qIDamageReceiver* qObjectDamage::ReceiverOf(platform::physics::Collider& other) const {
  if (!mask.Contains(other.GetGameObject().Layer())) return nullptr;
  return other.GetComponentInParent<qIDamageReceiver>();
}

bool qObjectDamage::SendDamage(platform::physics::Collider& other, platform::Vector3 hitPosition) {
  qIDamageReceiver* receiver = ReceiverOf(other);
  if (!receiver) return false;
  // A missing count starts at 0, and this collider is counted even when no damage follows. Three
  // colliders entering see 0, 1 and 2, so only the first hurts; three exits bring the count back
  // to 0.
  if (_touching[receiver]++ > 0) return false;
  qDamage hit(damage, activeRagdoll);
  hit.senselessTime = senselessTime;
  hit.damageType = damageType;
  hit.hitPosition = hitPosition;
  hit.sender.Reset(&GetTransform());
  if (auto* component = dynamic_cast<platform::Component*>(receiver)) hit.receiver.Reset(&component->GetTransform());
  receiver->TakeDamage(hit);
  onSendDamage.Invoke(hit);
  return true;
}

void qObjectDamage::Left(platform::physics::Collider& other) {
  qIDamageReceiver* receiver = ReceiverOf(other);
  auto touching = receiver ? _touching.find(receiver) : _touching.end();
  // An exit without a count is ignored, as after OnDisable has cleared the map. Erasing at zero
  // makes the next touch a new one and drops the pointer to a receiver that has left.
  if (touching != _touching.end() && --touching->second <= 0) _touching.erase(touching);
}

void qObjectDamage::OnCollisionEnter(platform::physics::Collision& collision) {
  if (!collision.collider) return;
  // A collision reported without contacts still needs a hit position, so the other object's
  // position stands in.
  const platform::Vector3 at =
      collision.contacts.empty() ? collision.collider->GetTransform().Position() : collision.contacts.front().point;
  SendDamage(*collision.collider, at);
}

void qObjectDamage::OnCollisionExit(platform::physics::Collision& collision) {
  if (collision.collider) Left(*collision.collider);
}

// A trigger has no contact point: the hit is where the other collider comes nearest this one.
void qObjectDamage::OnTriggerEnter(platform::physics::Collider& other) {
  SendDamage(other, other.ClosestPoint(GetTransform().Position()));
}

void qObjectDamage::OnTriggerExit(platform::physics::Collider& other) { Left(other); }

}  // namespace Pelorn::qCharacterController
