#include "foundation/panels/panel_controller_base.h"

#include <stdexcept>
#include <unordered_map>

#include "platform/engine/game_object.h"

namespace Corvane::PanelManager {

namespace {
struct Busy {
  explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
  ~Busy() { flag_ = false; }
  bool& flag_;
};

std::unordered_map<std::type_index, const PanelTypeInfo*>& Known() {
  static std::unordered_map<std::type_index, const PanelTypeInfo*> known;
  return known;
}
}  // namespace

void PanelTypeRegistry::Add(const PanelTypeInfo& info) { Known()[info.type] = &info; }

const PanelTypeInfo* PanelTypeRegistry::Find(std::type_index type) {
  auto it = Known().find(type);
  return it == Known().end() ? nullptr : it->second;
}

PanelControllerCore::PanelControllerCore(IPanel& panel)
    : _panel(&panel), _viewObject(&panel.GetSceneObject()) {}

void PanelControllerCore::Open() {
  if (!_viewObject) return;
  IPanel& panel = GetPanel();
  if (panel.State() == PanelState::OPENED || _opening) return;
  PanelType layer = panel.Meta().PanelType;
  // Checked before the hooks, so a refused open leaves no half-open controller behind.
  if (layer != PanelType::Window && layer != PanelType::Overlay) {
    throw std::out_of_range(std::string("Panel type ") + PanelTypeName(layer) + " cannot be opened");
  }
  Busy busy(_opening);
  OnOpen();
  _callbackDispatcher.Raise(OpenPanelCallback{&panel});
}

void PanelControllerCore::Close() {
  if (!_viewObject) return;
  IPanel& panel = GetPanel();
  // A close reached again from inside its own steps (a fade completed on close) is the same close.
  if (panel.State() == PanelState::CLOSED || _closing) return;
  Busy busy(_closing);
  OnClose();
  _callbackDispatcher.Raise(ClosePanelCallback{&panel});
}

void PanelControllerCore::Release() { _callbackDispatcher.Raise(ReleasePanelCallback{this}); }

void PanelControllerCore::Dispose() {
  if (_disposed) return;
  _disposed = true;
  OnUnload();
}

}  // namespace Corvane::PanelManager
