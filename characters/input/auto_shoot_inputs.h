#pragma once

#include <string>
#include <vector>

#include "characters/input/touch_pad_drag_state.h"
#include "characters/kit/q_shooter.h"
#include "platform/core/layer_mask.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"

namespace Dev::Scripts {

// What the crosshair check needs besides the ray: the distance, the tags and the in-front test.
struct AutoShootRay {
  const std::vector<std::string>* tags = nullptr;
  platform::LayerMask obstacles;
  float distance = 0;
  // The character whose forward direction the target must lie in front of; none skips the test.
  const platform::Transform* inFrontOf = nullptr;
};
// A living target with one of the tags on the main camera's forward ray.
bool TargetUnderCrosshair(const AutoShootRay& ray);

// The shooter input that can fire by itself while an enemy in front is under the crosshair, and
// shakes the camera on every shot.
class cShooterMeleeInput : public Pelorn::qShooter::qShooterMeleeInput {
 public:
  bool _autoShoot = false;
  std::vector<std::string> _autoShootTags;
  platform::LayerMask _autoShootObstacles = platform::kDefaultRaycastLayers;
  float _autoShootDistance = 15;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The kit reads these as the shoot button.
  bool shotInputGetButton() const { return _isShooting; }
  bool shotInputGetButtonDown() const { return _isShooting; }
  void TryShoots();
  void SetAutoShootTags(std::vector<std::string> tags) { _autoShootTags = std::move(tags); }
  void SetAutoShootObstacles(platform::LayerMask mask) { _autoShootObstacles = mask; }
  bool IsShaking() const { return _shakeTween.IsActive(); }

 private:
  bool CheckCrosshair() const;
  void ShakeCamera();

  bool _isShooting = false;
  platform::tween::Tween _shakeTween;
  platform::reactive::EventToken _shotToken{};
};

// The melee input's auto attack: a weapon in either hand, a short ray, no in-front test.
class cMeleeInput : public Pelorn::qShooter::qMeleeCombatInput {
 public:
  bool _autoShoot = false;
  std::vector<std::string> _autoShootTags;
  platform::LayerMask _autoShootObstacles = platform::kDefaultRaycastLayers;
  float _autoShootDistance = 3;

  void Update() override;

  bool shotInputGetButton() const { return _isShooting; }
  bool shotInputGetButtonDown() const { return _isShooting; }
  void TryShoots();
  void SetAutoShootTags(std::vector<std::string> tags) { _autoShootTags = std::move(tags); }
  void SetAutoShootObstacles(platform::LayerMask mask) { _autoShootObstacles = mask; }

 private:
  bool CheckCrosshair() const;

  bool _isShooting = false;
};

// Locks the camera onto a target while the touch pad is idle and lets go while it is dragged.
class cLockOnShooter : public Pelorn::qShooter::qLockOnShooter {
 public:
  platform::Ref<ITouchPadDragState> _touchPad;
  platform::Ref<cShooterMeleeInput> _input;
  // Strafe while locked on (unless the controller only strafes anyway).
  bool strafeWhileLockOn = false;
  // Carried, not used.
  float _timeToStartShoot = 0.5f;

  void Update() override;
  // One step of the lock-on input.
  virtual void LockOnInput();
};

}  // namespace Dev::Scripts
