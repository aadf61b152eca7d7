#pragma once

#include <imgui.h>

#include <functional>
#include <memory>
#include <string>

#include "app/window/view_camera.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect.h"

namespace platform::render {
class Texture;
}
namespace platform::ui {
class Graphic;
class Image;
class RawImage;
class Text;
class HighlightHole;
struct DrawItem;
}  // namespace platform::ui

namespace ascendo::window {

struct UiFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
};

// Draws the UI canvas tree into an ImGui draw list, back to front: images as tinted quads
// (a sprite with a texture is drawn textured, one without is a placeholder with an edge),
// texts with the loaded fonts, highlight holes as four dimming quads, masks as clip
// rectangles, UI particles as dots. World-space canvases are projected through the scene
// camera.
class UiRenderer {
 public:
  // The draw-list texture of an engine texture; null when it cannot be drawn.
  using TextureProvider = std::function<ImTextureID(const std::shared_ptr<platform::render::Texture>&)>;

  explicit UiRenderer(UiFonts fonts, TextureProvider textures = {}) : fonts_(fonts), textures_(std::move(textures)) {}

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
  void DrawRawImage(const platform::ui::RawImage& image, const Quad& q, ImU32 colour);
  // The named sprite's texture over the quad; false when there is none to draw.
  bool DrawSprite(const std::string& name, const Quad& q, ImU32 colour, float u0 = 0, float v0 = 0, float u1 = 1,
                  float v1 = 1);
  void DrawText(const platform::ui::Text& text, const Quad& q, ImU32 colour);
  void DrawHole(const platform::ui::HighlightHole& hole, const Quad& q, ImU32 colour);
  void DrawParticles(platform::Engine& engine);
  void Fan(const Quad& q, ImVec2 pivot, float startAngle, float sweep, ImU32 colour);

  UiFonts fonts_;
  TextureProvider textures_;
  ImDrawList* list_ = nullptr;
  platform::Vector2 screen_{};
  float pixelsPerPoint_ = 1;
  const ViewCamera* camera_ = nullptr;
  bool worldSpace_ = false;
};

}  // namespace ascendo::window
