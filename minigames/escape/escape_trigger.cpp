/*
 * Turns a press into a delayed run of linked animations. The press sets a flag and starts a delay
 * tween, whose end activates or deactivates the machinery; the main object's callback or the
 * player's exit then re-arms the button. Subclasses mostly replace the step after the delay, while
 * the platform button keeps its own delay and trip on one tween handle. The tween callbacks
 * capture this, so the delays are linked to the game object and pending tweens are killed on
 * destruction.
 */
#include "minigames/escape/escape_trigger.h"

#include "characters/player/escape_player_manager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::Escape {

using platform::tween::Tween;

void EscapeTrigger::OnTriggerActivated() {
  // Without _isOnlyActivated the presses alternate between true and false; with it the value stays
  // true.
  _isActivated = _isOnlyActivated ? true : !_isActivated;
  if (!_isEmptyButton && _triggerButton) {
    if (_isActivated) _triggerButton->Activate(nullptr);
    else _triggerButton->Deactivate(nullptr);
  }
  // The button's own animation has already started at this point, and only the machinery waits for
  // the delay.
  StartDelay();
}

void EscapeTrigger::StartDelay() {
  // A press while the previous delay still runs starts over: one cycle at a time.
  _tween.Kill();
  _tween = Tween::DelayedCall(_delay, [this] { ActivateAfterDelay(); }).SetLink(GetGameObject());
}

void EscapeTrigger::ActivateAfterDelay() {
  if (_isActivated) ActivateObjects([this] { AnimationComplete(); });
  else DeactivateObjects([this] { AnimationComplete(); });
}

// Only the main object receives the callback, so its animation alone decides when the cycle is
// complete. The other objects are started without being waited for.
void EscapeTrigger::ActivateObjects(TriggerAnimation::Callback onComplete) {
  if (_mainObject) _mainObject->Activate(std::move(onComplete));
  for (const auto& object : _triggerObjects)
    if (object) object->Activate(nullptr);
}

void EscapeTrigger::DeactivateObjects(TriggerAnimation::Callback onComplete) {
  if (_mainObject) _mainObject->Deactivate(std::move(onComplete));
  for (const auto& object : _triggerObjects)
    if (object) object->Deactivate(nullptr);
}

// Together with PlayerExitComplete this splits the re-arming by _activateAfterExit, so one of the
// two does it and the other leaves the button pressed.
void EscapeTrigger::AnimationComplete() {
  _tween.Kill();
  _tween = {};
  if (!_activateAfterExit) ResetTrigger();
}

void EscapeTrigger::PlayerExitComplete() {
  if (_activateAfterExit) ResetTrigger();
}

// No callback is passed because nothing follows: ResetTrigger is empty in this class, so the
// button stays pressed.
void EscapeOneTimeTrigger::ActivateAfterDelay() { ActivateObjects(nullptr); }

void EscapeCarActivateTrigger::ActivateAfterDelay() {
  // The cast gives null for a missing manager as well as for one of another type. Either way the
  // error is logged and the way still opens.
  auto* escape = dynamic_cast<Player::EscapePlayerManager*>(_playerManager);
  if (!escape || !_carPoint) platform::Log::Error("EscapeCarActivateTrigger: no escape player manager or car point");
  else escape->SwitchToCar(*_carPoint);
  if (_carStatic) _carStatic->SetActive(false);
  ActivateObjects(nullptr);
}

void EscapeTimerTrigger::ActivateAfterDelay() {
  // The hold counts from the activation and not from the end of the move, so with the defaults the
  // return starts 2 + 5 = 7 s after the press.
  _timer.Kill();
  _timer = Tween::DelayedCall(_time, [this] {
             _timer = {};
             DeactivateObjects([this] { ButtonReset(); });
           }).SetLink(GetGameObject());
  ActivateObjects(nullptr);
}

// Runs once the main object is back. The flag is cleared so that the next press toggles it to true
// and activates again.
void EscapeTimerTrigger::ButtonReset() {
  _isActivated = false;
  ResetTrigger();
  if (!_isEmptyButton && _triggerButton) _triggerButton->ResetAnimation();
}

