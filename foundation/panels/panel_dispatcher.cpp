#include "foundation/panels/panel_dispatcher.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Corvane::PanelManager {

using platform::ui::RectTransform;

void PanelDispatcher::Awake() { EnsureContents(); }

platform::ui::Canvas* PanelDispatcher::Canvas() const { return GetGameObject().GetComponent<platform::ui::Canvas>(); }

platform::ui::CanvasScaler* PanelDispatcher::Scaler() const {
  return GetGameObject().GetComponent<platform::ui::CanvasScaler>();
}

platform::ui::GraphicRaycaster* PanelDispatcher::HitTester() const {
  return GetGameObject().GetComponent<platform::ui::GraphicRaycaster>();
}

RectTransform& PanelDispatcher::MakeContent(const char* name) {
  auto& go = platform::GameObject::CreateWith<RectTransform>(name, &GetTransform());
  auto& rect = static_cast<RectTransform&>(go.GetTransform());
  rect.SetStretch();
  return rect;
}

// Made in this order, so windows draw below overlays.
void PanelDispatcher::EnsureContents() {
  if (!_windowContent) _windowContent = platform::Ref<RectTransform>(&MakeContent("Windows [Content]"));
  if (!_overlayContent) _overlayContent = platform::Ref<RectTransform>(&MakeContent("Overlays [Content]"));
  if (!_cashedContent) _cashedContent = platform::Ref<RectTransform>(&MakeContent("Cached [Content]"));
}

RectTransform& PanelDispatcher::WindowContent() {
  EnsureContents();
  return *_windowContent.Get();
}
RectTransform& PanelDispatcher::OverlayContent() {
  EnsureContents();
  return *_overlayContent.Get();
}
RectTransform& PanelDispatcher::CachedContent() {
  EnsureContents();
  return *_cashedContent.Get();
}

void PanelDispatcher::Prune() {
  for (auto& [layer, list] : _contentsForPanels)
    std::erase_if(list, [](const Entry& e) { return !e.object; });
}

void PanelDispatcher::RemoveFromAll(IPanel& panel) {
  for (auto& [layer, list] : _contentsForPanels)
    std::erase_if(list, [&](const Entry& e) { return e.panel == &panel; });
}

void PanelDispatcher::PlaceOpened(IPanel& panel) {
  Prune();
  PanelType layer = panel.Meta().PanelType;
  panel.SetActive(true);
  // Listed once whatever came before, so a repeated open cannot list the view twice.
  RemoveFromAll(panel);
  auto& list = _contentsForPanels[layer];
  list.push_back({&panel, platform::Ref<platform::GameObject>(&panel.GetSceneObject())});
  panel.SetParent(layer == PanelType::Overlay ? &OverlayContent() : &WindowContent());
  panel.SetStretch();
  std::stable_sort(list.begin(), list.end(),
                   [](const Entry& a, const Entry& b) { return a.panel->Meta().Order < b.panel->Meta().Order; });
  for (std::size_t i = 0; i < list.size(); ++i)
    list[i].panel->GetSceneObject().GetTransform().SetSiblingIndex(static_cast<int>(i));
}

void PanelDispatcher::PlaceClosed(IPanel& panel) {
  Prune();
  RemoveFromAll(panel);
  _contentsForPanels[PanelType::Cached].push_back(
      {&panel, platform::Ref<platform::GameObject>(&panel.GetSceneObject())});
  panel.SetActive(false);
  panel.SetParent(&CachedContent());
  panel.SetStretch();
}

void PanelDispatcher::Remove(IPanel& panel) {
  Prune();
  RemoveFromAll(panel);
}

std::vector<IPanel*> PanelDispatcher::PanelsIn(PanelType layer) const {
  std::vector<IPanel*> out;
  auto it = _contentsForPanels.find(layer);
  if (it == _contentsForPanels.end()) return out;
  for (const auto& e : it->second)
    if (e.object) out.push_back(e.panel);
  return out;
}

PanelDispatcherBuilder PanelDispatcherBuilder::Create(PanelDispatcherSettings settings) {
  PanelDispatcherBuilder builder;
  builder._settings = settings;
  return builder;
}

PanelDispatcherBuilder& PanelDispatcherBuilder::SetEventSystem(platform::ui::EventSystem* eventSystem) {
  _eventSystem = eventSystem;
  return *this;
}

PanelDispatcher& PanelDispatcherBuilder::Build() {
  auto& go = platform::GameObject::CreateWith<RectTransform>("[PanelDispatcher]");
  go.GetTransform().SetPosition({0, 0, 0});
  go.GetTransform().SetRotation(platform::Quaternion::Identity());
  auto& canvas = go.AddComponent<platform::ui::Canvas>();
  canvas.renderMode = static_cast<platform::ui::RenderMode>(_settings.RenderMode);
  canvas.pixelPerfect = _settings.PixelPerfect;
  auto& scaler = go.AddComponent<platform::ui::CanvasScaler>();
  scaler.uiScaleMode = static_cast<platform::ui::ScaleMode>(_settings.UIScaleMode);
  scaler.referenceResolution = _settings.ReferenceResolution;
  scaler.screenMatchMode = static_cast<platform::ui::ScreenMatchMode>(_settings.ScreenMatchMode);
  scaler.matchWidthOrHeight = _settings.MatchWidthOrHeight;
  scaler.referencePixelsPerUnit = _settings.ReferencePixelsPerUnit;
  auto& hitTester = go.AddComponent<platform::ui::GraphicRaycaster>();
  hitTester.ignoreReversedGraphics = _settings.IgnoreReversedGraphics;
  hitTester.blockingObjects = _settings.BlockingObjects;
  auto& dispatcher = go.AddComponent<PanelDispatcher>();
  if (!_eventSystem) {
    auto& events = platform::GameObject::CreateWith<RectTransform>("[EventSystem]", &go.GetTransform());
    events.AddComponent<platform::ui::EventSystem>();
  }
  platform::Engine::Current().MakePersistent(go);
  return dispatcher;
}

}  // namespace Corvane::PanelManager
