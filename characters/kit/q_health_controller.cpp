/*
 * Damage, healing and reset all go through ChangeHealth, which clamps the value, announces it and
 * only then tests for death. Awake and setMaxHealth write the value directly, so they raise no
 * event and cause no death.
 */
#include "characters/kit/q_health_controller.h"

#include <algorithm>

namespace Pelorn::qCharacterController {

void qHealthController::Awake() {
  _currentHealth = startingHealth > 0 ? std::min(startingHealth, static_cast<float>(_maxHealth))
                                      : static_cast<float>(_maxHealth);
}

void qHealthController::setMaxHealth(int value) {
  _maxHealth = value;
  _currentHealth = std::min(_currentHealth, static_cast<float>(_maxHealth));
}

void qHealthController::AddHealth(int value) {
  if (_isDead && value <= 0) return;
  ChangeHealth(_currentHealth + static_cast<float>(value));
}

void qHealthController::ResetHealth() {
  _isDead = false;
  ChangeHealth(static_cast<float>(_maxHealth));
}

void qHealthController::ChangeHealth(float value) {
  // With 30 health, a hit of 45 gives -15, which is stored and announced as 0 before death
  // follows. The clamp needs a maximum of at least 0.
  _currentHealth = std::clamp(value, 0.0f, static_cast<float>(_maxHealth));
  onChangeHealth.Invoke(_currentHealth);
  if (_currentHealth <= 0 && !_isDead) OnDeath();
}

void qHealthController::TakeDamage(const qDamage& damage) {
  onStartReceiveDamage.Invoke(damage);
  if (!_isDead && !isImmortal && damage.damageValue > 0)
    ChangeHealth(_currentHealth - static_cast<float>(damage.damageValue));
  onReceiveDamage.Invoke(damage);
}

void qHealthController::OnDeath() {
  // Set before the event, so a listener that deals more damage cannot cause a second death.
  _isDead = true;
  onDead.Invoke(&GetGameObject());
}

}  // namespace Pelorn::qCharacterController
