/*
 * Keeps a text and its shadow showing the same words. ShadowedText clones its own object in Start
 * and moves into the clone; until then its shadow reference points at the main text, which
 * HasShadow reads as having none. SetText writes to both, while the colour it takes goes to the
 * main text alone. The animations include the shadow only if it exists when they are created, so
 * they should be requested after Start. TextWrapper mirrors in the same spirit, but onto a second
 * text assigned from outside.
 */
#include "ui/widgets/texts.h"

#include <utility>

#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/rect_transform.h"

namespace Kordel::Script::UI::View::Component::Texts {

namespace tw = platform::tween;
using platform::ui::RectTransform;

namespace {
void Write(platform::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

// Runs from whichever member needs the text first, since SetText may be called before Awake. The
// search happens once: a Text added after a failed search is not picked up. The colour read here
// is what RefreshColor restores until a coloured SetText replaces it.
void ShadowedText::FindText() {
  if (_found) return;
  _found = true;
  _mainText = GetComponent<platform::ui::Text>();
  _shadowText = _mainText;
  if (_mainText) _mainTextColor = _mainText->color;
}

platform::ui::Text* ShadowedText::MainText() {
  FindText();
  return _mainText.Get();
}

void ShadowedText::Awake() { FindText(); }

void ShadowedText::Start() { BuildShadow(); }

void ShadowedText::BuildShadow() {
  FindText();
  if (!_mainText) return;
  platform::Transform* parent = GetTransform().Parent();
  if (parent && parent->GetGameObject().Name().find(kShadowSuffix) != std::string::npos) {
    // A copy of a text whose shadow was built already: its parent is the shadow.
    if (auto* shadow = parent->GetGameObject().GetComponent<platform::ui::Text>()) _shadowText = shadow;
    return;
  }
  // A second Start normally ends at the parent test above, because the text now sits inside its
  // shadow. This test covers a text that was moved elsewhere since.
  if (HasShadow()) return;
  platform::GameObject* self = &GetGameObject();
  // The clone takes over this place among the siblings, so the pair keeps the drawing order the
  // text had.
  int index = GetTransform().GetSiblingIndex();
  platform::InstantiateParams params;
  params.parent = parent;
  params.keepWorldPose = false;
  auto clone = platform::InstantiateCopy(*self, params);
  clone->SetName(self->Name() + kShadowSuffix);
  clone->GetTransform().SetSiblingIndex(index);
  // The clone carries this component too. It has to go at once, before its own Start could build a
  // shadow of the shadow.
  if (auto* copy = clone->GetComponent<ShadowedText>()) platform::Object::DestroyNow(copy);
  auto* shadow = clone->GetComponent<platform::ui::Text>();
  shadow->color = _shadowColor;
  // Keeps the shadow from catching pointer hits.
  shadow->raycastTarget = false;
  _shadowText = shadow;

  auto* front = dynamic_cast<RectTransform*>(&GetTransform());
  auto* back = dynamic_cast<RectTransform*>(&clone->GetTransform());
  if (front && back) {
    // The shadow takes over the text's layout first, because the lines after the reparenting
    // overwrite it.
    back->SetAnchors(front->AnchorMin(), front->AnchorMax());
    back->SetPivot(front->Pivot());
    back->SetSizeDelta(front->SizeDelta());
    back->SetLocalScale(front->LocalScale());
    back->SetAnchoredPosition(front->AnchoredPosition());
    front->SetParent(back, false);
    // Stretched anchors with a zero size delta make the text exactly as large as its shadow, and
    // scale 1 keeps the inherited scale from counting twice. With the default offsets 0 and -3 the
    // text lands at (0, 3), which leaves the shadow 3 units below it.
    front->SetAnchors({0, 0}, {1, 1});
    front->SetPivot(back->Pivot());
    front->SetSizeDelta({0, 0});
    front->SetLocalScale({1, 1, 1});
    front->SetAnchoredPosition({-_OffSetX, -_OffSetY});
  } else {
    GetTransform().SetParent(&clone->GetTransform(), false);
  }
}

void ShadowedText::SetText(const std::string& text) {
  Write(MainText(), text);
  // Before the shadow exists both references name the same text, which would otherwise be written
  // twice.
  if (_shadowText.Get() != _mainText.Get()) Write(_shadowText.Get(), text);
}

void ShadowedText::SetText(const std::string& text, platform::Color color) {
  SetText(text);
  _mainTextColor = color;
  RefreshColor();
}

void ShadowedText::RefreshColor() {
  if (auto* main = MainText()) main->color = _mainTextColor;
}

std::string ShadowedText::GetText() {
  auto* main = MainText();
  return main ? main->GetText() : std::string();
}

void ShadowedText::SetActiveText(bool active) {
  FindText();
  SetActive(active);
}

void ShadowedText::SetActive(bool active) {
  // The shadow is the parent of the text. Left active it would stay visible alone, and left
  // inactive it would hide a text that was switched on.
  if (_shadowText && _shadowText.Get() != _mainText.Get()) _shadowText->GetGameObject().SetActive(active);
  GetGameObject().SetActive(active);
}

// Each step goes through SetText, so the shadow counts along: prefix "+" from 0 to 10 ends at
// "+10". The link ends the tween with the object, since the callback uses this component.
tw::Tween ShadowedText::DoCounter(int fromValue, int toValue, float duration, const std::string& prefix, float delay,
                                   const std::string& postfix) {
  return tw::Tween::To(fromValue, toValue, duration,
                       [this, prefix, postfix](int value) { SetText(prefix + std::to_string(value) + postfix); })
      .SetEase(tw::Ease::OutQuad)
      .SetDelay(delay)
      .SetLink(GetGameObject());
}

// Join runs the shadow's fade beside the main one, where Append would run it afterwards. The pause
// belongs to the sequence and is passed on the way back too, so a duration of 1 gives a cycle of 2
// * (0.25 + 1) = 2.5 s.
tw::Tween ShadowedText::DoFade(int fadeDuration) {
  tw::Tween sequence = tw::Tween::Sequence().AppendInterval(0.25f);
  if (auto* main = MainText()) sequence.Append(tw::FadeTo(*main, 0.1f, static_cast<float>(fadeDuration)).SetEase(tw::Ease::Linear));
  if (HasShadow()) sequence.Join(tw::FadeTo(*_shadowText, 0.1f, static_cast<float>(fadeDuration)).SetEase(tw::Ease::Linear));
  return sequence.SetLoops(-1, tw::LoopType::Yoyo).SetLink(GetGameObject());
}

tw::Tween ShadowedText::DoFade(float value, float duration, tw::Ease ease, bool isLoop) {
  tw::Tween sequence = tw::Tween::Sequence();
  if (auto* main = MainText()) sequence.Append(tw::FadeTo(*main, value, duration).SetEase(ease));
  if (HasShadow()) sequence.Join(tw::FadeTo(*_shadowText, value, duration).SetEase(ease));
  if (isLoop) sequence.SetLoops(-1, tw::LoopType::Yoyo);
  return sequence.SetLink(GetGameObject());
}

tw::Tween ShadowedText::DoScale(float value, float duration, tw::Ease ease, bool isLoop) {
  tw::Tween sequence = tw::Tween::Sequence();
  if (auto* main = MainText()) sequence.Append(tw::Scale(main->GetTransform(), value, duration).SetEase(ease));
  if (HasShadow()) sequence.Join(tw::Scale(_shadowText->GetTransform(), value, duration).SetEase(ease));
  if (isLoop) sequence.SetLoops(-1, tw::LoopType::Yoyo);
  return sequence.SetLink(GetGameObject());
}

void TextWrapper::Awake() {
  if (!_text) _text = GetComponent<platform::ui::Text>();
}

// Called after changes made through this wrapper. A change made directly on _text reaches the
// shadow only with the next SetText or fontStyle call.
void TextWrapper::Mirror() {
  if (!_text || !_shadowText) return;
  _shadowText->SetText(_text->GetText());
  _shadowText->fontStyle = _text->fontStyle;
}

void TextWrapper::SetText(const std::string& text) {
  // The text may be set before Awake has run, so the search is repeated here.
  if (!_text) _text = GetComponent<platform::ui::Text>();
  if (_text) _text->SetText(text);
  Mirror();
}

void TextWrapper::fontStyle(platform::ui::FontStyle style) {
  if (_text) _text->fontStyle = style;
  Mirror();
}

void TextWrapper::SetTextAndEnable(const std::string& text, bool enable) {
  // The words come first, so the object does not appear with its old text.
  SetText(text);
  GetGameObject().SetActive(enable);
}

tw::Tween TextWrapper::DoCounter(int fromValue, int toValue, float duration, float delay) {
  return tw::Tween::To(fromValue, toValue, duration, [this](int value) { SetText(std::to_string(value)); })
      .SetEase(tw::Ease::OutQuad)
      .SetDelay(delay)
      .SetLink(GetGameObject());
}

}  // namespace Kordel::Script::UI::View::Component::Texts
