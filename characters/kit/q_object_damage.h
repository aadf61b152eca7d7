#pragma once

#include <string>
#include <unordered_map>

#include "characters/kit/q_damage.h"
#include "platform/core/layer_mask.h"
#include "platform/engine/component.h"
#include "platform/reactive/event.h"

namespace Pelorn::qCharacterController {

// An object that hurts what touches it: a damage receiver whose collider enters this object's
// collider (solid or trigger) takes one damage per touch and the damage is reported. A character
// touching with its body and its bones at once is one touch; it is hurt again only after all of
// them have left.
class qObjectDamage : public platform::Behaviour {
 public:
  int damage = 10;
  bool activeRagdoll = false;
  // Seconds a ragdolled receiver stays limp; 0 keeps the ragdoll's own time.
  float senselessTime = 0;
  std::string damageType;
  platform::LayerMask mask = platform::LayerMask::All();
  // After each damage, with the receiver and the hit position.
  platform::reactive::Event<const qDamage&> onSendDamage;

  void OnCollisionEnter(platform::physics::Collision& collision) override;
  void OnCollisionExit(platform::physics::Collision& collision) override;
  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnTriggerExit(platform::physics::Collider& other) override;
  void OnDisable() override { _touching.clear(); }

  // Hurts the receiver of `other` unless it is already touching; false when nothing was sent.
  bool SendDamage(platform::physics::Collider& other, platform::Vector3 hitPosition);

 private:
  qIDamageReceiver* ReceiverOf(platform::physics::Collider& other) const;
  void Left(platform::physics::Collider& other);

  // Colliders of each receiver in contact now.
  std::unordered_map<qIDamageReceiver*, int> _touching;
};

}  // namespace Pelorn::qCharacterController
