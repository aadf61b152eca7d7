/*
 * Drives small widgets by passing plain calls on to the images, buttons, sliders and texts they
 * refer to. Most members test a reference before using it, so a widget with a part left unassigned
 * still updates the others. Animated widgets keep the handle of their tween in a field, which lets
 * a later call or the destruction of the widget stop it; this matters because several tween
 * callbacks capture the widget itself.
 */
#include "ui/widgets/small_widgets.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tween/shake.h"
#include "platform/tween/ui_tweens.h"
#include "ui/widgets/effects.h"
#include "ui/widgets/texts.h"
#include "ui/widgets/ui_streams.h"

namespace tw = platform::tween;

namespace Kordel::Script::UI::View::Component::Shop {

platform::reactive::Observable<platform::reactive::Unit> AdsButton::OnClick() const {
  // Without a button the caller gets an empty stream and can subscribe without a check of its own.
  if (!_button) return platform::reactive::Empty<platform::reactive::Unit>();
  return OnClickAsObservable(*_button);
}

void AdsButton::SetEnable(bool enable) {
  if (_button) _button->interactable = enable;
  if (_background) _background->sprite = enable ? _defaultBackground : _disableBackground;
  if (_shinyEffect) _shinyEffect->SetEnabled(enable);
}

void AdsButton::SetIconVisability(bool visible) {
  if (_icon) _icon->SetActive(visible);
}

void AdsButton::SetText(const std::string& text) {
  if (_buttonText) _buttonText->SetText(text);
}

void ShopButton::SetEnable(bool enable) {
  if (_backgroundButton) _backgroundButton->sprite = enable ? _enableBackground : _disableBackground;
  if (_button) _button->interactable = enable;
  if (!_shinyEffect) return;
  // Disabling rewinds the shine and enabling rewinds it again before playing, so after a disabled
  // spell the sweep starts from its beginning.
  if (!enable) {
    _shinyEffect->Stop();
    _shinyEffect->Reset();
  } else if (!_shinyEffect->IsPlaying()) {
    _shinyEffect->Reset();
    _shinyEffect->Play();
  }
}

}  // namespace Kordel::Script::UI::View::Component::Shop

namespace Kordel::Script::UI::View::Component::Toggles {

void Toggle::Initialize() {
  // Call once per Dispose: a second handler would flip the switch twice on one click and leave it
  // where it was.
  if (_button) _button->onClick.Add([this] { SetToggle(!IsEnable()); });
}

void Toggle::Dispose() {
  // Empties the button's whole click list, including handlers that other code added to it.
  if (_button) _button->onClick.Clear();
}

void Toggle::SetToggle(bool value) {
  if (value == _isEnable) return;
  _isEnable = value;
  ToggleItem* item = (value ? _toggleEnable : _toggleDisable).Get();
  if (item) {
    if (_mark && item->MarkPosition()) _mark->SetPosition(item->MarkPosition()->Position());
    if (_background) _background->sprite = item->Background();
  }
  // Runs last, so that subscribers find the state, knob and background already changed.
  OnToggleChanged.Execute(value);
}

}  // namespace Kordel::Script::UI::View::Component::Toggles

