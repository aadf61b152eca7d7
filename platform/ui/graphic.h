#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

class Canvas;
void RegisterUiContentTypes();

// Something drawn in a canvas, and a hit target unless switched off.
class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // A per-instance material: main texture offset (scrolling patterns) and named floats.
  Vector2 mainTextureOffset{};
  float GetFloat(std::string_view name) const {
    auto it = materialFloats_.find(std::string(name));
    return it == materialFloats_.end() ? 0.0f : it->second;
  }
  void SetFloat(std::string name, float value) { materialFloats_[std::move(name)] = value; }

  RectTransform& Rect() const { return static_cast<RectTransform&>(GetTransform()); }
  Canvas* GetCanvas() const;
  // Colour alpha times the canvas groups' alpha above it.
  float EffectiveAlpha() const;
  // Accessors in the shape the UI tweens expect.
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  // Headless: no texture sizes are known, so this does nothing.
  virtual void SetNativeSize() {}
  // Inside the rectangle, may this point hit? (A hole in an overlay says no.)
  virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

 private:
  std::map<std::string, float> materialFloats_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic, public ILayoutElement {
 public:
  std::string sprite;  // sprite resource name; empty draws a plain quad
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Pixel size of the sprite where known (for preferred sizes); zero headless.
  Vector2 nativeSize{};

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

  float MinSize(int) const override { return 0; }
  float PreferredSize(int axis) const override { return AxisValue(nativeSize, axis); }
  float FlexibleSize(int) const override { return -1; }
  int LayoutPriority() const override { return 0; }

 private:
  float fillAmount_ = 1;
};

// Shows a texture by name, a render texture of a preview camera for instance.
class RawImage : public Graphic {
 public:
  std::string texture;
  ui::Rect uvRect{0, 0, 1, 1};
};

enum class FontStyle : unsigned { Normal = 0, Bold = 1, Italic = 2, Underline = 4, Strikethrough = 64 };
constexpr FontStyle operator|(FontStyle a, FontStyle b) {
  return static_cast<FontStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(FontStyle set, FontStyle flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// UTF-8 text kept verbatim (markup included). Headless metrics: every code point advances
// kAdvance x font size, every line is kLineHeight x font size high; markup tags take no room.
class Text : public Graphic, public ILayoutElement {
 public:
  static constexpr float kAdvance = 0.5f;
  static constexpr float kLineHeight = 1.2f;

  const std::string& GetText() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  int fontSize = 36;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;

  // The text without markup tags (when rich text is on).
  std::string VisibleText() const;
  int LineCount() const;
  float PreferredWidth() const;
  float PreferredHeight() const;

  float MinSize(int) const override { return 0; }
  float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }
  float FlexibleSize(int) const override { return -1; }
  int LayoutPriority() const override { return 0; }

 private:
  friend void RegisterUiContentTypes();  // templates set the text ("text")
  std::string text_;
};

}  // namespace platform::ui
