/*
 * Gathers the colliders in a sphere, resolves them to damage receivers and sends each distinct
 * receiver the same full damage, whatever its distance from the centre.
 */
#include "characters/kit/q_explosive.h"

#include <set>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace Pelorn::qExplosive {

void qExplosive::Explode() {
  std::set<qCharacterController::qIDamageReceiver*> hit;
  for (auto* collider : platform::physics::Physics::OverlapSphere(GetTransform().Position(), radius, mask)) {
    auto* receiver = collider->GetComponentInParent<qCharacterController::qIDamageReceiver>();
    // A character's bones and body share one receiver: it is damaged once.
    if (!receiver || !hit.insert(receiver).second) continue;
    // The receiver interface has no transform, so the cast reaches for the component behind it; if
    // that fails, the record goes out with an empty receiver.
    auto* component = dynamic_cast<platform::Component*>(receiver);
    qCharacterController::qDamage blast(damage, activeRagdoll);
    blast.sender.Reset(&GetTransform());
    if (component) blast.receiver.Reset(&component->GetTransform());
    // This is the centre of the blast, not a point on the receiver.
    blast.hitPosition = GetTransform().Position();
    receiver->TakeDamage(blast);
    onPassDamage.Invoke(blast);
  }
}

}  // namespace Pelorn::qExplosive
