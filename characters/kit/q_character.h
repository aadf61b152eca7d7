#pragma once

#include "characters/kit/q_health_controller.h"
#include "platform/animation/animator.h"
#include "platform/engine/routine.h"

namespace Pelorn::qCharacterController {

class qRagdoll;

// The body of a character: its animator, and the ragdoll it falls into. Every ragdoll
// activation raises onActiveRagdoll once, with the damage that caused it or null for a direct
// activation; every end of a ragdoll (restore or get-up) raises onDisableRagdoll.
class qCharacter : public qHealthController {
 public:
  platform::Ref<platform::animation::Animator> animator;
  bool ragdolled = false;
  // Damage does not throw the character into ragdoll (direct activations still do).
  bool RagdollShield = false;
  // After a damage ragdoll, further damage ragdolls wait this long.
  float ragdollRecoverTime = 1.0f;

  platform::reactive::Event<const qDamage*> onActiveRagdoll;
  platform::reactive::Event<> onDisableRagdoll;

  void Awake() override;
  void TakeDamage(const qDamage& damage) override;

  bool IsRagdollReloading() const { return _ragdollReloading; }
  // Called by the ragdoll.
  void NotifyRagdollActivated(const qDamage* damage);
  void NotifyRagdollEnded();

 protected:
  qRagdoll* FindRagdoll() const;
  bool _ragdollReloading = false;
  platform::RoutineHandle _reloadRoutine;
};

}  // namespace Pelorn::qCharacterController