void EscapeTimerTrigger::OnDestroy() {
  EscapeTrigger::OnDestroy();
  _timer.Kill();
}

bool EscapePlatformTrigger::IsAtStart() const {
  if (!_platform || !_startPosition) return false;
  // Compares squared lengths, so the limit of 1e-10 means within 0.00001 units of the marker.
  const platform::Vector3 d = _platform->Position() - _startPosition->Position();
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

void EscapePlatformTrigger::OnTriggerActivated() {
  _tween.Kill();
  _tween = Tween::DelayedCall(_delay, [this] { MovePlatform(); }).SetLink(GetGameObject());
  // The platform does not move before the delay ends, so this test still describes where the
  // coming trip begins.
  if (IsAtStart()) {
    if (_blockExitObject) _blockExitObject->SetActive(true);
    auto* player = _playerManager ? _playerManager->Player() : nullptr;
    if (player && _teleportPoint) player->Teleport(*_teleportPoint, true);
    if (_teleportParticle) {
      _teleportParticle->Stop();
      _teleportParticle->Play();
    }
    // The player is attached after the teleport, when it already stands at its place on the
    // platform.
    if (player && _parent)
      if (auto* body = player->Transform()) body->SetParent(_parent.Get(), true);
  }
  // The lever shows the direction of the trip that starts now.
  LeverTween();
}

void EscapePlatformTrigger::LeverTween() {
  if (!_triggerAnimation) return;
  if (IsAtStart()) _triggerAnimation->Activate(nullptr);
  else _triggerAnimation->Deactivate(nullptr);
}

// _speed is passed as the tween's duration, so 1 means a trip of one second whatever the distance.
void EscapePlatformTrigger::MovePlatform() {
  if (!_platform || !_startPosition || !_endPosition) return;
  // The direction is decided here, after the delay. A platform anywhere but at the start goes back
  // to the start.
  const platform::Vector3 destination = IsAtStart() ? _endPosition->Position() : _startPosition->Position();
  // The trip's end re-arms the button.
  _tween = platform::tween::Move(*_platform, destination, _speed)
               .SetEase(platform::tween::Ease::Linear)
               .SetUpdate(platform::tween::UpdateMode::Physics)
               .OnComplete([this] { MovePlatformEnd(); });
}

void EscapePlatformTrigger::MovePlatformEnd() {
  _tween.Kill();
  _tween = {};
  ResetTrigger();
  if (_blockExitObject) _blockExitObject->SetActive(false);
}

// The player is initialized, given its characteristics and activated before the buttons receive
// the pointer.
void EscapeTriggersManager::Start() {
  if (auto* player = _player.Get()) {
    player->Initialization();
    if (_characterCharacteristics) player->SetCharacteristics(_characterCharacteristics->CharacterCharacteristics());
    player->GetGameObject().SetActive(true);
  }
  InitTriggers(_targetPointer.Get());
}

void EscapeTriggersManager::InitTriggers(Ascendo::Triggers::Base::TargetPointer* targetPointer) {
  for (const auto& trigger : _playerTriggers)
    if (trigger) trigger->Init(targetPointer);
}

void PlayerTriggerToggler::OnPlayerEnter(platform::physics::Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  for (const auto& object : _triggerObjects)
    if (object) object->Activate(nullptr);
  // Switching off comes last, after the animations have received their call.
  if (_disableAfterActivate) GetGameObject().SetActive(false);
}

void PlayerTriggerToggler::OnPlayerExit(platform::physics::Collider* other) {
  PlayerTriggerBase::OnPlayerExit(other);
  for (const auto& object : _triggerObjects)
    if (object) object->Deactivate(nullptr);
  if (_disableAfterDeactivate) GetGameObject().SetActive(false);
}

void ZiplineTriggerAction::Activate() {
  auto* player = _playerManager ? _playerManager->Player() : nullptr;
  if (player && _teleportPoint) player->Teleport(*_teleportPoint, true);
}

}  // namespace Kordel::Script::Core::Escape
