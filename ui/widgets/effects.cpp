/*
 * Implements two widget effects: a pump that repeats on a timer, and an endless shake. When the
 * pump's timer ends, its handler plays one pump and starts the timer again, until pumping is
 * switched off or the button is pressed. Both effects record their resting state in Init and
 * return to it when stopped, so Init must be called while the widget is at rest.
 */
#include "ui/widgets/effects.h"

#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::UI::View::Component::Effects {

namespace tw = platform::tween;

namespace {
bool SameScale(platform::Vector3 a, platform::Vector3 b) {
  platform::Vector3 d = a - b;
  // Compares squared lengths, so the limit is a distance of 0.00001: a difference of 0.00002 on
  // one axis gives 4e-10 and counts as another scale.
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
}  // namespace

tw::ShakeSettings WidgetShakeSettings() {
  tw::ShakeSettings settings;
  settings.vibrato = 10;
  settings.randomness = 90;
  settings.snapping = false;
  settings.fadeOut = true;
  settings.fullRandomness = true;
  return settings;
}

platform::Transform& UIPumpEffect::Target() const {
  return _rectTransform ? static_cast<platform::Transform&>(*_rectTransform) : GetTransform();
}

bool UIPumpEffect::AtBaseScale() const { return SameScale(Target().LocalScale(), _baseScale); }

Services::Timer::TweenTimer& UIPumpEffect::PumpTimer() {
  if (!_pumpTimerInstance) _pumpTimerInstance = std::make_unique<Services::Timer::TweenTimer>();
  return *_pumpTimerInstance;
}

void UIPumpEffect::Init() {
  _rectTransform = dynamic_cast<platform::ui::RectTransform*>(&GetTransform());
  _baseScale = Target().LocalScale();
  // Drops the earlier subscription, so that calling Init again does not leave two handlers on the
  // same timer.
  if (_disposables) _disposables->Dispose();
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _disposables->Add(PumpTimer().OnTimerEnded.Subscribe([this](auto) {
    if (!_isContinuousPumpingActive || _isButtonCurrentlyPressed) {
      PumpTimer().StopTimer();
      return;
    }
    PlayPumpAnimation();
    // The delay runs from the start of the pump, not from its end.
    PumpTimer().StartTimer(_delayBeforePump);
  }));
  _initialized = true;
}

void UIPumpEffect::StartContinuousPumping() {
  _isContinuousPumpingActive = true;
  // While pressed only the wish to pump is stored; SetIsPressed(false) starts the timer later.
  if (_isButtonCurrentlyPressed) return;
  StopPumpAnimation();
  PumpTimer().StartTimer(_delayBeforePump);
}

void UIPumpEffect::StopContinuousPumping() {
  _isContinuousPumpingActive = false;
  if (_pumpTimerInstance) _pumpTimerInstance->StopTimer();
  StopPumpAnimation();
}

void UIPumpEffect::StopPumpAnimation() {
  if (_pumpTween.IsActive()) _pumpTween.Complete();
  // During a press the scale belongs to the press animation, so it is not reset here.
  if (_isButtonCurrentlyPressed || AtBaseScale()) return;
  Target().SetLocalScale(_baseScale);
}

void UIPumpEffect::SetIsPressed(bool isPressed) {
  // Stored first, because both calls below read it. A release starts pumping even if it was off
  // before the press.
  _isButtonCurrentlyPressed = isPressed;
  if (isPressed)
    StopContinuousPumping();
  else
    StartContinuousPumping();
}

void UIPumpEffect::DoOnePump() {
  // Switches the repeating pump off, so exactly one follows, or none while the button is pressed.
  StopContinuousPumping();
  PlayPumpAnimation();
}

void UIPumpEffect::PlayPumpAnimation() {
  if (_isButtonCurrentlyPressed) return;
  platform::Transform& target = Target();
  if (!AtBaseScale()) target.SetLocalScale(_baseScale);
  _pumpTween.Kill();
  // Grows, dips and returns to the base scale. Ending there is what lets StopPumpAnimation
  // complete the sequence and land at rest. The three shares must add up to 1 for the whole to
  // last _pumpDuration.
  _pumpTween = tw::Tween::Sequence()
                   .Append(tw::Scale(target, _baseScale * _pumpUpscale, _pumpDuration * _pumpDurationToUpscalePercentage)
                               .SetEase(tw::Ease::OutQuad))
                   .Append(tw::Scale(target, _baseScale * _pumpDownscale,
                                     _pumpDuration * _pumpDurationToDownscalePercentage)
                               .SetEase(tw::Ease::InQuad))
                   .Append(tw::Scale(target, _baseScale, _pumpDuration * _pumpDurationToDefaultPercentage)
                               .SetEase(tw::Ease::OutQuint))
                   .SetUpdate(tw::UpdateMode::Unscaled);
}

void UIPumpEffect::Dispose() {
  // The handler goes before the timer stops, so it cannot start another round.
  if (_disposables) _disposables->Dispose();
  StopContinuousPumping();
  // Without Init no resting scale has been recorded, so the widget is left as it is.
  if (_initialized) Target().SetLocalScale(_baseScale);
}

void UIPumpEffect::OnDestroy() {
  if (_disposables) _disposables->Dispose();
  _pumpTween.Kill();
  if (_pumpTimerInstance) _pumpTimerInstance->StopTimer();
}

void UIShakeEffect::Init() {
  _rectTransform = dynamic_cast<platform::ui::RectTransform*>(&GetTransform());
  _initialPosition = GetTransform().LocalPosition();
}

void UIShakeEffect::StartShake() {
  _shakeTween.Kill();
  _shakeTween = tw::ShakePosition(GetTransform(), _shakeDuration, _shakeDistance, WidgetShakeSettings())
                    .SetLoops(-1, tw::LoopType::Yoyo)
                    .SetUpdate(tw::UpdateMode::Unscaled);
}

void UIShakeEffect::StopShake() {
  if (_shakeTween.IsActive()) _shakeTween.Complete();
  // An endless tween has no natural end to complete to, so it is killed as well.
  _shakeTween.Kill();
  // Before Init _rectTransform is not set, which keeps an early stop from moving the widget to a
  // position never recorded.
  if (_rectTransform) GetTransform().SetLocalPosition(_initialPosition);
}

}  // namespace Kordel::Script::UI::View::Component::Effects
