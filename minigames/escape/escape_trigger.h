#pragma once

#include <vector>

#include "characters/characteristics/character_game_characteristics.h"
#include "characters/game_member/base_game_member.h"
#include "characters/player/player_manager.h"
#include "characters/trigger_animation/trigger_animation.h"
#include "climb/triggers/player_trigger_button.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/tween/tween.h"

namespace platform::render {
class ParticleSystem;
}

namespace Kordel::Script::Core::Escape {

using TriggerAnimations::TriggerAnimation;

// Walking in and pressing toggles the machinery after a delay; the button re-arms when the
// player walks out, or when the main object's animation ends.
class EscapeTrigger : public Ascendo::Triggers::Base::PlayerTriggerButton {
 public:
  float _delay = 2;
  platform::Ref<TriggerAnimation> _mainObject;
  std::vector<platform::Ref<TriggerAnimation>> _triggerObjects;
  bool _isEmptyButton = false;
  platform::Ref<TriggerAnimation> _triggerButton;
  bool _isOnlyActivated = false;
  bool _activateAfterExit = true;
  bool _drawGizmos = false;
  platform::Color _gizmosColor{0, 1, 0, 1};

  bool IsActivated() const { return _isActivated; }
  void StartDelay();
  void ActivateObjects(TriggerAnimation::Callback onComplete);
  void DeactivateObjects(TriggerAnimation::Callback onComplete);
  void OnDestroy() override { _tween.Kill(); }

 protected:
  void PlayerExitComplete() override;
  void OnTriggerActivated() override;
  virtual void ActivateAfterDelay();
  virtual void AnimationComplete();

  platform::tween::Tween _tween;
  bool _isActivated = false;
};

// Works once per scene.
class EscapeOneTimeTrigger : public EscapeTrigger {
 public:
  void ResetTrigger() override {}

 protected:
  void PlayerExitComplete() override {}
  void ActivateAfterDelay() override;
  void AnimationComplete() override {}
};

// Swaps the on-foot player for the drivable car, then opens the way on.
class EscapeCarActivateTrigger : public EscapeOneTimeTrigger {
 public:
  Player::PlayerManager* _playerManager = nullptr;
  static inline const platform::di::Members<&EscapeCarActivateTrigger::_playerManager> InjectMembers{};

  platform::Ref<platform::GameObject> _carStatic;
  platform::Ref<platform::Transform> _carPoint;

 protected:
  void ActivateAfterDelay() override;
};

// Holds the machinery out for `_time` seconds, then brings it back and re-arms.
class EscapeTimerTrigger : public EscapeTrigger {
 public:
  float _time = 5;
  void OnDestroy() override;

 protected:
  void ActivateAfterDelay() override;
  void AnimationComplete() override {}

 private:
  void ButtonReset();
  platform::tween::Tween _timer;
};

// Carries the player from the start marker to the end marker; the return trip goes empty.
class EscapePlatformTrigger : public Ascendo::Triggers::Base::PlayerTriggerButton {
 public:
  Player::PlayerManager* _playerManager = nullptr;
  static inline const platform::di::Members<&EscapePlatformTrigger::_playerManager> InjectMembers{};

  platform::Ref<platform::Transform> _platform;
  platform::Ref<platform::Transform> _startPosition;
  platform::Ref<platform::Transform> _endPosition;
  float _speed = 1;
  float _delay = 2;
  platform::Ref<TriggerAnimation> _triggerAnimation;
  platform::Ref<platform::Transform> _parent;
  platform::Ref<platform::GameObject> _blockExitObject;
  platform::Ref<platform::Transform> _teleportPoint;
  platform::Ref<platform::render::ParticleSystem> _teleportParticle;

  void MovePlatform();
  void MovePlatformEnd();
  void LeverTween();
  bool IsAtStart() const;
  void OnDestroy() override { _tween.Kill(); }

 protected:
  void OnTriggerActivated() override;

 private:
  platform::tween::Tween _tween;
};

// Hands the scene's pointer to its buttons and readies a player placed in the scene.
class EscapeTriggersManager : public platform::Behaviour {
 public:
  platform::Ref<Ascendo::Triggers::Base::TargetPointer> _targetPointer;
  std::vector<platform::Ref<Ascendo::Triggers::Base::PlayerTriggerButton>> _playerTriggers;
  platform::Ref<GameMember::Base::BaseGameMember> _player;
  platform::AssetRef<Characteristics::CharacterCharacteristicConfig> _characterCharacteristics;

  void Start() override;
  void InitTriggers(Ascendo::Triggers::Base::TargetPointer* targetPointer);
};

// Walking in activates its animations, walking out deactivates them.
class PlayerTriggerToggler : public Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  std::vector<platform::Ref<TriggerAnimation>> _triggerObjects;
  bool _disableAfterActivate = false;
  bool _disableAfterDeactivate = false;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
  void OnPlayerExit(platform::physics::Collider* other) override;
};

// Teleports the player (camera reset); called from scene events.
class ZiplineTriggerAction : public platform::Behaviour {
 public:
  Player::PlayerManager* _playerManager = nullptr;
  static inline const platform::di::Members<&ZiplineTriggerAction::_playerManager> InjectMembers{};

  platform::Ref<platform::Transform> _teleportPoint;
  void Activate();
};

}  // namespace Kordel::Script::Core::Escape
