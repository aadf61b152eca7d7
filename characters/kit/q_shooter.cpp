/*
 * Weapon equipping and lock-on targeting for a character. The managers hold the equipped weapons
 * and announce changes through events; a shot is just such an event, and no damage is applied
 * here. The input classes look for their managers on their own object at Start, after the base
 * class has done its part. Lock-on keeps one target and searches again from Update when that
 * target is lost.
 */
#include "characters/kit/q_shooter.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace Pelorn::qShooter {

// The old weapon is reported while CurrentWeapon still holds it, the new one once it is stored.
// Equipping the same weapon again reports only true; null reports only the old one as put away.
void qShooterManager::EquipWeapon(qShooterWeapon* weapon) {
  if (auto* old = CurrentWeapon.Get(); old && old != weapon) onEquipWeapon.Invoke(&old->GetGameObject(), false);
  CurrentWeapon.Reset(weapon);
  if (weapon) onEquipWeapon.Invoke(&weapon->GetGameObject(), true);
}

bool qShooterManager::Shoot() {
  if (!CurrentWeapon) return false;
  onShot.Invoke(CurrentWeapon.Get());
  return true;
}

void qMeleeManager::SetLeftWeapon(platform::GameObject* weapon) {
  leftWeapon.Reset(weapon);
  onEquipWeapon.Invoke(weapon, weapon != nullptr);
}

void qMeleeManager::SetRightWeapon(platform::GameObject* weapon) {
  rightWeapon.Reset(weapon);
  onEquipWeapon.Invoke(weapon, weapon != nullptr);
}

void qMeleeCombatInput::Start() {
  qThirdPersonInput::Start();
  if (!meleeManager) meleeManager.Reset(GetComponent<qMeleeManager>());
}

void qShooterMeleeInput::Start() {
  qMeleeCombatInput::Start();
  if (!shooterManager) shooterManager.Reset(GetComponent<qShooterManager>());
}

// Distance is taken to the object's origin, so an object that overlaps the sphere but has its
// origin beyond range is skipped. With range 15 and origins at 12 and then 8, the limit shrinks to
// 12 and then 8; on a tie the later one wins.
platform::Transform* qLockOn::FindNearest() const {
  platform::Vector3 at = GetTransform().Position();
  platform::Transform* best = nullptr;
  float bestDistance = range;
  for (auto* collider : platform::physics::Physics::OverlapSphere(at, range, targetLayer)) {
    auto& go = collider->GetGameObject();
    if (!go.CompareTag(targetTag)) continue;
    float distance = platform::Vector3::Distance(at, go.GetTransform().Position());
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = &go.GetTransform();
    }
  }
  return best;
}

// With nothing in range the lock stays on without a target, and Update searches each frame until
// one turns up.
void qLockOn::LockOn(bool enable) {
  _isLockingOn = enable;
  _target.Reset(enable ? FindNearest() : nullptr);
}

void qLockOn::ResetLockOn() {
  _isLockingOn = false;
  _target.Reset();
}

void qLockOn::Update() {
  if (!_isLockingOn) return;
  // A target that went away or out of range is dropped for the nearest one.
  if (!_target || platform::Vector3::Distance(_target->Position(), GetTransform().Position()) > range)
    _target.Reset(FindNearest());
}

}  // namespace Pelorn::qShooter
