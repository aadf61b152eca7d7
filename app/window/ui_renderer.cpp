/*
 * Paints the engine's UI into an ImGui draw list. Draw stores the list, screen size, scale and
 * camera as shared state, then takes the UI system's items in order, so later ones cover earlier
 * ones. Each graphic gets its corners in window points from Corners, a clip if it has one, a
 * tinted colour, and then the routine for its type. Images and raw images try a texture through
 * DrawSprite and fall back to flat shapes. Particles come last, above everything else. The helpers
 * read the shared state, so they work only within a Draw call.
 */
#include "app/window/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_effects.h"
#include "platform/ui/ui_particle_effect.h"
#include "platform/ui/ui_system.h"

namespace ascendo::window {

using platform::Color;
using platform::Vector2;
using platform::Vector3;
namespace ui = platform::ui;

namespace {

constexpr float kPi = platform::Mathf::PI;

// Each channel is clamped and rounded, so 0.5 gives 128 and values above 1 cannot spill into the
// next byte. The extra alpha multiplies the colour's own.
ImU32 ToImColour(Color c, float alpha) {
  auto byte = [](float v) { return static_cast<int>(std::lround(platform::Mathf::Clamp01(v) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

float Distance(ImVec2 a, ImVec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The colour a control's tint gives its target graphic: pressed and switched-off controls
// read darker, as the usual colour-tint transition does.
Color Tinted(const ui::Graphic& graphic) {
  Color c = graphic.color;
  auto* selectable = graphic.GetGameObject().GetComponent<ui::Selectable>();
  if (!selectable) return c;
  // A control without a target graphic tints the one on its own object. If it names another, this
  // graphic keeps its plain colour.
  const ui::Graphic* target = selectable->targetGraphic ? selectable->targetGraphic.Get() : &graphic;
  if (target != &graphic) return c;
  // Tested before the pressed state, so a switched-off button looks switched off even while
  // pressed.
  if (!selectable->IsInteractable()) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
  if (auto* button = dynamic_cast<ui::Button*>(selectable); button && button->IsPressed())
    return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
  return c;
}

}  // namespace

// The fourth corner is never read: At(1, 1) is br + tl - bl, which equals tr only for a
// parallelogram. Rotated rectangles fit that; v runs upwards from the bottom edge.
ImVec2 UiRenderer::Quad::At(float u, float v) const {
  // Affine over the rectangle: bottom-left plus the two edges.
  return {bl.x + (br.x - bl.x) * u + (tl.x - bl.x) * v, bl.y + (br.y - bl.y) * u + (tl.y - bl.y) * v};
}

// Turns screen pixels from the bottom-left into window points from the top-left. On a 1080 pixel
// high screen at scale 2, (300, 250) becomes (150, 415).
ImVec2 UiRenderer::ToWindow(Vector2 p) const {
  return {p.x / pixelsPerPoint_, (screen_.y - p.y) / pixelsPerPoint_};
}

// Returns false as soon as one corner cannot be projected, and Draw then skips the whole graphic.
// Outside world space the corners are already screen pixels and need no camera.
bool UiRenderer::Corners(const ui::Graphic& graphic, Quad& out) const {
  auto corners = graphic.Rect().WorldCorners();  // bl, tl, tr, br
  ImVec2 p[4];
  for (int i = 0; i < 4; ++i) {
    Vector3 w = corners[static_cast<std::size_t>(i)];
    Vector2 s{w.x, w.y};
    if (worldSpace_ && !camera_->WorldToScreen(w, screen_, s)) return false;
    p[i] = ToWindow(s);
  }
  out = {p[0], p[1], p[2], p[3]};
  return true;
}

// Draws a pie slice as triangles around the pivot. Angles are measured in the unit square and
// stretched with the rectangle, so 45 degrees from the centre meets the corner whatever the shape.
// A negative sweep runs clockwise.
void UiRenderer::Fan(const Quad& q, ImVec2 pivot, float startAngle, float sweep, ImU32 colour) {
  // Rays from the pivot (in 0..1 rectangle space) cut at the rectangle's edge.
  auto edge = [&](float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // The nearest side the ray heads for sets its length. From the centre at angle 0 that is the
    // right side, t = 0.5. The thresholds skip sides the ray runs along: the sine of pi is not
    // quite 0 in floats, and from a pivot on the bottom edge it could cut the ray to length 0.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - pivot.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -pivot.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - pivot.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -pivot.y / dy);
    return q.At(pivot.x + dx * t, pivot.y + dy * t);
  };
  // One step per 3.75 degrees, so a full circle takes about 96 triangles; small sweeps still get
  // two.
  int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 48))));
  ImVec2 centre = q.At(pivot.x, pivot.y);
  ImVec2 previous = edge(startAngle);
  for (int i = 1; i <= steps; ++i) {
    ImVec2 next = edge(startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps));
    list_->AddTriangleFilled(centre, previous, next, colour);
    previous = next;
  }
}

void UiRenderer::DrawImage(const ui::Image& image, const Quad& q, ImU32 colour) {
  // The fill amount counts only for the Filled type; other types are drawn whole.
  float fill = image.type == ui::ImageType::Filled ? image.FillAmount() : 1.0f;
  if (fill <= 0) return;
  // A live sprite is drawn alone, so its see-through parts show what lies below.
  if (!image.sprite.empty() && fill >= 1 && DrawSprite(image.sprite, q, colour)) return;
  // Straight fills cut the unit range and keep a rectangle. A horizontal fill of 0.25 covers u
  // from 0 to 0.25, or from 0.75 to 1 with origin 1.
  if (fill >= 1 || image.fillMethod == ui::FillMethod::Horizontal || image.fillMethod == ui::FillMethod::Vertical) {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fill < 1 && image.fillMethod == ui::FillMethod::Horizontal) {
      if (image.fillOrigin == 1) u0 = 1 - fill;
      else u1 = fill;
    } else if (fill < 1) {
      if (image.fillOrigin == 1) v0 = 1 - fill;
      else v1 = fill;
    }
    list_->AddQuadFilled(q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0), colour);
  } else {
    // Radial fills sweep from the origin side, clockwise unless told otherwise.
    float direction = image.fillClockwise ? -1.0f : 1.0f;
    // The mask keeps the origin within the four-entry tables below.
    int origin = image.fillOrigin & 3;
    if (image.fillMethod == ui::FillMethod::Radial360) {
      static constexpr float starts[4] = {-kPi / 2, kPi, kPi / 2, 0};  // bottom, right, top, left
      Fan(q, {0.5f, 0.5f}, starts[origin], direction * 2 * kPi * fill, colour);
    } else if (image.fillMethod == ui::FillMethod::Radial180) {
      static const ImVec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float starts[4] = {kPi, kPi / 2, 0, -kPi / 2};
      // The tables hold clockwise starts. Turning the other way begins at the opposite end of the
      // half circle: from the bottom, clockwise goes from pi down to 0, counter-clockwise from 2
      // pi up to 3 pi, both through the top.
      Fan(q, pivots[origin], image.fillClockwise ? starts[origin] : starts[origin] + kPi, direction * kPi * fill,
          colour);
    } else {
      static const ImVec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};
      // The remaining method is a quarter turn around a corner. From bottom-left, clockwise runs
      // from straight up to the right; the other way starts at the right, hence the quarter turn
      // taken off.
      Fan(q, pivots[origin], image.fillClockwise ? starts[origin] : starts[origin] - kPi / 2,
          direction * kPi / 2 * fill, colour);
    }
  }
  // The edge halves each colour byte and keeps the alpha. Masking with FE first drops each lowest
  // bit, which the shift would otherwise carry into the neighbouring byte.
  if (!image.sprite.empty() && fill >= 1) {
    // A sprite without a texture here is a placeholder with a darker edge.
    ImU32 edge = (colour & 0xFF000000u) | ((colour & 0x00FEFEFEu) >> 1);
    list_->AddQuad(q.bl, q.tl, q.tr, q.br, edge, 1.0f);
  }
}

