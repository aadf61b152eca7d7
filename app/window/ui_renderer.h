#pragma once

#include <imgui.h>

#include "app/window/view_camera.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect.h"

namespace platform::ui {
class Graphic;
class Image;
class Text;
class HighlightHole;
struct DrawItem;
}  // namespace platform::ui

namespace ascendo::window {

struct UiFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
};

// Draws the UI canvas tree into an ImGui draw list, back to front: images as coloured quads
// (sprites are placeholders with an edge), texts with the loaded fonts, highlight holes as
// four dimming quads, masks as clip rectangles, UI particles as dots. World-space canvases
// are projected through the scene camera.
class UiRenderer {
 public:
  explicit UiRenderer(UiFonts fonts) : fonts_(fonts) {}

  // `screen` is the engine's screen in pixels, `pixelsPerPoint` the drawable's scale.
  void Draw(platform::Engine& engine, ImDrawList& list, platform::Vector2 screen, float pixelsPerPoint,
            const ViewCamera& camera);

 private:
  struct Quad {
    ImVec2 bl, tl, tr, br;
    ImVec2 At(float u, float v) const;
  };
  bool Corners(const platform::ui::Graphic& graphic, Quad& out) const;
  ImVec2 ToWindow(platform::Vector2 screenPixels) const;
  void DrawImage(const platform::ui::Image& image, const Quad& q, ImU32 colour);
  void DrawText(const platform::ui::Text& text, const Quad& q, ImU32 colour);
  void DrawHole(const platform::ui::HighlightHole& hole, const Quad& q, ImU32 colour);
  void DrawParticles(platform::Engine& engine);
  void Fan(const Quad& q, ImVec2 pivot, float startAngle, float sweep, ImU32 colour);

  UiFonts fonts_;
  ImDrawList* list_ = nullptr;
  platform::Vector2 screen_{};
  float pixelsPerPoint_ = 1;
  const ViewCamera* camera_ = nullptr;
  bool worldSpace_ = false;
};

}  // namespace ascendo::window
