#pragma once

#include <map>
#include <vector>

#include "foundation/panels/panel_base.h"
#include "platform/engine/component.h"
#include "platform/core/math.h"
#include "platform/engine/object.h"

namespace platform::ui {
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
class EventSystem;
class RectTransform;
}  // namespace platform::ui

namespace Corvane::PanelManager {

// The root UI object of the screens: three containers, windows below overlays, and the open
// views of each layer in draw order.
class PanelDispatcher : public platform::Behaviour {
 public:
  // Each may be set in the scene; the missing ones are made when the dispatcher wakes.
  platform::Ref<platform::ui::RectTransform> _windowContent;
  platform::Ref<platform::ui::RectTransform> _overlayContent;
  platform::Ref<platform::ui::RectTransform> _cashedContent;

  void Awake() override;

  platform::ui::Canvas* Canvas() const;
  platform::ui::CanvasScaler* Scaler() const;
  platform::ui::GraphicRaycaster* HitTester() const;

  // Shows the view in its layer's container, above the views of lower or equal order.
  void PlaceOpened(IPanel& panel);
  // Hides the view under the cached container; the open views keep their order.
  void PlaceClosed(IPanel& panel);
  // Forgets the view in every list.
  void Remove(IPanel& panel);

  platform::ui::RectTransform& WindowContent();
  platform::ui::RectTransform& OverlayContent();
  platform::ui::RectTransform& CachedContent();
  // The views listed in a layer, in draw order (the Cached layer in parking order).
  std::vector<IPanel*> PanelsIn(PanelType layer) const;

 private:
  struct Entry {
    IPanel* panel;
    platform::Ref<platform::GameObject> object;
  };
  void EnsureContents();
  void Prune();
  void RemoveFromAll(IPanel& panel);
  platform::ui::RectTransform& MakeContent(const char* name);

  std::map<PanelType, std::vector<Entry>> _contentsForPanels;
};

struct PanelDispatcherSettings {
  int RenderMode = 0;  // screen-space overlay
  bool PixelPerfect = false;
  int UIScaleMode = 1;  // scale with screen size
  platform::Vector2 ReferenceResolution{1920, 1080};
  int ScreenMatchMode = 0;  // match width or height
  float MatchWidthOrHeight = 0.5f;
  float ReferencePixelsPerUnit = 100;
  bool IgnoreReversedGraphics = true;
  int BlockingObjects = 0;
};

// Builds a dispatcher of its own that survives scene loads.
class PanelDispatcherBuilder {
 public:
  static PanelDispatcherBuilder Create(PanelDispatcherSettings settings = {});
  PanelDispatcherBuilder& SetEventSystem(platform::ui::EventSystem* eventSystem);
  PanelDispatcher& Build();

 private:
  PanelDispatcherSettings _settings;
  platform::ui::EventSystem* _eventSystem = nullptr;
};

}  // namespace Corvane::PanelManager