namespace Kordel::Script::UI::View::Component {

void HealthSliderView::Initialize(float maxHealth, bool fillImmediately) {
  if (!_slider) return;
  _slider->SetMaxValue(maxHealth);
  _slider->SetValue(fillImmediately ? maxHealth : 0);
}

// Any call shakes the bar, whether the health rises, falls or stays the same.
void HealthSliderView::SetHealth(float value) {
  if (!_slider) return;
  _fillTween.Kill();
  _fillTween = tw::ValueTo(*_slider, value, _animationDuration);
  Shake();
}

void HealthSliderView::Shake() {
  if (!_slider) return;
  platform::Transform& transform = _slider->GetTransform();
  // A shake cut off midway leaves an offset that the next one would take as its centre. The slider
  // therefore has to rest at its parent's local origin.
  transform.SetLocalPosition({0, 0, 0});
  _shakeTween.Kill();
  _shakeTween = tw::ShakePosition(transform, _animationDuration, _shakeStrength, Effects::WidgetShakeSettings())
                    .OnComplete([this] { ResetShake(); });
}

void HealthSliderView::ResetShake() {
  if (_slider) _slider->GetTransform().SetLocalPosition({0, 0, 0});
}

void HealthSliderView::SetColor(platform::Color color) {
  if (!_fillImage) return;
  _colorTween.Kill();
  _colorTween = tw::ColorTo(*_fillImage, color, _animationDuration);
}

void HealthSliderView::Dispose() {
  _shakeTween.Kill();
  _fillTween.Kill();
  _colorTween.Kill();
  // The killed shake may have left the bar off centre.
  ResetShake();
}

QuantityFromMaxTextView& QuantityFromMaxTextView::SetQuantity(int quantity, bool useAnimation) {
  CounterTween.Kill();
  if (_quantityText) {
    if (useAnimation)
      CounterTween = _quantityText->DoCounter(_quantity, quantity, _counterDuration, 0);
    else
      _quantityText->SetText(std::to_string(quantity));
  }
  // Takes the target at once, even while the digits are still counting. A call with 8 during a
  // count from 0 to 5 therefore counts from 5 to 8.
  _quantity = quantity;
  return *this;
}

QuantityFromMaxTextView& QuantityFromMaxTextView::SetMaxQuantity(int maxQuantity) {
  if (_maxQuantityText) _maxQuantityText->SetText(std::to_string(maxQuantity));
  return *this;
}

void BackgroundMover::StartAnimation() {
  if (_isStart) return;
  if (!_image) {
    platform::Log::Error("Image component not assigned!");
    SetEnabled(false);
    return;
  }
  _isStart = true;
  // The tween serves only as a frame clock: its value is ignored and Step works out the movement.
  // Its 100 seconds and endless loops just keep the calls coming, also while game time stands
  // still.
  _mover = tw::Tween::To(0.0f, 1.0f, 100.0f, [this](float) { Step(); })
               .SetEase(tw::Ease::Linear)
               .SetLoops(-1, tw::LoopType::Restart)
               .SetUpdate(tw::UpdateMode::Unscaled);
}

void BackgroundMover::Step() {
  // At the default speed a frame of 1/60 s adds -0.0025 and one of 1/30 s adds -0.005, which makes
  // -0.15 a second either way.
  _offset.y += _scrollSpeed * platform::Time::UnscaledDeltaTime() * kReferenceFrameRate;
  if (_offset.y > 1) _offset.y -= 1;
  if (_image) _image->mainTextureOffset = _offset;
}

void BackgroundMover::StopAnimation() {
  _mover.Kill();
  _isStart = false;
}

void MovementBackground::SetBackground(const std::string& sprite) {
  if (_backgroundImage) _backgroundImage->sprite = sprite;
}

MovementBackground& MovementBackground::SetPattern(const std::string& sprite) {
  if (_patternImage) _patternImage->sprite = sprite;
  return *this;
}

MovementBackground& MovementBackground::SetPatternColor(platform::Color color) {
  if (_patternImage) _patternImage->color = color;
  return *this;
}

void UnmaskSelector::Setup(const Parameters& parameters) {
  // An unassigned _rect falls back to the component's own transform; if that is no RectTransform,
  // nothing happens.
  platform::ui::RectTransform* rect = _rect ? _rect.Get() : dynamic_cast<platform::ui::RectTransform*>(&GetTransform());
  if (!rect) return;
  rect->SetPosition({parameters.WorldPosition.x, parameters.WorldPosition.y, 0});
  rect->SetSizeDelta(parameters.SizeDelta);
}

}  // namespace Kordel::Script::UI::View::Component

namespace Kordel::Script::UI::Input {

void CharacterRotationInput::OnDrag(platform::ui::PointerEventData& data) {
  // A drag to the right lowers the angle: 10 units at speed 0.5 turn 180 into 175. The angle is
  // not wrapped, so long drags can leave the range 0 to 360.
  _rotationY -= data.delta.x * _rotationSpeed;
  Rotation.SetValue({0, _rotationY, 0});
}

void CharacterRotationInput::ResetRotation() {
  _rotationY = _defaultRotation.y;
  // Notifies even when Rotation already holds the default, so a reset reaches the subscribers each
  // time.
  Rotation.SetValueAndForceNotify(_defaultRotation);
}

}  // namespace Kordel::Script::UI::Input
