/*
 * Links health to the ragdoll: a hit goes to health first and then, unless blocked, to the ragdoll
 * on the same object, which calls back into the notify methods to set the flag and raise the
 * events.
 */
#include "characters/kit/q_character.h"

#include "characters/kit/q_ragdoll.h"

namespace Pelorn::qCharacterController {

void qCharacter::Awake() {
  qHealthController::Awake();
  if (!animator) animator = platform::Ref<platform::animation::Animator>(GetGameObject().GetComponentInChildren<platform::animation::Animator>());
}

qRagdoll* qCharacter::FindRagdoll() const { return GetComponent<qRagdoll>(); }

void qCharacter::TakeDamage(const qDamage& damage) {
  qHealthController::TakeDamage(damage);
  if (!damage.activeRagdoll || RagdollShield || _ragdollReloading) return;
  qRagdoll* ragdoll = FindRagdoll();
  if (!ragdoll || !ragdoll->Enabled()) return;
  // Set before the activation, so a hit sent by one of its listeners cannot start another damage
  // ragdoll.
  _ragdollReloading = true;
  _reloadRoutine.Stop();
  _reloadRoutine = CallLater([this] { _ragdollReloading = false; }, ragdollRecoverTime);
  // The damage is passed on so that onActiveRagdoll can report its cause.
  ragdoll->ActivateRagdoll(&damage);
}

void qCharacter::NotifyRagdollActivated(const qDamage* damage) {
  ragdolled = true;
  onActiveRagdoll.Invoke(damage);
}

void qCharacter::NotifyRagdollEnded() {
  ragdolled = false;
  onDisableRagdoll.Invoke();
}

}  // namespace Pelorn::qCharacterController
