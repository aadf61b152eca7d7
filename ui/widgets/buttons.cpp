/*
 * Implements buttons that answer a press with scaling, and in one case with colour and shaking.
 * ButtonOnFeel turns the engine's click into a short shrink and raises OnClick when that ends,
 * while a routine started on pointer down times the long click. The held button reports down and
 * up at once and leaves its idle and warning motion to the pump and shake effects. Each class
 * records its resting scale before its first tween, and later tweens or resets return to that
 * value.
 */
#include "ui/widgets/buttons.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "ui/widgets/effects.h"

namespace Kordel::Script::UI::View::Component::ButtonExtension {

namespace tw = platform::tween;

void ButtonOnFeel::SetLock(bool isLock) {
  _isLock = isLock;
  if (_button) _button->interactable = !isLock;
  // A lock taken while held also ends the long-press wait.
  if (isLock) StopAllRoutines();
}

void ButtonOnFeel::Start() {
  if (!_button) _button = GetComponent<platform::ui::Button>();
  // A second run would register the click handler twice and might record a scale in mid-tween as
  // the base.
  if (!_button || _started) return;
  _started = true;
  _baseScale = _button->GetTransform().LocalScale();
  _clickToken = _button->onClick.Add([this] { OnButtonClicked(); });
}

void ButtonOnFeel::OnDestroy() {
  // Killed, not completed, so destroying the button does not raise OnClick.
  _tween.Kill();
  if (_button) _button->onClick.Remove(_clickToken);
}

void ButtonOnFeel::OnButtonClicked() {
  // Clicks made during the shrink are dropped, so a quick double click reports once.
  if (_isPressed || _isLock) return;
  _isPressed = true;
  StartAnimation();
}

void ButtonOnFeel::StartAnimation() {
  // An accepted click ends the long-press wait.
  StopAllRoutines();
  _tween.Kill();
  _tween = tw::Scale(_button->GetTransform(), _animationScale, _animationTime)
               .SetUpdate(tw::UpdateMode::Unscaled)
               .OnComplete([this] { OnAnimationComplete(); });
}

void ButtonOnFeel::OnAnimationComplete() {
  if (_button) _button->GetTransform().SetLocalScale(_baseScale);
  OnClick.Execute();
  // Cleared after the handlers have run, so a click arriving from within one of them is still
  // ignored.
  _isPressed = false;
}

void ButtonOnFeel::OnPointerDown(platform::ui::PointerEventData&) {
  if (_isLock) return;
  StartRoutine(LongClickRoutine());
}

void ButtonOnFeel::OnPointerUp(platform::ui::PointerEventData&) { StopAllRoutines(); }

platform::Routine ButtonOnFeel::LongClickRoutine() {
  float held = 0;
  while (held < kLongClickSeconds) {
    // Waits before adding time, so the frame of the press does not count. At 0.5 s a frame the
    // long click comes after four frames, once per hold.
    co_await platform::NextFrame{};
    held += platform::Time::DeltaTime();
  }
  if (!_isLock) OnLongClick.Execute();
}

void ScrollButton::SetScrollSprite(float normalizedPosition) {
  if (!_icon) return;
  // The comparison is strict: with a threshold of 0, position 0 gives _scrollOnEnd and 0.3 gives
  // _scrollOnStart.
  _icon->sprite = normalizedPosition > _startNormalizedPosition ? _scrollOnStart : _scrollOnEnd;
}

platform::Transform& ButtonDownUpAnimation::Target() const {
  return _buttonTransform ? static_cast<platform::Transform&>(*_buttonTransform) : GetTransform();
}

void ButtonDownUpAnimation::Start() { _baseScale = Target().LocalScale(); }

void ButtonDownUpAnimation::KillTween() {
  // Completing jumps to the tween's end value, so a release during the shrink grows back from the
  // full 0.9 and not from a scale in between.
  if (_tween.IsActive()) _tween.Complete();
}

void ButtonDownUpAnimation::OnPointerDown(platform::ui::PointerEventData&) {
  KillTween();
  _tween = tw::Scale(Target(), _animationScale, _animationTime);
  _onButtonDown.Invoke();
}

void ButtonDownUpAnimation::OnPointerUp(platform::ui::PointerEventData&) {
  KillTween();
  _tween = tw::Scale(Target(), _baseScale, _animationTime);
}

void ButtonOnHold::Awake() {
  if (!_buttonTransform) _buttonTransform = dynamic_cast<platform::ui::RectTransform*>(&GetTransform());
  if (!_pumpEffect) _pumpEffect = GetComponent<Effects::UIPumpEffect>();
  if (!_shakeEffect) _shakeEffect = GetComponent<Effects::UIShakeEffect>();
  if (_buttonTransform) _baseScale = _buttonTransform->LocalScale();
}

void ButtonOnHold::Init() {
  // Must come first: the effects record their resting scale and position in their own Init, so the
  // button has to be back at rest by then.
  CleanUp();
  if (_pumpEffect) {
    _pumpEffect->Init();
    _pumpEffect->SetIsPressed(false);
    _pumpEffect->StartContinuousPumping();
  }
  if (_shakeEffect) _shakeEffect->Init();
}

void ButtonOnHold::CleanUp() {
  // Cleared before the push tween is completed, because that can run UpdateColor, which would
  // otherwise apply the held colours. Any colour tween started this way is killed just below. The
  // safe and warning flags are kept for the next press.
  _isPressed = false;
  if (_pushTween.IsActive()) _pushTween.Complete();
  if (_buttonTransform) _buttonTransform->SetLocalScale(_baseScale);
  for (auto& tween : _colorTweens) tween.Kill();
  _colorTweens.clear();
  for (auto& image : _buttonImages)
    if (image) image->color = _normalColor;
  StopShake();
}

void ButtonOnHold::OnDisable() {
  CleanUp();
  if (_pumpEffect) _pumpEffect->StartContinuousPumping();
}

void ButtonOnHold::OnDestroy() {
  // Killing leaves out the completion callback, so UpdateColor does not run on a button being
  // destroyed.
  _pushTween.Kill();
  for (auto& tween : _colorTweens) tween.Kill();
  OnKeyDown.Dispose();
  OnKeyUp.Dispose();
}

void ButtonOnHold::OnPointerDown(platform::ui::PointerEventData&) {
  _isPressed = true;
  if (_pumpEffect) {
    // The pump is stopped before the shrink starts, since both may scale the same transform.
    _pumpEffect->SetIsPressed(true);
    _pumpEffect->StopContinuousPumping();
  }
  StopShake();
  if (_pushTween.IsActive()) _pushTween.Complete();
  if (_buttonTransform)
    _pushTween = tw::Scale(*_buttonTransform, _animationScale, _animationTime)
                     .SetUpdate(tw::UpdateMode::Unscaled)
                     .OnComplete([this] { UpdateColor(); });
  OnKeyDown.Execute();
}

void ButtonOnHold::OnPointerUp(platform::ui::PointerEventData&) {
  // Set first, so that completing an unfinished shrink below picks the normal colour.
  _isPressed = false;
  if (_pumpEffect) {
    _pumpEffect->SetIsPressed(false);
    _pumpEffect->StartContinuousPumping();
  }
  if (_pushTween.IsActive()) _pushTween.Complete();
  if (_buttonTransform)
    _pushTween = tw::Scale(*_buttonTransform, _baseScale, _animationTime)
                     .SetUpdate(tw::UpdateMode::Unscaled)
                     .OnComplete([this] { UpdateColor(); });
  OnKeyUp.Execute();
}

void ButtonOnHold::SetSafe(bool isSafe) {
  _isSafe = isSafe;
  UpdateColor();
}

void ButtonOnHold::SetWarning(bool isWarning) {
  _isWarning = isWarning;
  UpdateColor();
}

void ButtonOnHold::UpdateColor() {
  if (!_isPressed) {
    TweenColor(_normalColor);
    StopShake();
  } else if (_isSafe) {
    // Safe is tested before warning: with both flags set the button shows the safe colour and does
    // not shake.
    TweenColor(_safeColor);
    StopShake();
  } else if (_isWarning) {
    TweenColor(_warningColor);
    if (_shakeEffect) _shakeEffect->StartShake();
  } else {
    TweenColor(_normalColor);
    StopShake();
  }
}

void ButtonOnHold::TweenColor(platform::Color color) {
  // Old tweens go first, or two of them would pull the same image towards different colours.
  for (auto& tween : _colorTweens) tween.Kill();
  _colorTweens.clear();
  for (auto& image : _buttonImages) {
    if (!image) continue;
    _colorTweens.push_back(tw::ColorTo(*image, color, _animationTime).SetUpdate(tw::UpdateMode::Unscaled));
  }
}

void ButtonOnHold::StopShake() {
  if (_shakeEffect) _shakeEffect->StopShake();
}

}  // namespace Kordel::Script::UI::View::Component::ButtonExtension
