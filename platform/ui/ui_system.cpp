#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace platform::ui {

UISystem::UISystem(Engine& engine) : engine_(engine) {
  engine_.AddPhaseHandler(Phase::UIEvents, [] {
    if (EventSystem* es = EventSystem::Current()) es->Process();
  });
  engine_.AddPhaseHandler(Phase::Layout, [this] { RebuildLayout(); });
}

UISystem& UISystem::Get() { return Engine::Current().Subsystem<UISystem>(); }

namespace {
std::vector<GameObject*> AllRoots(const Engine& engine) {
  std::vector<GameObject*> roots;
  for (Scene* scene : engine.LoadedScenes())
    for (GameObject* root : scene->GetRootObjects()) roots.push_back(root);
  return roots;
}

void UpdateCanvases(GameObject& go) {
  if (!go.ActiveInHierarchy()) return;
  for (auto* c : go.GetComponents<Canvas>())
    if (c->Enabled() && c->IsRootCanvas()) c->UpdateRootRect();
  for (Transform* child : go.GetTransform().Children()) UpdateCanvases(child->GetGameObject());
}

void LayoutAxis(GameObject& go, int axis) {
  if (!go.ActiveInHierarchy()) return;
  if (go.GetTransform().IsRect()) {
    for (auto* f : go.GetComponents<ContentSizeFitter>())
      if (f->Enabled()) f->SetLayout(axis);
    for (auto* g : go.GetComponents<LayoutGroup>())
      if (g->Enabled()) g->SetLayout(axis);
  }
  for (Transform* child : go.GetTransform().Children()) LayoutAxis(child->GetGameObject(), axis);
}

void SyncRects(Transform& t) {
  if (t.IsRect()) {
    static_cast<RectTransform&>(t).SyncSubtree();
    return;
  }
  for (Transform* child : t.Children()) SyncRects(*child);
}
}  // namespace

void UISystem::RebuildLayout(Transform* root) {
  auto layOut = [](GameObject& top) {
    UpdateCanvases(top);
    LayoutAxis(top, 0);
    LayoutAxis(top, 1);
    SyncRects(top.GetTransform());
  };
  if (root) {
    layOut(root->Root().GetGameObject());
    return;
  }
  // The frame's pass covers what lies under root canvases; 3D trees are not walked.
  for (Canvas* canvas : engine_.FindObjectsOfType<Canvas>())
    if (canvas->Enabled() && canvas->GetTransform().IsRect() && canvas->IsRootCanvas()) layOut(canvas->GetGameObject());
}

namespace {
struct Group {
  Canvas* canvas;
  std::size_t order;  // discovery order
  std::vector<DrawItem> items;
};

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Collect(GameObject& go, Group* current, bool clipped, Rect clip, std::vector<Group>& groups) {
  if (!go.ActiveInHierarchy()) return;
  std::size_t index = current ? static_cast<std::size_t>(current - groups.data()) : SIZE_MAX;
  if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->Enabled() && go.GetTransform().IsRect()) {
    if (!current || canvas->overrideSorting) {
      groups.push_back({canvas, groups.size(), {}});
      index = groups.size() - 1;
    }
  }
  if (index != SIZE_MAX && go.GetTransform().IsRect()) {
    for (auto* g : go.GetComponents<Graphic>()) {
      if (!g->Enabled()) continue;
      groups[index].items.push_back({g, groups[index].canvas, g->EffectiveAlpha(), clipped, clip});
    }
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
      Rect r = static_cast<RectTransform&>(go.GetTransform()).WorldRect();
      clip = clipped ? Intersect(clip, r) : r;
      clipped = true;
    }
  }
  for (Transform* child : go.GetTransform().Children())
    Collect(child->GetGameObject(), index == SIZE_MAX ? nullptr : &groups[index], clipped, clip, groups);
}
}  // namespace

std::vector<DrawItem> UISystem::DrawList() const {
  std::vector<Group> groups;
  groups.reserve(64);
  for (GameObject* root : AllRoots(engine_)) {
    // Group pointers must stay valid while collecting: collect per root into a local list.
    std::vector<Group> local;
    local.reserve(256);
    Collect(*root, nullptr, false, {}, local);
    for (auto& g : local) {
      g.order = groups.size();
      groups.push_back(std::move(g));
    }
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
  std::vector<DrawItem> out;
  for (auto& g : groups)
    for (auto& item : g.items) out.push_back(item);
  return out;
}

std::vector<Graphic*> UISystem::RaycastAll(Vector2 p) const {
  std::vector<Graphic*> hits;
  auto items = DrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget) continue;
    Canvas& root = it->canvas->RootCanvas();
    if (root.renderMode == RenderMode::WorldSpace) continue;
    if (auto* caster = root.GetGameObject().GetComponent<GraphicRaycaster>(); caster && !caster->Enabled()) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (!g->Rect().ContainsScreenPoint(p) || !g->IsRaycastLocationValid(p)) continue;
    if (!CanvasGroup::BlocksRaycasts(g->GetGameObject())) continue;
    hits.push_back(g);
  }
  return hits;
}

GameObject* UISystem::Raycast(Vector2 p) const {
  auto hits = RaycastAll(p);
  return hits.empty() ? nullptr : &hits.front()->GetGameObject();
}

}  // namespace platform::ui
