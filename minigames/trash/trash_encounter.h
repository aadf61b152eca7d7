#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/kit/ai/q_simple_melee_ai_controller.h"
#include "characters/npc/interaction_character.h"
#include "characters/trigger_animation/trigger_animation.h"
#include "climb/characters/throw_trigger.h"
#include "climb/triggers/player_trigger_base.h"
#include "foundation/panels/panel_manager.h"
#include "minigames/escape/throw_spots.h"
#include "platform/content/persistent_event.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform::physics {
class Collider;
}
namespace Kordel::Script::UI::Controller {
class BossHealthOverlayController;
}
namespace Kordel::Script::Core::Escape {
class EscapeTrigger;
}

namespace Pelorn::qCharacterController::AI {

// The melee AI whose walk follows its animation: the agent's velocity is the root motion,
// scaled; the agent places the body but leaves its turning to the animation.
class qSimpleMeleeAI_AcceleratedController : public qSimpleMeleeAI_Controller {
 public:
  float _speedMultiplier = 1;

  void Start() override;
  void OnRootMotion(platform::Vector3 deltaPosition, platform::Quaternion deltaRotation) override;
};

}  // namespace Pelorn::qCharacterController::AI

namespace Kordel::Script::Core::MiniGames::Trash {

using BossController = Pelorn::qCharacterController::AI::qSimpleMeleeAI_Controller;

// The pile's idle bob and its jump at the change of phase.
class StageTransitionEffect : public platform::Behaviour {
 public:
  float _raiseHeight = 5;
  float _raiseDuration = 0.5f;
  platform::tween::Ease _raiseCurve = platform::tween::Ease::OutBack;
  float _descentDuration = 0.3f;
  platform::tween::Ease _descentCurve = platform::tween::Ease::InBack;
  platform::Vector3 _rotationAngles{0, 360, 0};
  float _rotationSpeed = 90;
  float _shakeMagnitude = 0.2f;
  int _shakeVibrato = 10;
  float _idleHeightFraction = 0.1f;
  float _idleBounceDuration = 1;
  platform::tween::Ease _idleEase = platform::tween::Ease::InOutSine;
  float _idleShakeMagnitude = 0.05f;
  int _idleShakeVibrato = 5;

  void Awake() override;
  void OnEnable() override { StartIdleAnimation(); }
  void OnDisable() override { StopIdleAnimation(); }
  void OnDestroy() override;
  // Ends when the jump has landed.
  platform::Routine PlayTransition();
  void StartIdleAnimation();
  void StopIdleAnimation();
  bool IsIdling() const { return _idleBob.IsActive(); }

 private:
  platform::Vector3 _restPosition{};
  platform::Vector3 _restEuler{};
  float _idleTargetY = 0;
  platform::tween::Tween _sequence, _rotation, _shake, _idleBob, _idleShake;
};

// Counts the pile's hits and swaps the pile for the monster once enough have landed.
class TrashTransitionController : public platform::Behaviour {
 public:
  platform::Ref<BossController> BossAI;
  platform::Ref<platform::GameObject> _passiveTrash;
  platform::Ref<platform::GameObject> _activeTrashMonster;
  int HitsRequired = 4;
  float _shakeDuration = 0.2f;
  float _shakeStrength = 0.25f;
  int _shakeVibrato = 10;
  float _shakeRandomness = 90;
  platform::Ref<StageTransitionEffect> _transitionEffect;
  float _hitDebounceInterval = 0.2f;
  float _postTransitionDelay = 1;
  platform::PersistentEvent<> TransitionStarted;
  platform::PersistentEvent<> AnimationCompleted;
  platform::PersistentEvent<> ThresholdReached;
  platform::PersistentEvent<int> HitsChanged;
  int CurrentHits = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool IsTransitioning() const { return _transition.IsRunning(); }

