/*
 * Polls the move and camera axes in each fixed update, hides the movement hint when input starts
 * and schedules its return for fifteen seconds after input stops, unless the tutorial is blocked.
 */
#include "ui/hud/input_tutorial.h"

#include "platform/engine/game_object.h"

namespace Kordel::Script::Tutorial {

void InputTutorial::SetHint(bool active) {
  if (auto* panel = _moveTutorialPanel.Get()) panel->SetActive(active);
}

void InputTutorial::ShowTutor() {
  _isMoving = false;
  SetHint(true);
}

void InputTutorial::BlockTutorial(bool block) {
  _blocked = block;
  if (!block) return;
  _tween.Kill();
  SetHint(false);
}

void InputTutorial::FixedUpdate() {
  if (_blocked) return;
  const float mx = _moveHorizontal.GetAxis(), my = _moveVertical.GetAxis();
  const float cx = _cameraHorizontal.GetAxis(), cy = _cameraVertical.GetAxis();
  // Squared lengths are compared, so 0.01 means a deflection above 0.1: an axis at 0.08 gives
  // 0.0064 and counts as rest.
  const bool input = mx * mx + my * my > kInputThreshold || cx * cx + cy * cy > kInputThreshold;
  if (input && !_isMoving) {
    _isMoving = true;
    SetHint(false);
    _tween.Kill();
  } else if (!input && _isMoving) {
    _isMoving = false;
    _tween.Kill();
    _tween = platform::tween::Tween::DelayedCall(
        kReshowSeconds,
        [this] {
          if (auto* panel = _moveTutorialPanel.Get(); panel && !panel->ActiveSelf()) panel->SetActive(true);
        },
        /*unscaled=*/true);
  }
}

}  // namespace Kordel::Script::Tutorial