// Returns false when nothing was drawn, so callers can paint a flat shape instead. The u and v
// range selects a part of the sprite, not of the texture.
bool UiRenderer::DrawSprite(const std::string& name, const Quad& q, ImU32 colour, float u0, float v0, float u1,
                            float v1) {
  if (!textures_) return false;
  auto sprite = platform::render::Sprite::Find(name);
  if (!sprite || !sprite->GetTexture()) return false;
  const auto& texture = sprite->GetTexture();
  ImTextureID id = textures_(texture);
  if (!id || texture->Width() <= 0 || texture->Height() <= 0) return false;
  // The sprite's rectangle in the texture; texture rows run from the bottom, as UV v does.
  platform::Rect r = sprite->GetRect();
  float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // In a texture 256 wide, a sprite at x = 64 and 128 wide with u from 0 to 0.5 reads from 0.25 to
  // 0.5.
  float su0 = (r.x + r.width * u0) / w, su1 = (r.x + r.width * u1) / w;
  float sv0 = (r.y + r.height * v0) / h, sv1 = (r.y + r.height * v1) / h;
  // The top corners take the larger v because texture rows run upwards; swapping them would turn
  // the picture upside down.
  list_->AddImageQuad(id, q.tl, q.tr, q.br, q.bl, {su0, sv1}, {su1, sv1}, {su1, sv0}, {su0, sv0}, colour);
  return true;
}

