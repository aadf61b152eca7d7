#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

namespace {
Canvas* EnabledCanvasAbove(const Transform& t) {
  for (Transform* p = t.Parent(); p; p = p->Parent())
    if (auto* c = p->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}
}  // namespace

void Canvas::OnEnable() {
  UISystem::Get();  // the layout pass and event dispatch run from now on
  if (IsRootCanvas()) UpdateRootRect();
}

bool Canvas::IsRootCanvas() const { return EnabledCanvasAbove(GetTransform()) == nullptr; }

Canvas& Canvas::RootCanvas() {
  Canvas* c = this;
  while (Canvas* up = EnabledCanvasAbove(c->GetTransform())) c = up;
  return *c;
}

Canvas& Canvas::SortingCanvas() {
  Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* up = EnabledCanvasAbove(c->GetTransform());
    if (!up) break;
    c = up;
  }
  return *c;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
  if (root.renderMode == RenderMode::WorldSpace) return 1;
  auto* scaler = root.GetGameObject().GetComponent<CanvasScaler>();
  return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
}

void Canvas::UpdateRootRect() {
  if (!GetTransform().IsRect() || renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
  RectTransform& rt = Rect();
  float s = ScaleFactor();
  if (s <= 0) s = 1;
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // Written only when they differ, so a still screen leaves pose versions alone.
  if (rt.AnchorMin() != Vector2{} || rt.AnchorMax() != Vector2{}) rt.SetAnchors({}, {});
  if (rt.Pivot() != Vector2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
  if (rt.SizeDelta() != Vector2{w / s, h / s}) rt.SetSizeDelta({w / s, h / s});
  if (!(rt.LocalRotation() == Quaternion::Identity())) rt.SetLocalRotation(Quaternion::Identity());
  if (rt.LocalScale() != Vector3{s, s, s}) rt.SetLocalScale({s, s, s});
  if (rt.LocalPosition() != Vector3{w * 0.5f, h * 0.5f, 0}) rt.SetLocalPosition({w * 0.5f, h * 0.5f, 0});
}

void CanvasScaler::OnEnable() {
  if (auto* canvas = GetGameObject().GetComponent<Canvas>(); canvas && canvas->Enabled()) canvas->UpdateRootRect();
}

float CanvasScaler::ScaleFactor() const {
  return ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, Screen::Dpi());
}

float CanvasScaler::ScaleFactorFor(Vector2 screen, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor;
    case ScaleMode::ConstantPhysicalSize:
      return (dpi > 0 ? dpi : fallbackScreenDpi) / defaultSpriteDpi;
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float wx = screen.x / referenceResolution.x, wy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wx, wy);
    case ScreenMatchMode::Shrink:
      return std::max(wx, wy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Interpolate in log space so that the same match gives the same result for wide and tall.
  float match = Mathf::Clamp01(matchWidthOrHeight);
  float logWeighted = Mathf::LerpUnclamped(std::log2(wx), std::log2(wy), match);
  return std::pow(2.0f, logWeighted);
}

namespace {
template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    for (auto* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      visit(*g);
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}
bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool ok = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace platform::ui
