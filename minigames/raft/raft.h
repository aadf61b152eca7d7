#pragma once

// Small park pieces without a ride controller: the raft across the water, the dive platform,
// the stage celebration effects and the mark whose lines change colour.

#include <vector>

#include "characters/player/player_manager.h"
#include "climb/triggers/player_trigger_base.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "platform/reactive/reactive_property.h"
#include "platform/tween/tween.h"

namespace platform::render {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace platform::render
namespace platform::splines {
class SplineContainer;
}
namespace Project::DemoObject::Animation {
class WaterObjectAnimation;
}
namespace Kordel::Script::Core::Ascendo {
class AscendoLocation;
class AscendoObstacle;
}  // namespace Kordel::Script::Core::Ascendo

namespace Kordel::Script::Core::MiniGames::Attractions::Raft {

class Raft : public platform::Behaviour {
 public:
  platform::reactive::Event<> OnRaftStopped;

  void StartMove(platform::splines::SplineContainer& splineContainer, float speed);
  void StopMove() { _isMoving = false; }
  void ResetPosition();
  // One frame at base speed.
  void UpdateSpeed();
  void ManualFixedUpdate();

  bool IsMoving() const { return _isMoving; }
  float CurrentDistance() const { return _currentDistance; }
  float SplineLength() const { return _splineLength; }

 private:
  void Place();

  platform::Ref<platform::splines::SplineContainer> _splineContainer;
  float _splineLength = 0;
  float _currentDistance = 0;
  float _baseSpeed = 0;
  bool _isMoving = false;
};

// Carries the player from the activate trigger along the spline; a fall into the water or a
// return to the save point brings the raft back to its start.
class RaftController : public platform::Behaviour {
 public:
  using Trigger = Ascendo::Triggers::Base::PlayerEventTrigger;

  platform::Ref<Raft> _raft;
  platform::Ref<Trigger> _activateTrigger;
  platform::Ref<Trigger> _deactivateTrigger;
  platform::Ref<platform::splines::SplineContainer> _spline;
  platform::Ref<Ascendo::AscendoObstacle> _water;
  platform::Ref<Ascendo::AscendoLocation> _location;
  float speed = 5;
  float delayBeforeStart = 0.5f;
  float delayBeforeRaftReturning = 1;
  Player::PlayerManager* _playerManager = nullptr;
  static inline const platform::di::Members<&RaftController::_playerManager> InjectMembers{};

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void StartFloating();
  void PlayerOutRaft();
  bool PlayerInRaft() const { return _playerInRaft.Value(); }
  GameMember::Interface::IGameMember* GameMember() const;

 private:
  void ParentPlayer(bool inRaft);
  void ReturnRaft();

  platform::reactive::CompositeDisposable _compositeDisposable;
  platform::reactive::ReactiveProperty<bool> _playerInRaft{false};
  platform::reactive::EventToken _activateToken, _deactivateToken;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Raft

namespace Kordel::Script::Core::MiniGames::Attractions {

// Sinks under the player, settles a little further, and rises again when the player leaves.
class DivePlatformPlayerTrigger : public Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  platform::Ref<platform::Transform> _divePlatform;
  platform::Ref<platform::Transform> _divePlatformStart;
  platform::Ref<platform::Transform> _divePlatformEnd;
  float _speed = 1;
  platform::Ref<Project::DemoObject::Animation::WaterObjectAnimation> _waterObjectAnimation;
  platform::Vector3 _endOffset{};
  float _endSpeed = 0.5f;  // seconds of the settling move

  void OnDestroy() override { _diveTween.Kill(); }
  bool IsDiving() const { return _isDiving; }

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
  void OnPlayerExit(platform::physics::Collider* other) override;

 private:
  void MoveTo(const platform::Transform& target, bool toEnd);

  platform::tween::Tween _diveTween;
  bool _isDiving = false;
};

// Celebration effects the first time the player reaches a stage.
class StageCheckpointTrigger : public Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  std::vector<platform::Ref<platform::render::ParticleSystem>> _selfDestoyedVFXList;
  std::vector<platform::Ref<platform::render::ParticleSystem>> _continuousVFXList;
  float _continuousVFXLifetime = 3;
  bool _canBeTriggered = true;

  void OnDestroy() override { _lifetimeTween.Kill(); }

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;

 private:
  void StopContinuous();
  platform::tween::Tween _lifetimeTween;
};

class InteractiveMark : public platform::Behaviour {
 public:
  platform::AssetRef<platform::render::Material> _newMaterial;
  std::vector<platform::Ref<platform::render::Renderer>> _lines;

  void ChangeMaterial();
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions
