#pragma once

#include <optional>
#include <string>
#include <vector>

#include "characters/kit/q_third_person_input.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/content/asset.h"
#include "platform/content/persistent_event.h"
#include "platform/core/layer_mask.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/reactive/event.h"

namespace platform::physics {
class Collider;
class Rigidbody;
}  // namespace platform::physics

namespace Kordel::Script::Core::Throw {

struct ThrowSettings {
  std::string _throwAnimationName;
  std::string _throwHoldingAnimationName;
  std::string _throwCancelAnimationName;
  float _maxDistance = 0;
  float _metersPerSeconds = 0.1f;
  platform::Vector2 _minMaxTime{0.1f, 1};
  float _maxVelocity = 10;

  const std::string& ThrowAnimationName() const { return _throwAnimationName; }
  const std::string& ThrowHoldingAnimationName() const { return _throwHoldingAnimationName; }
  const std::string& ThrowCancelAnimationName() const { return _throwCancelAnimationName; }
  float MaxDistance() const { return _maxDistance; }
  float MetersPerSeconds() const { return _metersPerSeconds; }
  platform::Vector2 MinMaxTime() const { return _minMaxTime; }
  float MaxVelocity() const { return _maxVelocity; }
};

// The object a character holds and throws; its collider stays off until the throw.
class ThrowableObject : public platform::Behaviour {
 public:
  platform::Ref<platform::physics::Rigidbody> _rigidbody;
  platform::Ref<platform::physics::Collider> _collider;
  platform::PersistentEvent<> _onThrow;

  platform::physics::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  void Throw();
};

// Whether the camera looks at an enemy close enough to throw at.
class AutoShooting {
 public:
  AutoShooting(float autoShootDistance, std::vector<std::string> autoShootTags, platform::LayerMask autoShootObstacles,
               Pelorn::qCharacterController::qThirdPersonInput& thirdPersonInput);
  bool EnemyInCrosshair() const;

 private:
  float _autoShootDistance;
  std::vector<std::string> _autoShootTags;
  platform::LayerMask _autoShootObstacles;
  // Found among the parents on first use.
  mutable platform::Ref<Pelorn::qCharacterController::qThirdPersonInput> _thirdPersonInput;
  platform::Ref<platform::Transform> _cameraMain;
};

// Holds a throwable, aims with the camera and throws it on a ballistic arc at the point under
// the crosshair: by itself at an enemy in the crosshair, or on ManualThrow in manual mode. The
// throw animations drive the steps through OnThrowEvent.
class LightThrowManager : public platform::Behaviour {
 public:
  enum class ThrowEventType { EquipThrowable = 0, EnableAiming = 1, CancelAiming = 2, StartLaunch = 3, FinishLaunch = 4 };

  static constexpr const char* _cameraState = "Aiming";
  static constexpr float kAutoShootDistance = 12;

  ThrowSettings _settings;
  std::vector<std::string> _enemyTags;
  platform::LayerMask _throwLayerMask = platform::LayerMask::All();
  platform::Ref<platform::Transform> _throwHandler;
  platform::Ref<platform::Transform> _throwStartPoint;
  platform::Ref<platform::GameObject> _aimPoint;

  // After each launch.
  platform::reactive::Event<> OnThrowComplete;

  static int ActionState();
  bool CanUseThrow() const { return !_inEnterThrowMode && !_isAiming && !_isThrowing; }
  bool InEnterThrowMode() const { return _inEnterThrowMode; }
  bool IsAiming() const { return _isAiming; }
  bool IsThrowing() const { return _isThrowing; }
  bool UseManualShooting() const { return _useManualShooting; }
  ThrowableObject* CurrentThrowableObject() const { return _currentThrowableObject.Get(); }
  const AutoShooting* AutoShooter() const { return _autoShooting ? &*_autoShooting : nullptr; }

  void Start() override;
  void OnDestroy() override;

  void EnterThrowMode(const platform::Template& throwableObject);
  void ManualThrow();
  void CancelThrow();
  void EnableManualShooting() { _useManualShooting = true; }
  void DisableManualShooting() { _useManualShooting = false; }
  void EnableAimMode() { _isAiming = true; }
  void DisableAimMode() { _isAiming = false; }
  void StartThrow() {}
  void EquipThrowObject() {}
  void OnThrowEvent(ThrowEventType eventType);

  platform::Vector3 AimPoint() const;
  platform::Vector3 StartPoint() const;
  // From the start point's own position, not the wall-corrected one.
  platform::Vector3 StartVelocity() const;

 private:
  platform::Routine FindInputRoutine();
  platform::Routine WaitAimRoutine();
  Pelorn::qCharacterController::qThirdPersonInput* Input() const;
  platform::animation::Animator* CharacterAnimator() const;
  platform::Transform* CameraMain() const;
  void AimCheck();
  void PressThrow();
  void Launch(ThrowableObject& held);
  void ExitSteps();
  void SubscribeRagdoll();
  void UnsubscribeRagdoll();
  void UnsubscribeAimCheck();

  bool _inEnterThrowMode = false;
  bool _isThrowing = false;
  bool _isAiming = false;
  bool _useManualShooting = false;
  platform::Ref<ThrowableObject> _currentThrowableObject;
  // Found among the parents on first use.
  mutable platform::Ref<Pelorn::qCharacterController::qThirdPersonInput> _thirdPersonInput;
  std::optional<AutoShooting> _autoShooting;
  platform::RoutineHandle _waitRoutine;
  platform::reactive::EventToken _aimCheckToken{};
  platform::reactive::EventToken _ragdollToken{};
  platform::Ref<Pelorn::qCharacterController::qCharacter> _ragdollSource;
};

}  // namespace Kordel::Script::Core::Throw

namespace Pelorn::Throw {

// On a throw animation state: fires its event once per entry when the state's normalised time
// reaches `time`, to the throw manager among the animator's children.
class qThrowAnimatorEvent : public platform::animation::StateMachineBehaviour {
 public:
  using ThrowEventType = Kordel::Script::Core::Throw::LightThrowManager::ThrowEventType;
  ThrowEventType eventType = ThrowEventType::EquipThrowable;
  float time = 0;
  bool isTrigger = false;

  void OnStateEnter(platform::animation::Animator& animator, const platform::animation::AnimatorStateInfo& state,
                    int layerIndex) override;
  void OnStateUpdate(platform::animation::Animator& animator, const platform::animation::AnimatorStateInfo& state,
                     int layerIndex) override;

 private:
  platform::Ref<Kordel::Script::Core::Throw::LightThrowManager> _manager;
  bool _fired = false;
};

}  // namespace Pelorn::Throw
