#pragma once

#include "characters/kit/q_damage.h"
#include "platform/core/layer_mask.h"
#include "platform/engine/component.h"
#include "platform/reactive/event.h"

namespace Pelorn::qExplosive {

// A blast: damages every damage receiver within its radius once and reports each damage.
class qExplosive : public platform::Behaviour {
 public:
  float radius = 3;
  int damage = 10;
  bool activeRagdoll = true;
  platform::LayerMask mask = platform::LayerMask::All();
  platform::reactive::Event<const qCharacterController::qDamage&> onPassDamage;

  void Explode();
};

}  // namespace Pelorn::qExplosive
