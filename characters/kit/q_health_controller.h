#pragma once

#include "characters/kit/q_damage.h"
#include "platform/content/persistent_event.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/reactive/event.h"

namespace Pelorn::qCharacterController {

// Health of a character or an object: damage, healing, immortality and death, with editor
// event lists for the scene and a code event for each damage record.
class qHealthController : public platform::Behaviour, public qIHealthController {
 public:
  int _maxHealth = 100;
  float _currentHealth = 100;
  bool isImmortal = false;
  // Health at start; the maximum when not positive.
  float startingHealth = 0;

  platform::PersistentEvent<float> onChangeHealth;
  platform::PersistentEvent<platform::GameObject*> onDead;
  // Every damage taken, immortal or not.
  platform::reactive::Event<const qDamage&> onReceiveDamage;
  // Before the damage is applied.
  platform::reactive::Event<const qDamage&> onStartReceiveDamage;

  void Awake() override;

  float currentHealth() const override { return _currentHealth; }
  int maxHealth() const override { return _maxHealth; }
  void setMaxHealth(int value);
  bool isDead() const override { return _isDead; }
  void AddHealth(int value) override;
  void ResetHealth() override;
  void ChangeHealth(float value);
  void TakeDamage(const qDamage& damage) override;

 protected:
  // Death hook; the base raises onDead once.
  virtual void OnDeath();
  bool _isDead = false;
};

}  // namespace Pelorn::qCharacterController