void UiRenderer::DrawRawImage(const ui::RawImage& image, const Quad& q, ImU32 colour) {
  const ui::Rect& uv = image.uvRect;
  if (DrawSprite(image.texture, q, colour, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height)) return;
  list_->AddQuadFilled(q.bl, q.tl, q.tr, q.br, colour);
}

void UiRenderer::DrawText(const ui::Text& text, const Quad& q, ImU32 colour) {
  // Bold text falls back to the regular font when no bold one is loaded.
  ImFont* font = ui::HasStyle(text.fontStyle, ui::FontStyle::Bold) && fonts_.bold ? fonts_.bold : fonts_.regular;
  if (!font) return;
  std::string visible = text.VisibleText();
  if (visible.empty()) return;
  float rectHeight = text.Rect().Height(), rectWidth = text.Rect().Width();
  float height = Distance(q.bl, q.tl), width = Distance(q.bl, q.br);
  // Compares the drawn edge with the rectangle's own units, so canvas scale and pixel density are
  // both included. A box 50 units high drawn 25 points high halves the font size. The width serves
  // when the height is 0.
  float unitsToPoints = rectHeight > 0 ? height / rectHeight : (rectWidth > 0 ? width / rectWidth : 1.0f);
  float size = static_cast<float>(text.fontSize) * unitsToPoints;
  if (size < 1.0f) return;
  float lineHeight = size * ui::Text::kLineHeight;
  // ImGui's wrapping takes a factor relative to the font's loaded size, not a size in points.
  float scale = size / font->FontSize;

  // Lines: paragraphs by "\n", each wrapped to the rectangle's width.
  std::vector<std::pair<const char*, const char*>> lines;
  const char* begin = visible.c_str();
  const char* end = begin + visible.size();
  // The <= lets text ending in a line break produce a last empty line: "a\n" gives two lines,
  // which counts for vertical alignment.
  while (begin <= end) {
    const char* stop = std::find(begin, end, '\n');
    const char* at = begin;
    // The test comes at the end so that an empty paragraph still adds its line.
    do {
      const char* cut = width > size ? font->CalcWordWrapPositionA(scale, at, stop, width) : stop;
      if (cut == at && at < stop) ++cut;  // one glyph wider than the box still moves on
      lines.emplace_back(at, cut);
      at = cut;
      while (at < stop && *at == ' ') ++at;
    } while (at < stop);
    begin = stop + 1;
  }
  int anchor = static_cast<int>(text.alignment);
  // The nine alignments run row by row from the top left, so 4 is column 1, row 1, the centre, and
  // 5 is the right of the middle row.
  int column = anchor % 3, row = anchor / 3;
  float total = lineHeight * static_cast<float>(lines.size());
  // Top-left of the rectangle in window space (rotation of text is not drawn).
  float left = std::min({q.bl.x, q.tl.x, q.tr.x, q.br.x});
  float top = std::min({q.bl.y, q.tl.y, q.tr.y, q.br.y});
  // In a box 100 high, three lines of 20 centred start 20 below the top. Text taller than the box
  // overflows on both sides when centred and upwards when bottom-aligned.
  float y = top + (row == 0 ? 0 : (row == 1 ? (height - total) * 0.5f : height - total));
  // Splits the extra line spacing evenly above and below the glyphs.
  y += (lineHeight - size) * 0.5f;
  bool strike = ui::HasStyle(text.fontStyle, ui::FontStyle::Strikethrough);
  bool underline = ui::HasStyle(text.fontStyle, ui::FontStyle::Underline);
  for (auto [a, b] : lines) {
    // Measured without a wrap width, because the line was already cut to fit; each line is aligned
    // by its own width.
    float lineWidth = font->CalcTextSizeA(size, 1e9f, 0, a, b).x;
    float x = left + (column == 0 ? 0 : (column == 1 ? (width - lineWidth) * 0.5f : width - lineWidth));
    list_->AddText(font, size, {x, y}, colour, a, b);
    if (strike) list_->AddLine({x, y + size * 0.55f}, {x + lineWidth, y + size * 0.55f}, colour, std::max(1.0f, size / 14));
    if (underline) list_->AddLine({x, y + size * 1.02f}, {x + lineWidth, y + size * 1.02f}, colour, std::max(1.0f, size / 16));
    y += lineHeight;
  }
}

void UiRenderer::DrawHole(const ui::HighlightHole& hole, const Quad& q, ImU32 colour) {
  ui::Rect h = hole.HoleWorldRect();
  // In world space, or with an empty hole, the cover is painted whole.
  if (worldSpace_ || h.width <= 0 || h.height <= 0) {
    list_->AddQuadFilled(q.bl, q.tl, q.tr, q.br, colour);
    return;
  }
  ImVec2 a = ToWindow({h.XMin(), h.YMax()}), b = ToWindow({h.XMax(), h.YMin()});  // top-left, bottom-right
  float left = std::min(q.bl.x, q.tl.x), right = std::max(q.tr.x, q.br.x);
  float top = std::min(q.tl.y, q.tr.y), bottom = std::max(q.bl.y, q.br.y);
  // Clamping the hole to the cover keeps the bands from turning inside out. A hole wholly outside
  // shrinks to nothing at the edge, and the bands then cover everything.
  a.x = std::clamp(a.x, left, right), b.x = std::clamp(b.x, left, right);
  a.y = std::clamp(a.y, top, bottom), b.y = std::clamp(b.y, top, bottom);
  // The top and bottom bands span the full width and the side bands only the hole's height. None
  // overlap, so a see-through colour is not laid on twice.
  list_->AddRectFilled({left, top}, {right, a.y}, colour);
  list_->AddRectFilled({left, b.y}, {right, bottom}, colour);
  list_->AddRectFilled({left, a.y}, {a.x, b.y}, colour);
  list_->AddRectFilled({b.x, a.y}, {right, b.y}, colour);
}

void UiRenderer::DrawParticles(platform::Engine& engine) {
  for (auto* effect : engine.FindObjectsOfType<ui::UIParticleEffect>()) {
    auto* canvas = effect->GetGameObject().GetComponentInParent<ui::Canvas>();
    // An effect without a canvas counts as screen space, its positions taken as pixels.
    bool world = canvas && canvas->RootCanvas().renderMode == ui::RenderMode::WorldSpace;
    for (const auto& particle : effect->Particles()) {
      Vector2 s{particle.position.x, particle.position.y};
      if (world && !camera_->WorldToScreen(particle.position, screen_, s)) continue;
      ImVec2 p = ToWindow(s);
      // Six pixels turned into points plus two points, so a radius of 5 points at scale 2; the
      // second circle outlines the first.
      list_->AddCircleFilled(p, 6.0f / pixelsPerPoint_ + 2, IM_COL32(255, 215, 64, 230), 10);
      list_->AddCircle(p, 6.0f / pixelsPerPoint_ + 2, IM_COL32(120, 80, 0, 230), 10);
    }
  }
}

void UiRenderer::Draw(platform::Engine& engine, ImDrawList& list, Vector2 screen, float pixelsPerPoint,
                      const ViewCamera& camera) {
  list_ = &list;
  screen_ = screen;
  // ToWindow divides by this, so zero or less becomes 1.
  pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  camera_ = &camera;
  auto items = ui::UISystem::Get().DrawList();
  for (const auto& item : items) {
    if (!item.graphic) continue;
    worldSpace_ = item.canvas && item.canvas->RootCanvas().renderMode == ui::RenderMode::WorldSpace;
    Quad q;
    if (!Corners(*item.graphic, q)) continue;
    // The clip is pushed only after Corners has succeeded, so no early continue can skip the
    // matching PopClipRect.
    if (item.clipped) {
      Vector2 lo = item.clip.Min(), hi = item.clip.Max();
      ImVec2 a = ToWindow({lo.x, hi.y}), b = ToWindow({hi.x, lo.y});
      // The last argument intersects this clip with the list's current one instead of replacing
      // it.
      list.PushClipRect(a, b, true);
    }
    // Only the ratio of tinted to original alpha is applied below. With a colour alpha of 0.8
    // tinted to 0.4, item.alpha is halved; a colour alpha of 0 gives 0 rather than a division by
    // zero.
    Color c = Tinted(*item.graphic);
    // item.alpha already holds colour alpha times the groups; the tint may lower it further.
    ImU32 colour = ToImColour({c.r, c.g, c.b, 1}, item.alpha * (item.graphic->color.a > 0 ? c.a / item.graphic->color.a : 0));
    if (auto* hole = dynamic_cast<const ui::HighlightHole*>(item.graphic)) DrawHole(*hole, q, colour);
    else if (auto* image = dynamic_cast<const ui::Image*>(item.graphic)) DrawImage(*image, q, colour);
    else if (auto* raw = dynamic_cast<const ui::RawImage*>(item.graphic)) DrawRawImage(*raw, q, colour);
    else if (auto* text = dynamic_cast<const ui::Text*>(item.graphic)) DrawText(*text, q, colour);
    else list.AddQuadFilled(q.bl, q.tl, q.tr, q.br, colour);
    if (item.clipped) list.PopClipRect();
  }
  // Clears what the last graphic left behind; DrawParticles works out world space for each effect
  // itself.
  worldSpace_ = false;
  DrawParticles(engine);
}

}  // namespace ascendo::window
