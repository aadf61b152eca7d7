#pragma once

// Tweens of UI and material values, for any class with the matching accessors, so that they
// work with the canvas classes without depending on them:
//   alpha       Alpha() / SetAlpha(float)            (canvas group, graphic, text)
//   value       Value() / SetValue(float)            (slider)
//   colour      GetColor() or Color() / SetColor(Color)
//   fill        FillAmount() / SetFillAmount(float)
//   position    AnchoredPosition() / SetAnchoredPosition(Vector2)
//   size        SizeDelta() / SetSizeDelta(Vector2)
//   material    GetFloat(name) / SetFloat(name, float)
// A target that is an engine object also becomes the tween's target and ends it when destroyed.

#include <string>
#include <type_traits>

#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform::tween {
namespace detail {

template <typename T>
Tween& BindUiTarget(Tween& tween, T& target) {
  if (auto& core = tween.Core()) {
    core->target = &target;
    if constexpr (std::is_base_of_v<Object, T>) {
      core->targetLife = static_cast<Object&>(target).GetLifeline();
      core->HoldUsualRun();
    }
  }
  return tween;
}

template <typename T>
Color ReadColor(T& target) {
  if constexpr (requires { target.GetColor(); })
    return target.GetColor();
  else
    return target.Color();
}

}  // namespace detail

template <typename T>
Tween FadeTo(T& target, float alpha, float duration) {
  T* p = &target;
  Tween t = Tween::To([p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, duration);
  return detail::BindUiTarget(t, target);
}

template <typename T>
Tween ValueTo(T& target, float value, float duration) {
  T* p = &target;
  Tween t = Tween::To([p] { return p->Value(); }, [p](float v) { p->SetValue(v); }, value, duration);
  return detail::BindUiTarget(t, target);
}

template <typename T>
Tween ColorTo(T& target, Color color, float duration) {
  T* p = &target;
  Tween t = Tween::To([p] { return detail::ReadColor(*p); }, [p](Color c) { p->SetColor(c); }, color, duration);
  return detail::BindUiTarget(t, target);
}

template <typename T>
Tween FillTo(T& target, float amount, float duration) {
  T* p = &target;
  Tween t = Tween::To([p] { return p->FillAmount(); }, [p](float v) { p->SetFillAmount(v); }, amount, duration);
  return detail::BindUiTarget(t, target);
}

template <typename T>
Tween AnchorPosTo(T& target, Vector2 position, float duration) {
  T* p = &target;
  Tween t = Tween::To([p] { return p->AnchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); },
                      position, duration);
  return detail::BindUiTarget(t, target);
}

template <typename T>
Tween AnchorPosXTo(T& target, float x, float duration) {
  T* p = &target;
  Tween t = Tween::To([p] { return p->AnchoredPosition().x; },
                      [p](float v) {
                        Vector2 a = p->AnchoredPosition();
                        a.x = v;
                        p->SetAnchoredPosition(a);
                      },
                      x, duration);
  return detail::BindUiTarget(t, target);
}

template <typename T>
Tween SizeDeltaTo(T& target, Vector2 size, float duration) {
  T* p = &target;
  Tween t = Tween::To([p] { return p->SizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, size, duration);
  return detail::BindUiTarget(t, target);
}

template <typename T>
Tween WidthTo(T& target, float width, float duration) {
  T* p = &target;
  Tween t = Tween::To([p] { return p->SizeDelta().x; },
                      [p](float w) {
                        Vector2 s = p->SizeDelta();
                        s.x = w;
                        p->SetSizeDelta(s);
                      },
                      width, duration);
  return detail::BindUiTarget(t, target);
}

template <typename T>
Tween MaterialFloatTo(T& target, std::string name, float value, float duration) {
  T* p = &target;
  Tween t = Tween::To([p, name] { return p->GetFloat(name); }, [p, name](float v) { p->SetFloat(name, v); }, value,
                      duration);
  return detail::BindUiTarget(t, target);
}

}  // namespace platform::tween
