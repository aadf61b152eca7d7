#pragma once

#include <optional>
#include <typeindex>

#include "foundation/panels/panel_manager.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/subject.h"

namespace Kordel::Script::UI::Controller {

// A window that returns to the screen that opened it.
template <typename T>
class MultiExitWindowController : public Base::ReactivePanelControllerBase<T> {
 public:
  using Base::ReactivePanelControllerBase<T>::ReactivePanelControllerBase;

  void SetBackWindowType(std::optional<std::type_index> type) { _backWindowType = type; }
  std::optional<std::type_index> BackWindowType() const { return _backWindowType; }
  platform::reactive::Observable<std::type_index> OnBack() const { return _back.AsObservable(); }

  // Closes, names the window it goes back to, and opens that one.
  void CloseAndBack() {
    this->Close();
    if (!_backWindowType) return;
    const std::type_index type = *_backWindowType;
    _back.OnNext(type);
    if (auto* manager = this->GetPanelManager()) manager->OpenPanels({type});
  }

 protected:
  platform::reactive::Subject<std::type_index> _back;
  std::optional<std::type_index> _backWindowType;
};

}  // namespace Kordel::Script::UI::Controller
