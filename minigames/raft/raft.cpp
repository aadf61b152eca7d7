/*
 * Carries the player over water on a spline-driven raft, and runs a sinking platform, one-shot
 * stage effects and a material swap. The activate trigger starts a boarding: the controller
 * parents the player to the raft, waits, then hands the raft its spline and speed, and its own
 * FixedUpdate steps the raft. Subscriptions and delays made for one boarding sit in a shared
 * disposable that is cleared when the player leaves, so a pending start dies with them. The dive
 * platform keeps its current tween in one handle, which lets a new move replace the old one.
 */
#include "minigames/raft/raft.h"

#include "characters/player/player_manager.h"
#include "climb/course/ascendo_location.h"
#include "climb/course/ascendo_trigger.h"
#include "climb/props/prop_animations.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/splines/spline_container.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::MiniGames::Attractions::Raft {

using platform::Vector3;
using platform::tween::Tween;

// Leaves _currentDistance alone, so a raft that was not reset continues from where it stands.
void Raft::StartMove(platform::splines::SplineContainer& splineContainer, float speed) {
  _splineContainer = platform::Ref<platform::splines::SplineContainer>(&splineContainer);
  _baseSpeed = speed;
  _splineLength = splineContainer.CalculateLength();
  _isMoving = true;
}

// Before the first StartMove there is no spline, so only the distance and the flag change and the
// raft keeps its scene position.
void Raft::ResetPosition() {
  _currentDistance = 0;
  _isMoving = false;
  Place();
}

void Raft::UpdateSpeed() { _currentDistance += _baseSpeed * platform::Time::DeltaTime(); }

// Clamping before the advance lets the distance pass the end by one step at most. On a 10 m spline
// at 5 m/s with a 0.02 s step it rests at 10.1, and OnRaftStopped fires on each such step until
// the raft is stopped or reset, so listeners must accept repeats.
void Raft::ManualFixedUpdate() {
  if (!_isMoving) return;
  _currentDistance = platform::Mathf::Clamp(_currentDistance, 0.0f, _splineLength);
  _currentDistance += _baseSpeed * platform::Time::FixedDeltaTime();
  if (_currentDistance >= _splineLength) OnRaftStopped.Invoke();
  Place();
}

void Raft::Place() {
  if (!_splineContainer) return;
  // Past the end (or on a spline without length) the raft stays at the nearest end.
  const float t = _splineLength > 0 ? platform::Mathf::Clamp01(_currentDistance / _splineLength) : 0;
  platform::Transform& transform = GetTransform();
  transform.SetPosition(_splineContainer->EvaluatePosition(t));
  const Vector3 forward = _splineContainer->EvaluateTangent(t);
  const Vector3 up = _splineContainer->EvaluateUpVector(t);
  // A tangent of almost no length gives no direction to look along, so the raft moves but keeps
  // its last rotation.
  if (forward.SqrMagnitude() < 1e-10f) return;
  transform.SetRotation(platform::Quaternion::LookRotation(forward, up));
}

GameMember::Interface::IGameMember* RaftController::GameMember() const {
  return _playerManager ? _playerManager->Player() : nullptr;
}

void RaftController::Start() {
  _playerInRaft.SetValue(false);
  _compositeDisposable.Clear();
  if (_activateTrigger) _activateToken = _activateTrigger->OnPlayerEnterEvent.Add([this] { StartFloating(); });
}

void RaftController::FixedUpdate() {
  if (_raft) _raft->ManualFixedUpdate();
}

void RaftController::OnDestroy() {
  _compositeDisposable.Dispose();
  if (_activateTrigger) _activateTrigger->OnPlayerEnterEvent.Remove(_activateToken);
  if (_deactivateTrigger) _deactivateTrigger->OnPlayerEnterEvent.Remove(_deactivateToken);
}

// A null parent detaches the player. That happens on leaving and also when no raft is assigned.
void RaftController::ParentPlayer(bool inRaft) {
  auto* member = GameMember();
  if (!member || !member->SceneObject()) return;
  member->SceneObject()->GetTransform().SetParent(inRaft && _raft ? &_raft->GetTransform() : nullptr);
}

