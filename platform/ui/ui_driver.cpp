/*
 * Drives the UI for tests by turning node paths into screen points and queued pointer input.
 * Lookups go through Find, and Get turns a miss into an exception. Pointer actions queue a change
 * on the device and then step a frame so the engine handles it before the next change. last_
 * carries the latest pointer position from a press or move to the release.
 */
#include "platform/ui/ui_driver.h"

#include <stdexcept>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/input/input_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

UIDriver::UIDriver(Engine& engine, double frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {}

input::QueuedInputDevice& UIDriver::Device() const { return engine_.Subsystem<input::InputSystem>().Device(); }

GameObject* UIDriver::Find(std::string_view path) const {
  // "Root/Panel/Button" splits into "Root" and "Panel/Button"; without a slash, first is the whole
  // text and rest is empty.
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  GameObject* found = nullptr;
  auto visit = [&](GameObject& go) {
    // The walk cannot be stopped early, so the first match is kept by ignoring later objects.
    if (found || go.Name() != first) return;
    if (rest.empty()) found = &go;
    else if (Transform* t = go.GetTransform().Find(rest)) found = &t->GetGameObject();
  };
  // Roots first, so that a full path wins over a partial one.
  for (Scene* scene : engine_.LoadedScenes())
    for (GameObject* root : scene->GetRootObjects()) visit(*root);
  for (Scene* scene : engine_.LoadedScenes())
    for (GameObject* root : scene->GetRootObjects()) root->ForEachInHierarchy(visit);
  return found;
}

GameObject& UIDriver::Get(std::string_view path) const {
  if (GameObject* go = Find(path)) return *go;
  throw std::runtime_error("No UI node at '" + std::string(path) + "'");
}

std::string UIDriver::TextOf(std::string_view path) const {
  GameObject& go = Get(path);
  if (auto* t = go.GetComponent<Text>()) return t->GetText();
  // Falls back to a label below the node, inactive ones included, so a button's path yields its
  // caption.
  if (auto* t = go.GetComponentInChildren<Text>(true)) return t->GetText();
  throw std::runtime_error("No text at '" + std::string(path) + "'");
}

Color UIDriver::ColorOf(std::string_view path) const {
  if (auto* g = Get(path).GetComponent<Graphic>()) return g->color;
  throw std::runtime_error("No graphic at '" + std::string(path) + "'");
}

bool UIDriver::IsActive(std::string_view path) const { return Get(path).ActiveInHierarchy(); }

Rect UIDriver::ScreenRect(std::string_view path) const {
  GameObject& go = Get(path);
  if (!go.GetTransform().IsRect()) throw std::runtime_error("Not a UI node: '" + std::string(path) + "'");
  auto& rect = static_cast<RectTransform&>(go.GetTransform());
  ForceRebuildLayout(rect);
  return rect.WorldRect();
}

Vector2 UIDriver::ScreenCentre(std::string_view path) const { return ScreenRect(path).Center(); }

bool UIDriver::IsHittable(std::string_view path) const {
  GameObject& go = Get(path);
  Vector2 at = ScreenCentre(path);
  UISystem::Get().RebuildLayout();
  GameObject* hit = UISystem::Get().Raycast(at);
  // A hit on a child counts, as when a label covers the middle of its button.
  return hit && hit->GetTransform().IsChildOf(go.GetTransform());
}

bool UIDriver::Press(std::string_view path) {
  // Measured before the press, which may itself change the UI. The press is sent even when the
  // node is covered.
  bool hittable = IsHittable(path);
  last_ = ScreenCentre(path);
  Device().Press(last_, finger);
  Frame();
  return hittable;
}

void UIDriver::Release() {
  Device().Release(last_, finger);
  Frame();
}

bool UIDriver::Click(std::string_view path) {
  bool hittable = Press(path);
  Release();
  return hittable;
}

void UIDriver::ClickAt(Vector2 p) {
  last_ = p;
  Device().Press(p, finger);
  Frame();
  Release();
}

void UIDriver::DragAt(Vector2 from, Vector2 to, int steps) {
  // At least one step is needed: zero would divide by zero, and last_ would keep an older position
  // for the release.
  if (steps < 1) steps = 1;
  Device().Press(from, finger);
  Frame();
  for (int i = 1; i <= steps; ++i) {
    // From x 960 to 830 in 5 steps the pointer moves 26 pixels a frame, and the last step lands
    // exactly on the end point.
    last_ = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
    Device().Move(last_, finger);
    Frame();
  }
  Release();
}

bool UIDriver::Drag(std::string_view path, Vector2 delta, int steps) {
  bool hittable = IsHittable(path);
  Vector2 from = ScreenCentre(path);
  DragAt(from, from + delta, steps);
  return hittable;
}

void UIDriver::Hold(std::string_view path, double seconds) {
  Press(path);
  // Press has already stepped one frame, so the pointer is down for slightly longer than the given
  // seconds.
  engine_.AdvanceSeconds(seconds, frameSeconds_);
  Release();
}

}  // namespace platform::ui
