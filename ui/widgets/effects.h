#pragma once

#include <memory>

#include "foundation/runtime/timer/tween_timer.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/tween/shake.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace Kordel::Script::UI::View::Component::Effects {

// The widgets' shake: 10 vibrations, randomness 90, no snapping, fading out, every direction
// drawn afresh.
platform::tween::ShakeSettings WidgetShakeSettings();

// Pumps its node (up, down, back) every _delayBeforePump seconds while it is not pressed.
// The wait between pumps runs on game time, the pump itself on unscaled time.
class UIPumpEffect : public platform::Behaviour {
 public:
  float _delayBeforePump = 1;
  float _pumpDuration = 0.5f;
  float _pumpDurationToUpscalePercentage = 0.15f;
  float _pumpDurationToDownscalePercentage = 0.4f;
  float _pumpDurationToDefaultPercentage = 0.45f;
  float _pumpUpscale = 1.1f;
  float _pumpDownscale = 0.9f;

  void Init();
  void SetIsPressed(bool isPressed);
  void StartContinuousPumping();
  void StopContinuousPumping();
  void StopPumpAnimation();
  void DoOnePump();
  void PlayPumpAnimation();
  void Dispose();
  Services::Timer::TweenTimer& PumpTimer();

  bool IsContinuousPumpingActive() const { return _isContinuousPumpingActive; }
  bool IsPumping() const { return _pumpTween.IsActive(); }

  void OnDisable() override { Dispose(); }
  void OnDestroy() override;

 private:
  platform::Transform& Target() const;
  bool AtBaseScale() const;

  platform::Ref<platform::ui::RectTransform> _rectTransform;
  platform::Vector3 _baseScale{1, 1, 1};
  std::unique_ptr<Services::Timer::TweenTimer> _pumpTimerInstance;
  platform::tween::Tween _pumpTween;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
  bool _isContinuousPumpingActive = false;
  bool _isButtonCurrentlyPressed = false;
  bool _initialized = false;
};

// Jitters its node around where it stood, endlessly and on unscaled time, until stopped.
class UIShakeEffect : public platform::Behaviour {
 public:
  float _shakeDistance = 5;
  float _shakeDuration = 0.1f;

  void Init();
  void StartShake();
  void StopShake();
  bool IsShaking() const { return _shakeTween.IsActive(); }

  void OnDisable() override { StopShake(); }
  void OnDestroy() override { _shakeTween.Kill(); }

 private:
  platform::Ref<platform::ui::RectTransform> _rectTransform;
  platform::Vector3 _initialPosition{};
  platform::tween::Tween _shakeTween;
};

}  // namespace Kordel::Script::UI::View::Component::Effects
