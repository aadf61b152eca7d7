#include "platform/ui/screen.h"

namespace platform::ui {
namespace {
ScreenState* State() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->Subsystem<ScreenState>() : nullptr;
}
}  // namespace

int Screen::Width() { return State() ? State()->width : 1920; }
int Screen::Height() { return State() ? State()->height : 1080; }
float Screen::Dpi() { return State() ? State()->dpi : 0; }
Rect Screen::SafeArea() {
  ScreenState* s = State();
  if (!s) return {0, 0, 1920, 1080};
  if (s->safeAreaSet) return s->safeArea;
  return {0, 0, static_cast<float>(s->width), static_cast<float>(s->height)};
}
void Screen::SetSize(int width, int height) {
  if (auto* s = State()) {
    s->width = width;
    s->height = height;
  }
}
void Screen::SetDpi(float dpi) {
  if (auto* s = State()) s->dpi = dpi;
}
void Screen::SetSafeArea(Rect area) {
  if (auto* s = State()) {
    s->safeArea = area;
    s->safeAreaSet = true;
  }
}
void Screen::ClearSafeArea() {
  if (auto* s = State()) s->safeAreaSet = false;
}

}  // namespace platform::ui
