/*
 * Runs a ride from its start to its end. The base class switches the HUD off, looks up the
 * player's input and calls a hook that each kind of ride fills in; the rotating ride seats the
 * player there and then counts laps in the physics step, calling StopAttraction itself when the
 * last one runs out. The carousel adds a tween that moves an object for the length of the ride.
 * One started flag guards both ends, so a repeated start or stop has no effect.
 */
#include "minigames/attractions/attraction_controller_base.h"

#include "characters/game_member/i_game_member.h"
#include "characters/kit/q_third_person_input.h"
#include "characters/player/player_manager.h"
#include "foundation/panels/panel_manager.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"
#include "ui/hud/game_window_ascendo.h"

namespace Kordel::Script::Core::MiniGames::Attractions::Base {

using Pelorn::qCharacterController::qThirdPersonInput;

AttractionControllerBase::IGameMember* AttractionControllerBase::GameMember() const {
  return _playerManager ? _playerManager->Player() : nullptr;
}

void AttractionControllerBase::StartAttraction() {
  if (_isStarted) return;
  EnableHUD(false);
  // Read anew at every start: a skin change respawns the player with a new character.
  _personInput = {};
  if (auto* member = GameMember(); member && member->Transform()) {
    auto& object = member->Transform()->GetGameObject();
    auto* input = object.GetComponent<qThirdPersonInput>();
    if (!input) {
      auto inChildren = object.GetComponentsInChildren<qThirdPersonInput>(true);
      if (!inChildren.empty()) input = inChildren.front();
    }
    _personInput = platform::Ref<qThirdPersonInput>(input);
  }
  // The hook runs before the flag and the event, so listeners find the player already seated.
  // IsStarted stays false until the hook has returned.
  OnAttractionStarted();
  _isStarted = true;
  OnAttractionStart.Invoke(true);
}

void AttractionControllerBase::StopAttraction() {
  if (!_isStarted) return;
  // Cleared before the event is raised: a listener that calls stop or fail in turn returns at the
  // guard instead of ending the ride twice.
  _isStarted = false;
  OnAttractionStart.Invoke(false);
  OnAttractionStopped();
  EnableHUD(true);
}

void AttractionControllerBase::FailAttraction() {
  if (!_isStarted) return;
  _isStarted = false;
  OnAttractionStart.Invoke(false);
  OnAttractionFailed();
  EnableHUD(true);
}

void AttractionControllerBase::EnableHUD(bool flag) {
  // The member's own HUD is switched first, so it follows the flag even when the panel manager or
  // the panel is missing.
  if (auto* member = GameMember()) member->EnableHUD(flag);
  if (!_panelManager) {
    platform::Log::Error("PanelManager is null");
    return;
  }
  auto hud = _panelManager->LoadPanel<UI::Controller::GameWindowAscendoController>();
  if (!hud) return;
  hud->EnableJoystick(flag);
  hud->EnableCharacterSettingButtons(flag);
}

void AttractionControllerBase::SeatPlayer(platform::Transform& place) {
  auto* member = GameMember();
  if (!member) return;
  member->Teleport(place, true);
  if (auto* transform = member->Transform()) transform->SetParent(&place, true);
}

void AttractionControllerBase::PutDownPlayer(platform::Transform* point) {
  auto* member = GameMember();
  if (!member) return;
  // Freed from the seat even without a point: the player then stays where it is instead of turning
  // on with the ride.
  if (auto* transform = member->Transform()) transform->SetParent(nullptr, true);
  if (point) member->Teleport(*point, true);
}

// ---- Rotating ride ------------------------------------------------------------------------------

void RotationAttractionControllerBase::Start() { _speed = 360.0f / _rotationTime; }

void RotationAttractionControllerBase::OnAttractionStarted() {
  // Without an attraction or a start point there is no place; the ride still runs, but nobody is
  // moved to a seat.
  _currentPlace = _attraction && _playerStartPoint ? _attraction->GetClosestPlace(_playerStartPoint->Position()) : nullptr;
  _characterState = std::make_unique<CharacterStates::CharacterSitState>(PersonInput(), SittingAnimationName());
  if (_currentPlace && _currentPlace->Place) SeatPlayer(*_currentPlace->Place);
  _characterState->Enter();
  if (_attraction) _attraction->AttractionEnter();
  _currentTime = _rotationTime;
  _currentCircleCount = _circleCount;
}

void RotationAttractionControllerBase::FixedUpdate() { RotationFixedUpdate(); }

void RotationAttractionControllerBase::RotationFixedUpdate() {
  const float dt = platform::Time::FixedDeltaTime();
  // Turns before the started check, so the part keeps moving between rides. At 10 s a revolution
  // the speed is 36 degrees a second, or 0.72 degrees in a 0.02 s step.
  if (_rotationObject) _rotationObject->Rotate(_rotationAxis, _speed * dt, platform::Transform::Space::Self);
  if (_attraction) _attraction->ManualFixedUpdate();
  if (!IsStarted()) return;
  if (_characterState)
    if (auto* input = PersonInput()) input->CameraInput();
  _currentTime -= dt;
  if (_currentTime > 0) return;
  // With two laps of 10 s, the first expiry counts 2 down to 1 and reloads the timer, the second
  // reaches 0 and stops the ride after about 20 s. The count drops before the test, so a
  // _circleCount of 0 still gives one lap.
  --_currentCircleCount;
  if (_currentCircleCount <= 0) StopAttraction();
  else _currentTime = _rotationTime;
}

void RotationAttractionControllerBase::OnAttractionStopped() {
  if (_characterState) _characterState->Exit();
  if (_attraction) _attraction->AttractionExit();
  PutDownPlayer(_playerEndPoint.Get());
  _characterState.reset();
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Base

namespace Kordel::Script::Core::MiniGames::Attractions::Carousel {

void CarouselRotationAttractionController::Start() {
  RotationAttractionControllerBase::Start();
  if (_movementObject) {
    // Taken here and not at each ride, because a finished ride leaves the object at the end point.
    _movementStart = _movementObject->Position();
    _hasMovementStart = true;
  }
}

void CarouselRotationAttractionController::OnAttractionStarted() {
  // The base goes first: it loads the lap count that the tween's duration is worked out from, such
  // as 10 s times 2 laps for 20 s.
  RotationAttractionControllerBase::OnAttractionStarted();
  if (!_movementObject || !_movementEndPoint) return;
  // Back where it stood, so every ride carries it the whole way.
  _tween.Kill();
  if (_hasMovementStart) _movementObject->SetPosition(_movementStart);
  _tween = platform::tween::Move(*_movementObject, _movementEndPoint->Position(),
                                 _rotationTime * static_cast<float>(CurrentCircleCount()))
               .SetEase(platform::tween::Ease::Linear)
               .SetUpdate(platform::tween::UpdateMode::Physics);
}

void CarouselRotationAttractionController::OnAttractionStopped() {
  RotationAttractionControllerBase::OnAttractionStopped();
  // Ends the movement where the object stands; the next start puts it back.
  _tween.Kill();
  _tween = {};
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Carousel
