/*
 * Casts a ray along the main camera's forward direction and turns the answer into a held shoot
 * button for the shooter and melee inputs. In both, Update runs the kit's update first, then, with
 * auto shoot on, TryShoots stores the result in _isShooting, which the button getters return. The
 * shooter also listens to its manager's shot event to shake the camera. The lock-on class instead
 * runs its own input step before the kit's update.
 */
#include "characters/input/auto_shoot_inputs.h"

#include <algorithm>

#include "characters/kit/q_damage.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/tween/shake.h"

namespace Dev::Scripts {

bool TargetUnderCrosshair(const AutoShootRay& ray) {
  auto* camera = platform::render::Camera::Main();
  if (!camera || !ray.tags) return false;
  const auto& eye = camera->GetTransform();
  platform::physics::RaycastHit hit;
  if (!platform::physics::Physics::Raycast(eye.Position(), eye.Forward(), hit, ray.distance, ray.obstacles)) return false;
  auto* target = hit.gameObject;
  if (!target) return false;
  // The first tag the hit object carries decides.
  for (const auto& tag : *ray.tags) {
    if (!target->CompareTag(tag)) continue;
    if (ray.inFrontOf) {
      platform::Vector3 toTarget = target->GetTransform().Position() - ray.inFrontOf->Position();
      // A target exactly sideways gives zero and is refused too. With the character at z 0 facing
      // +z and a target at z -0.5, the dot product is -0.5, so nothing fires.
      if (platform::Vector3::Dot(ray.inFrontOf->Forward(), toTarget) <= 0) return false;
    }
    // A tagged object without a health controller is no target.
    auto* health = target->GetComponent<Pelorn::qCharacterController::qIHealthController>();
    return health && !health->isDead();
  }
  return false;
}

void cShooterMeleeInput::Start() {
  qShooterMeleeInput::Start();
  if (auto* shooter = shooterManager.Get())
    _shotToken = shooter->onShot.Add([this](Pelorn::qShooter::qShooterWeapon*) { ShakeCamera(); });
}

void cShooterMeleeInput::OnDestroy() {
  // The handler captures this, so it must not stay registered after the component is gone.
  if (auto* shooter = shooterManager.Get()) shooter->onShot.Remove(_shotToken);
  _shakeTween.Kill();
}

void cShooterMeleeInput::Update() {
  qShooterMeleeInput::Update();
  if (_autoShoot) TryShoots();
}

void cShooterMeleeInput::TryShoots() { _isShooting = CheckCrosshair(); }

bool cShooterMeleeInput::CheckCrosshair() const {
  if (!shooterManager || !CurrentActiveWeapon()) return false;
  return TargetUnderCrosshair({&_autoShootTags, _autoShootObstacles, _autoShootDistance, &GetTransform()});
}

void cShooterMeleeInput::ShakeCamera() {
  // A shot 0.05 s into the 0.1 s shake neither restarts nor extends it.
  if (_shakeTween.IsActive()) return;
  auto* camera = platform::render::Camera::Main();
  if (!camera) return;
  platform::tween::ShakeSettings settings;
  settings.vibrato = 2;
  settings.randomness = 22.5f;
  settings.fadeOut = false;
  settings.fullRandomness = true;
  _shakeTween = platform::tween::ShakePosition(camera->GetTransform(), 0.1f, 0.025f, settings);
  _shakeTween.OnComplete([this] {
    _shakeTween.Kill();
    _shakeTween = {};
  });
}

void cMeleeInput::Update() {
  qMeleeCombatInput::Update();
  if (_autoShoot) TryShoots();
}

void cMeleeInput::TryShoots() { _isShooting = CheckCrosshair(); }

bool cMeleeInput::CheckCrosshair() const {
  auto* melee = meleeManager.Get();
  if (!melee || (!melee->leftWeapon && !melee->rightWeapon)) return false;
  return TargetUnderCrosshair({&_autoShootTags, _autoShootObstacles, _autoShootDistance, nullptr});
}

void cLockOnShooter::Update() {
  LockOnInput();
  qLockOnShooter::Update();
}

void cLockOnShooter::LockOnInput() {
  auto* input = _input.Get();
  auto* cc = input ? input->cc() : nullptr;
  if (!input || !input->tpCamera() || !cc) return;
  const bool dragging = _touchPad && _touchPad->IsDragging();
  if (!cc->customAction) {
    // Outside a custom action the lock follows the pad. A lock without a target is reset first,
    // except during a drag, where LockOn(false) follows anyway.
    if (!FindNearest() && !dragging && isLockingOn()) ResetLockOn();
    LockOn(!dragging);
  } else if (isLockingOn() && !currentTarget()) {
    // A custom action starts no new lock and only drops one whose target is gone.
    LockOn(false);
  }
  if (strafeWhileLockOn && cc->locomotionType != Pelorn::qCharacterController::LocomotionType::OnlyStrafe)
    cc->lockInStrafe = input->isAimingByInput || (isLockingOn() && currentTarget());
}

}  // namespace Dev::Scripts
