#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "services/analytics/analytics_sources.h"

namespace Kordel::Script::UI::View::Component::Effects {
class UIPumpEffect;
class UIShakeEffect;
}  // namespace Kordel::Script::UI::View::Component::Effects

namespace Kordel::Script::UI::View::Component::ButtonExtension {

// A button that shrinks for a moment before it reports the click, and reports a long click
// after two seconds held (game time).
class ButtonOnFeel : public platform::Behaviour,
                     public platform::ui::IPointerDownHandler,
                     public platform::ui::IPointerUpHandler {
 public:
  static constexpr float kLongClickSeconds = 2.0f;

  platform::Ref<platform::ui::Button> _button;
  platform::Vector3 _animationScale{0.9f, 0.9f, 0.9f};
  float _animationTime = 0.15f;

  platform::reactive::ReactiveCommand<> OnClick;
  platform::reactive::ReactiveCommand<> OnLongClick;

  // Locked: no shrink, no click, and (unlike a plain wait) no long click either.
  void SetLock(bool isLock);
  bool IsLock() const { return _isLock; }
  bool IsPressed() const { return _isPressed; }

  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(platform::ui::PointerEventData& data) override;
  void OnPointerUp(platform::ui::PointerEventData& data) override;

 protected:
  virtual void StartAnimation();
  virtual void OnAnimationComplete();

 private:
  void OnButtonClicked();
  platform::Routine LongClickRoutine();

  bool _isPressed = false;
  platform::tween::Tween _tween;
  platform::Vector3 _baseScale{1, 1, 1};
  bool _isLock = false;
  bool _started = false;
  platform::CallbackList<>::Token _clickToken{};
};

// A press-feel button whose icon points the way its list will scroll.
class ScrollButton : public ButtonOnFeel {
 public:
  platform::Ref<platform::ui::Image> _icon;
  std::string _scrollOnEnd;
  std::string _scrollOnStart;
  float _startNormalizedPosition = 0;

  float StartNormalizedPosition() const { return _startNormalizedPosition; }
  void SetStartNormalizedPosition(float value) { _startNormalizedPosition = value; }
  void SetScrollSprite(float normalizedPosition);
};

// Shrinks while held and springs back on release (the jump button); game time.
class ButtonDownUpAnimation : public platform::Behaviour,
                              public platform::ui::IPointerDownHandler,
                              public platform::ui::IPointerUpHandler,
                              public Analytics::IButtonDownUpAnimation {
 public:
  platform::Ref<platform::ui::RectTransform> _buttonTransform;
  platform::Vector3 _animationScale{0.9f, 0.9f, 0.9f};
  float _animationTime = 0.15f;
  // Raised on every press, after the shrink has started.
  platform::CallbackList<>& OnButtonDown() override { return _onButtonDown; }

  void KillTween();

  void Start() override;
  void OnDestroy() override { KillTween(); }
  void OnPointerDown(platform::ui::PointerEventData& data) override;
  void OnPointerUp(platform::ui::PointerEventData& data) override;

 private:
  platform::Transform& Target() const;
  platform::CallbackList<> _onButtonDown;
  platform::tween::Tween _tween;
  platform::Vector3 _baseScale{1, 1, 1};
};

// A button that acts while it is held: it pumps while idle, and while held it shows the safe
// or warning colour (the warning one shaking).
class ButtonOnHold : public platform::Behaviour,
                     public platform::ui::IPointerDownHandler,
                     public platform::ui::IPointerUpHandler {
 public:
  platform::Ref<platform::ui::RectTransform> _buttonTransform;
  std::vector<platform::Ref<platform::ui::Image>> _buttonImages;
  platform::Ref<Effects::UIPumpEffect> _pumpEffect;
  platform::Ref<Effects::UIShakeEffect> _shakeEffect;
  platform::Color _normalColor{1, 1, 1, 1};
  platform::Color _safeColor{0, 1, 0, 1};
  platform::Color _warningColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  float _animationScale = 0.9f;
  float _animationTime = 0.15f;

  platform::reactive::ReactiveCommand<> OnKeyDown;
  platform::reactive::ReactiveCommand<> OnKeyUp;

  void Init();
  void SetSafe(bool isSafe);
  void SetWarning(bool isWarning);
  bool IsPressed() const { return _isPressed; }
  bool IsSafe() const { return _isSafe; }
  bool IsWarning() const { return _isWarning; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(platform::ui::PointerEventData& data) override;
  void OnPointerUp(platform::ui::PointerEventData& data) override;

 private:
  void CleanUp();
  void UpdateColor();
  void TweenColor(platform::Color color);
  void StopShake();

  platform::tween::Tween _pushTween;
  std::vector<platform::tween::Tween> _colorTweens;
  platform::Vector3 _baseScale{1, 1, 1};
  bool _isPressed = false;
  bool _isSafe = false;
  bool _isWarning = false;
};

}  // namespace Kordel::Script::UI::View::Component::ButtonExtension
