#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::UI::View::Component::Texts {

// A text with a drop shadow: at start it copies its own object as "<name>_Shadow", behind it,
// and moves itself into that copy, offset by (-_OffSetX, -_OffSetY).
class ShadowedText : public platform::Behaviour {
 public:
  static constexpr const char* kShadowSuffix = "_Shadow";

  platform::Color _shadowColor{0, 0, 0, 1};
  float _OffSetX = 0;
  float _OffSetY = -3;

  void SetText(const std::string& text);
  void SetText(const std::string& text, platform::Color color);
  void RefreshColor();
  void SetActiveText(bool active);
  void SetActive(bool active);
  std::string GetText();
  platform::tween::Tween DoCounter(int fromValue, int toValue, float duration, const std::string& prefix, float delay,
                                   const std::string& postfix);
  // Blinks both texts: after 0.25 s down to alpha 0.1 over the duration and back, endlessly.
  platform::tween::Tween DoFade(int fadeDuration);
  platform::tween::Tween DoFade(float value, float duration, platform::tween::Ease ease, bool isLoop);
  platform::tween::Tween DoScale(float value, float duration, platform::tween::Ease ease, bool isLoop);

  platform::ui::Text* MainText();
  platform::ui::Text* ShadowText() { return _shadowText.Get(); }
  bool HasShadow() { return MainText() && _shadowText && _shadowText.Get() != MainText(); }

  void Awake() override;
  void Start() override;

 private:
  void FindText();
  void BuildShadow();

  platform::Ref<platform::ui::Text> _shadowText;
  platform::Ref<platform::ui::Text> _mainText;
  platform::Color _mainTextColor{1, 1, 1, 1};
  bool _found = false;
};

// A text with an optional second text that mirrors its words and font style, never its colour.
class TextWrapper : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> _text;
  platform::Ref<platform::ui::Text> _shadowText;

  void SetText(const std::string& text);
  std::string GetText() const { return _text ? _text->GetText() : std::string(); }
  platform::Color color() const { return _text ? _text->color : platform::Color::White(); }
  void color(platform::Color value) {
    if (_text) _text->color = value;
  }
  platform::ui::FontStyle fontStyle() const { return _text ? _text->fontStyle : platform::ui::FontStyle::Normal; }
  void fontStyle(platform::ui::FontStyle style);
  void SetTextAndEnable(const std::string& text, bool enable);
  platform::tween::Tween DoCounter(int fromValue, int toValue, float duration, float delay);

  void Awake() override;

 private:
  void Mirror();
};

}  // namespace Kordel::Script::UI::View::Component::Texts
