#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"

namespace platform::ui {

Canvas* Graphic::GetCanvas() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(GetGameObject()); }

namespace {
bool IsKnownTag(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  auto eq = tag.find('=');
  std::string_view name = tag.substr(0, eq);
  static constexpr std::string_view names[] = {"b", "i", "u", "s", "color", "size", "sup", "sub", "material", "quad"};
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

std::string Text::VisibleText() const {
  if (!richText) return text_;
  std::string out;
  std::size_t i = 0;
  while (i < text_.size()) {
    if (text_[i] == '<') {
      auto close = text_.find('>', i);
      if (close != std::string::npos && IsKnownTag(std::string_view(text_).substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    out.push_back(text_[i++]);
  }
  return out;
}

int Text::LineCount() const {
  if (text_.empty()) return 0;
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

float Text::PreferredWidth() const {
  std::string visible = VisibleText();
  std::size_t widest = 0, start = 0;
  while (true) {
    auto end = visible.find('\n', start);
    widest = std::max(widest, CodePoints(std::string_view(visible).substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return static_cast<float>(widest) * kAdvance * static_cast<float>(fontSize);
}

float Text::PreferredHeight() const { return static_cast<float>(LineCount()) * kLineHeight * static_cast<float>(fontSize); }

}  // namespace platform::ui
