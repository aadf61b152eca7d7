#include "foundation/panels/panel_base.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Corvane::PanelManager {

const char* PanelTypeName(PanelType type) {
  switch (type) {
    case PanelType::Cached: return "Cached";
    case PanelType::Window: return "Window";
    case PanelType::Overlay: return "Overlay";
  }
  return "Unknown";
}

platform::ui::RectTransform* PanelBase::LayoutRect() const {
  auto& transform = GetTransform();
  return transform.IsRect() ? static_cast<platform::ui::RectTransform*>(&transform) : nullptr;
}

void PanelBase::SetActive(bool isActive) {
  GetGameObject().SetActive(isActive);
  _state = isActive ? PanelState::OPENED : PanelState::CLOSED;
}

void PanelBase::SetParent(platform::Transform* parent) { GetTransform().SetParent(parent, false); }

void PanelBase::SetStretch() {
  if (auto* rect = LayoutRect()) rect->SetStretch();
}

platform::GameObject& PanelBase::GetSceneObject() { return GetGameObject(); }

}  // namespace Corvane::PanelManager