 private:
  void OnHit();
  void Listen();
  void StopListening();
  platform::Routine Transition();
  double _lastHitTime = -std::numeric_limits<double>::infinity();
  platform::tween::Tween _shakeTween;
  platform::Ref<BossController> _listened;
  platform::reactive::EventToken _damageToken;
  platform::RoutineHandle _transition;
  bool _transitionDone = false;
};

// The live pickup spots of the arena.
class ThrowTriggerSequence : public platform::Behaviour {
 public:
  std::vector<platform::Ref<Throw::ThrowTrigger>> _throwTriggers;
  int _requiredCount = 3;

  void Awake() override { _spots.Reset(_throwTriggers); }
  void StartSequence();
  void StopSequence() { _spots.DeactivateAll(); }
  void ResetAllTriggers() { _spots.DeactivateAll(); }
  const Escape::ThrowSpots& Spots() const { return _spots; }

 private:
  Escape::ThrowSpots _spots;
};

class AnimationSequence : public platform::Behaviour {
 public:
  std::vector<platform::Ref<TriggerAnimations::TriggerAnimation>> _enterAnimations;
  std::vector<platform::Ref<TriggerAnimations::TriggerAnimation>> _exitAnimations;
  void PlayEnterAnimations();
  void PlayExitAnimations();
};

// The arena's entry: starts the encounter once and keeps the bar in step with it.
class TrashBossEncounterTrigger : public Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  static inline const platform::di::Members<&TrashBossEncounterTrigger::_panelManager> InjectMembers{};

  platform::Ref<TrashTransitionController> _trashTransitionController;
  platform::Ref<platform::physics::Collider> _triggerCollider;
  platform::Ref<ThrowTriggerSequence> _throwTriggerSequence;
  platform::Ref<AnimationSequence> _animationSequence;
  platform::Color _preTransitionColor{0, 1, 0, 1};
  platform::Color _postTransitionColor{1, 0, 0, 1};
  platform::PersistentEvent<> _encounterCompleted;

  BossController* BossAI() const;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;

 private:
  UI::Controller::BossHealthOverlayController* Bar();
  void OnThreshold();
  void OnMonsterDead();
  void StopListening();
  std::shared_ptr<UI::Controller::BossHealthOverlayController> _bossHealthOverlay;
  platform::Ref<TrashTransitionController> _listenedController;
  platform::Ref<BossController> _listenedBoss;
  std::uint64_t _hitsToken = 0, _thresholdToken = 0, _deadToken = 0;
};

// A character of the arena: cowers, points the player to the bin when asked, dances at the end.
class FriendlyTrashNpc : public platform::Behaviour {
 public:
  platform::Ref<Npc::InteractionCharacter> _interactionCharacter;
  float _rotationDuration = 1;
  platform::tween::Ease _rotationEase = platform::tween::Ease::InOutSine;
  float _pointingDuration = 2;
  std::string _foodIcon;
  platform::Ref<Escape::EscapeTrigger> _interactionTrigger;
  platform::Ref<platform::Transform> _trashBinTransform;

  void Start() override;
  void OnDestroy() override { _sequence.Kill(); }
  void Initialization(platform::Transform* trashBinTransform);
  void ShowFoodInstruction();
  void PlayTerrified();
  void PlayDance(std::string danceName);
  void DebugForSandbox();
  bool IsPointed() const { return _isPointed; }

 private:
  platform::Quaternion _initialRotation = platform::Quaternion::Identity();
  platform::tween::Tween _sequence;
  bool _isPointed = false;
};

class NpcStateCoordinator : public platform::Behaviour {
 public:
  std::vector<platform::Ref<FriendlyTrashNpc>> _friendlyNpcs;
  platform::Ref<platform::Transform> _trashBinTransform;
  std::vector<std::string> _danceAnimations;

  void Awake() override;
  void TerrifyAll();
  void DanceAll();
};

}  // namespace Kordel::Script::Core::MiniGames::Trash
