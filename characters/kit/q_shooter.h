#pragma once

#include <string>

#include "characters/kit/q_third_person_input.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/core/layer_mask.h"
#include "platform/reactive/event.h"

namespace Pelorn::qShooter {

// A weapon the shooter manager holds.
class qShooterWeapon : public platform::Behaviour {
 public:
  std::string weaponName;
  float range = 30;
  int damage = 10;
};

// The character's guns: the equipped one and its shots.
class qShooterManager : public platform::Behaviour {
 public:
  platform::Ref<qShooterWeapon> CurrentWeapon;
  platform::reactive::Event<qShooterWeapon*> onShot;
  // The weapon and whether it was equipped (false: put away).
  platform::reactive::Event<platform::GameObject*, bool> onEquipWeapon;

  void EquipWeapon(qShooterWeapon* weapon);
  // One shot of the current weapon; false without one.
  bool Shoot();
};

// The character's melee weapons in each hand.
class qMeleeManager : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> leftWeapon;
  platform::Ref<platform::GameObject> rightWeapon;
  platform::reactive::Event<platform::GameObject*, bool> onEquipWeapon;

  void SetLeftWeapon(platform::GameObject* weapon);
  void SetRightWeapon(platform::GameObject* weapon);
};

// The player's input with melee combat on top of the third-person input.
class qMeleeCombatInput : public qCharacterController::qThirdPersonInput {
 public:
  platform::Ref<qMeleeManager> meleeManager;
  void Start() override;
};

// Melee plus shooting: aiming, the active weapon.
class qShooterMeleeInput : public qMeleeCombatInput {
 public:
  platform::Ref<qShooterManager> shooterManager;
  bool isAimingByInput = false;
  void Start() override;
  qShooterWeapon* CurrentActiveWeapon() const { return shooterManager ? shooterManager->CurrentWeapon.Get() : nullptr; }
};

// Lock-on targeting: the nearest object tagged `targetTag` within `range` of the character.
class qLockOn : public platform::Behaviour {
 public:
  std::string targetTag = "Enemy";
  float range = 15;
  platform::LayerMask targetLayer = platform::LayerMask::All();

  void LockOn(bool enable);
  void ResetLockOn();
  bool inTarget() const { return static_cast<bool>(_target); }
  platform::Transform* currentTarget() const { return _target.Get(); }
  bool isLockingOn() const { return _isLockingOn; }

  void Update() override;

 protected:
  platform::Transform* FindNearest() const;
  platform::Ref<platform::Transform> _target;
  bool _isLockingOn = false;
};

class qLockOnShooter : public qLockOn {};

}  // namespace Pelorn::qShooter
