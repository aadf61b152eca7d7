#include "platform/ui/safe_area.h"

#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace platform::ui {

void SafeArea::Awake() {
  if (GetTransform().IsRect()) return;
  Log::Error("Cannot apply safe area - no RectTransform found on " + GetGameObject().Name());
  Object::Destroy(GetGameObject());
}

void SafeArea::Update() { Apply(); }

void SafeArea::Apply() {
  if (!GetTransform().IsRect()) return;
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (w < 1 || h < 1) return;
  Rect area = Screen::SafeArea();
  Vector2 min{area.x / w, area.y / h};
  Vector2 max{(area.x + area.width) / w, (area.y + area.height) / h};
  if (min.x < 0 || min.y < 0 || max.x < 0 || max.y < 0) return;
  auto& rect = static_cast<RectTransform&>(GetTransform());
  if (rect.AnchorMin() != min || rect.AnchorMax() != max) rect.SetAnchors(min, max);
}

}  // namespace platform::ui
