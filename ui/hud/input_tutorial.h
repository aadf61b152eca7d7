#pragma once

#include "characters/kit/q_input.h"
#include "characters/player/player_views.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Tutorial {

// The movement hint the player character carries: hidden while the player moves the stick or the
// camera, shown again after a while without input (unscaled, so also while paused).
class InputTutorial final : public platform::Behaviour, public UI::IInputTutorial {
 public:
  static constexpr float kReshowSeconds = 15;
  static constexpr float kInputThreshold = 0.01f;

  platform::Ref<platform::GameObject> _moveTutorialPanel;

  void ShowTutor() override;
  // Blocking cancels the re-show and hides the hint; unblocking only unblocks.
  void BlockTutorial(bool block) override;

  void FixedUpdate() override;
  void OnDestroy() override { _tween.Kill(); }

 private:
  void SetHint(bool active);

  Pelorn::qCharacterController::GenericInput _moveHorizontal{"Horizontal", "LeftAnalogHorizontal", "Horizontal"};
  Pelorn::qCharacterController::GenericInput _moveVertical{"Vertical", "LeftAnalogVertical", "Vertical"};
  Pelorn::qCharacterController::GenericInput _cameraHorizontal{"Mouse X", "RightAnalogHorizontal", "Mouse X"};
  Pelorn::qCharacterController::GenericInput _cameraVertical{"Mouse Y", "RightAnalogVertical", "Mouse Y"};
  platform::tween::Tween _tween;
  bool _isMoving = true;
  bool _blocked = false;
};

}  // namespace Kordel::Script::Tutorial
