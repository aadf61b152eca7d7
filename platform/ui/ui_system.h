#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/rect.h"

namespace platform::ui {

class Canvas;
class Graphic;
class RectTransform;

// Clips drawing and hits of its subtree to its own rectangle.
class RectMask2D : public Behaviour {};

// Optional per canvas: a disabled one turns hit testing off for that canvas.
class GraphicRaycaster : public Behaviour {
 public:
  bool ignoreReversedGraphics = true;
  int blockingObjects = 0;
};

// One graphic in draw order, with what the renderer needs beside it.
struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas whose sorting places it
  float alpha = 1;           // colour alpha times canvas-group alpha
  bool clipped = false;
  Rect clip{};  // world-space clip rectangle when clipped
};

// The engine-owned UI service: the layout pass (Phase::Layout), pointer dispatch through the
// event system (Phase::UIEvents), draw order and hit testing.
class UISystem : public EngineSubsystem {
 public:
  explicit UISystem(Engine& engine);
  static UISystem& Get();

  // Canvas rectangles, fitters and layout groups, then local positions: for the tree that
  // holds root, or for everything under root canvases.
  void RebuildLayout(Transform* root = nullptr);

  // Back to front: canvases by sorting order (stable in hierarchy order), then hierarchy
  // pre-order inside each. Inactive objects and disabled graphics are left out.
  std::vector<DrawItem> DrawList() const;
  // Hit targets under a screen point, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  GameObject* Raycast(Vector2 screenPoint) const;

 private:
  Engine& engine_;
};

}  // namespace platform::ui