void RaftController::StartFloating() {
  if (_playerInRaft.Value()) return;
  // Subscribed before the value turns true, so that this very change parents the player.
  _compositeDisposable.Add(_playerInRaft.Subscribe([this](bool inRaft) { ParentPlayer(inRaft); }));
  _playerInRaft.SetValue(true);
  if (_playerManager)
    _compositeDisposable.Add(_playerManager->OnPlayerRespawned.Subscribe(
        [this](GameMember::Interface::IGameMember*) { ParentPlayer(_playerInRaft.Value()); }));

  // Unscaled, so the delay also runs out while the game is paused. The disposable kills it if the
  // player leaves before the raft has started.
  Tween start = Tween::DelayedCall(
      delayBeforeStart,
      [this] {
        if (_raft && _spline) _raft->StartMove(*_spline, speed);
      },
      /*unscaled=*/true);
  _compositeDisposable.Add(platform::reactive::Disposable::Create([start]() mutable { start.Kill(); }));

  if (_water)
    _compositeDisposable.Add(_water->OnGameMemberFall.Subscribe([this](GameMember::Interface::IGameMember*) {
      // The player stays aboard until this delay ends. Later falls can queue more returns, but the
      // first one to run clears the rest.
      Tween back = Tween::DelayedCall(delayBeforeRaftReturning, [this] { ReturnRaft(); }, /*unscaled=*/true);
      _compositeDisposable.Add(platform::reactive::Disposable::Create([back]() mutable { back.Kill(); }));
    }));
  if (_location)
    _compositeDisposable.Add(
        _location->OnTeleportOnCurrentSavePoint.Subscribe([this](GameMember::Interface::IGameMember*) { ReturnRaft(); }));
  if (_deactivateTrigger) _deactivateToken = _deactivateTrigger->OnPlayerEnterEvent.Add([this] { PlayerOutRaft(); });
}

void RaftController::ReturnRaft() {
  if (_raft) _raft->ResetPosition();
  PlayerOutRaft();
}

// The value must turn false before the clear, because the subscription that detaches the player is
// among those being cleared. The raft itself is not stopped here and rides on to the end.
void RaftController::PlayerOutRaft() {
  if (!_playerInRaft.Value()) return;
  _playerInRaft.SetValue(false);
  _compositeDisposable.Clear();
  if (_deactivateTrigger) _deactivateTrigger->OnPlayerEnterEvent.Remove(_deactivateToken);
  _deactivateToken = {};
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Raft

namespace Kordel::Script::Core::MiniGames::Attractions {

void DivePlatformPlayerTrigger::OnPlayerEnter(platform::physics::Collider*) {
  if (_isDiving || !_divePlatformEnd) return;
  _isDiving = true;
  if (_waterObjectAnimation) _waterObjectAnimation->Disable();
  MoveTo(*_divePlatformEnd, true);
}

void DivePlatformPlayerTrigger::OnPlayerExit(platform::physics::Collider*) {
  if (!_isDiving || !_divePlatformStart) return;
  _isDiving = false;
  MoveTo(*_divePlatformStart, false);
}

// Killing the old tween first keeps its completion step from running, so a platform left in
// mid-dive does not go on to settle. Duration follows the distance left: 2 m at speed 2 takes 1 s,
// a rise from 2.5 m takes 1.25 s, and a speed of 0 or less gives a duration of 0.
void DivePlatformPlayerTrigger::MoveTo(const platform::Transform& target, bool toEnd) {
  _diveTween.Kill();
  if (_waterObjectAnimation) _waterObjectAnimation->Disable();
  if (!_divePlatform) return;
  const platform::Vector3 to = target.Position();
  const float distance = (to - _divePlatform->Position()).Magnitude();
  const float duration = _speed > 0 ? distance / _speed : 0;
  _diveTween = platform::tween::Move(*_divePlatform, to, duration)
                   .SetEase(platform::tween::Ease::Linear)
                   .SetUpdate(platform::tween::UpdateMode::Physics)
                   .OnComplete([this, to, toEnd] {
                     if (toEnd) {
                       if (!_divePlatform) return;
                       // Stored in the same handle, so leaving during the settling move stops it
                       // too. _endSpeed is passed as a duration in seconds.
                       _diveTween = platform::tween::Move(*_divePlatform, to + _endOffset, _endSpeed)
                                        .SetEase(platform::tween::Ease::Linear)
                                        .SetUpdate(platform::tween::UpdateMode::Physics);
                     } else if (_waterObjectAnimation) {
                       // Floating resumes only after the full rise, since both would otherwise
                       // move the platform.
                       _waterObjectAnimation->Enable();
                     }
                   });
}

void StageCheckpointTrigger::OnPlayerEnter(platform::physics::Collider*) {
  if (!_canBeTriggered) return;
  _lifetimeTween = platform::tween::Tween::DelayedCall(_continuousVFXLifetime, [this] { StopContinuous(); });
  for (const auto* list : {&_selfDestoyedVFXList, &_continuousVFXList})
    for (const auto& vfx : *list) {
      if (!vfx) continue;
      vfx->GetGameObject().SetActive(true);
      vfx->Play();
    }
  // Nothing in this class sets the flag back, so later entries do nothing.
  _canBeTriggered = false;
}

void StageCheckpointTrigger::StopContinuous() {
  for (const auto& vfx : _continuousVFXList) {
    if (!vfx) continue;
    vfx->GetGameObject().SetActive(false);
    vfx->Stop(true, platform::render::ParticleSystemStopBehavior::StopEmitting);
  }
}

void InteractiveMark::ChangeMaterial() {
  for (const auto& line : _lines)
    if (line) line->SetSharedMaterial(_newMaterial.Shared());
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions
