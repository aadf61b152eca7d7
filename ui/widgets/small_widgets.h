/*
 * Components that turn simple calls into changes on the UI parts held in their public fields.
 * Those fields have to be filled before the widget is used; many members skip an empty one, but
 * not all do. State flows in through setters, and user input flows back out as a click stream, a
 * command or a reactive property. Widgets with tweens also tie them to their lifetime by stopping
 * them in OnDestroy, and the scroller follows its enabled state as well.
 */
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/reactive_property.h"
#include "platform/reactive/unit.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_effects.h"

namespace Kordel::Script::UI::View::Component::Texts {
// Declared without their definitions to keep the text header out of this one. Code that calls
// through these references has to include it.
class ShadowedText;
class TextWrapper;
}  // namespace Kordel::Script::UI::View::Component::Texts

namespace Kordel::Script::UI::View::Component::Shop {

// The watch-ad button: its look follows whether an ad can be watched.
class AdsButton : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> _button;
  platform::Ref<platform::ui::Image> _background;
  // SetEnable writes one of these two names into the background's sprite.
  std::string _defaultBackground;
  std::string _disableBackground;
  platform::Ref<platform::ui::ShineEffect> _shinyEffect;
  platform::Ref<Texts::ShadowedText> _buttonText;
  platform::Ref<platform::GameObject> _icon;

  // Each subscription adds its own handler to the button and removes it again when disposed.
  platform::reactive::Observable<platform::reactive::Unit> OnClick() const;
  void SetEnable(bool enable);
  void SetIconVisability(bool visible);
  void SetText(const std::string& text);
};

// A button whose sprite, clickability and shine follow a single enabled flag.
class ShopButton : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> _button;
  platform::Ref<platform::ui::Image> _backgroundButton;
  std::string _enableBackground;
  std::string _disableBackground;
  platform::Ref<platform::ui::ShineEffect> _shinyEffect;

  // Dereferences _button without a test, so the field must be assigned before the first call.
  platform::ui::Button::ButtonClickedEvent& onClick() const { return _button->onClick; }
  // Enabled again while enabled keeps a running shine where it is.
  void SetEnable(bool enable);
};

}  // namespace Kordel::Script::UI::View::Component::Shop

namespace Kordel::Script::UI::View::Component::Toggles {

// One side of a Toggle: the background shown in that state and the mark its knob moves to. With no
// mark assigned, the knob stays where it is.
class ToggleItem : public platform::Behaviour {
 public:
  std::string _background;
  platform::Ref<platform::Transform> _markPosition;
  const std::string& Background() const { return _background; }
  platform::Transform* MarkPosition() const { return _markPosition.Get(); }
};

// A two-state switch whose knob moves between two marks.
class Toggle : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> _button;
  platform::Ref<platform::Transform> _mark;
  platform::Ref<platform::ui::Image> _background;
  platform::Ref<ToggleItem> _toggleEnable;
  platform::Ref<ToggleItem> _toggleDisable;
  // Carries the new state, and stays silent when SetToggle repeats the current one.
  platform::reactive::ReactiveCommand<bool> OnToggleChanged;

  bool IsEnable() const { return _isEnable; }
  void Initialize();
  void Dispose();
  void SetToggle(bool value);

 private:
  // Starting off does not touch the knob or the background, and a first SetToggle(false) returns
  // early. The scene itself therefore has to show the off look.
  bool _isEnable = false;
};

}  // namespace Kordel::Script::UI::View::Component::Toggles

namespace Kordel::Script::UI::View::Component {

// A health bar that glides to each new value and shakes as it does. Fill, shake and colour have a
// tween each, so restarting one does not cut off the others.
class HealthSliderView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Slider> _slider;
  // Seconds, shared by the fill, the shake and the colour change.
  float _animationDuration = 0.5f;
  float _shakeStrength = 1;
  platform::Ref<platform::ui::Image> _fillImage;

  void Initialize(float maxHealth, bool fillImmediately);
  void SetHealth(float value);
  void SetColor(platform::Color color);
  void Shake();
  void ResetShake();
  void Dispose();

  void OnDestroy() override { Dispose(); }

 private:
  platform::tween::Tween _shakeTween;
  platform::tween::Tween _fillTween;
  platform::tween::Tween _colorTween;
};

// "n" and "max" in two texts; n can count up to its new value.
class QuantityFromMaxTextView : public platform::Behaviour {
 public:
  platform::Ref<Texts::TextWrapper> _quantityText;
  platform::Ref<Texts::TextWrapper> _maxQuantityText;
  float _counterDuration = 0.2f;
  // Killed at the start of each SetQuantity, animated or not, so an old count cannot overwrite a
  // newer number.
  platform::tween::Tween CounterTween;

  QuantityFromMaxTextView& SetQuantity(int quantity, bool useAnimation);
  QuantityFromMaxTextView& SetMaxQuantity(int maxQuantity);
  int Quantity() const { return _quantity; }

  void OnDestroy() override { CounterTween.Kill(); }

 private:
  // The last number passed to SetQuantity and the start of the next count; the first animated call
  // thus counts from 0.
  int _quantity = 0;
};

// Scrolls an image's texture upwards without end, on unscaled time.
class BackgroundMover : public platform::Behaviour {
 public:
  // Texture-offset units per frame at the reference rate; each step is scaled by the frame's
  // unscaled time so that the speed does not follow the frame rate.
  static constexpr float kReferenceFrameRate = 60;
  float _scrollSpeed = -0.0025f;
  platform::Ref<platform::ui::Image> _image;

  void StartAnimation();
  void StopAnimation();
  bool IsRunning() const { return _isStart; }
  platform::Vector2 Offset() const { return _offset; }

  // Start and OnEnable may both run when the object first becomes active; _isStart turns the
  // second call into a no-op. OnEnable is also what resumes the scroll after a disable.
  void Start() override { StartAnimation(); }
  void OnEnable() override { StartAnimation(); }
  void OnDisable() override { StopAnimation(); }
  void OnDestroy() override { StopAnimation(); }

 private:
  void Step();
  // Survives a stop, so the scroll resumes where it left off.
  platform::Vector2 _offset{};
  platform::tween::Tween _mover;
  // Set only once an image is known to be there, and cleared by each stop.
  bool _isStart = false;
};

// Two images set by sprite name. The pattern setters return the widget for chaining.
class MovementBackground : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> _backgroundImage;
  platform::Ref<platform::ui::Image> _patternImage;

  void SetBackground(const std::string& sprite);
  MovementBackground& SetPattern(const std::string& sprite);
  MovementBackground& SetPatternColor(platform::Color color);
};

// The place and size of a highlight hole.
class UnmaskSelector : public platform::Behaviour {
 public:
  struct Parameters {
    Parameters(platform::Vector2 worldPosition, platform::Vector2 sizeDelta)
        : WorldPosition(worldPosition), SizeDelta(sizeDelta) {}
    platform::Vector2 WorldPosition;
    platform::Vector2 SizeDelta;
  };
  // Optional; Setup uses the component's own transform when this is empty.
  platform::Ref<platform::ui::RectTransform> _rect;

  void Setup(const Parameters& parameters);
};

}  // namespace Kordel::Script::UI::View::Component

namespace Kordel::Script::UI::Input {

// Turns a preview character by horizontal drags.
class CharacterRotationInput : public platform::Behaviour, public platform::ui::IDragHandler {
 public:
  float _rotationSpeed = 0.5f;
  platform::Vector3 _defaultRotation{0, 180, 0};
  // Starts at the same angle as _defaultRotation. A default changed later reaches this property
  // and _rotationY only through ResetRotation.
  platform::reactive::ReactiveProperty<platform::Vector3> Rotation{platform::Vector3{0, 180, 0}};

  void ResetRotation();
  float RotationY() const { return _rotationY; }
  void OnDrag(platform::ui::PointerEventData& data) override;

 private:
  // The running angle that drags add to. It has to match the y of Rotation, or the next drag would
  // make the character jump.
  float _rotationY = 180;
};

}  // namespace Kordel::Script::UI::Input
