#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace Pelorn::qCharacterController {

// One hit: who sent it, how much, and whether it throws the receiver into ragdoll.
struct qDamage {
  int damageValue = 0;
  platform::Ref<platform::Transform> sender;
  platform::Ref<platform::Transform> receiver;
  platform::Vector3 hitPosition{};
  bool activeRagdoll = false;
  // Seconds the receiver stays limp when this hit ragdolls it; 0 keeps the ragdoll's own time.
  float senselessTime = 0;
  std::string damageType;

  qDamage() = default;
  explicit qDamage(int value, bool ragdoll = false) : damageValue(value), activeRagdoll(ragdoll) {}
};

// Anything that takes a hit.
class qIDamageReceiver {
 public:
  virtual ~qIDamageReceiver() = default;
  virtual void TakeDamage(const qDamage& damage) = 0;
};

// A character's health as other code sees it.
class qIHealthController : public qIDamageReceiver {
 public:
  virtual float currentHealth() const = 0;
  virtual int maxHealth() const = 0;
  virtual bool isDead() const = 0;
  virtual void AddHealth(int value) = 0;
  virtual void ResetHealth() = 0;
};

}  // namespace Pelorn::qCharacterController
