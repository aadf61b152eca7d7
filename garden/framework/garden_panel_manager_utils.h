#pragma once

#include <memory>

#include "foundation/panels/panel_manager.h"
#include "garden/framework/garden_injection_utils.h"

namespace Torvel::MiniGame::Garden {

class GardenPanelManagerUtils {
 public:
  // Loads the screen controller and fills its module-injected members from the scope, on every
  // call (a cached controller too: it may come from an earlier garden visit).
  template <typename T>
  static std::shared_ptr<T> LoadPanelInject(Corvane::PanelManager::IPanelManager& panels,
                                            platform::di::IObjectResolver& scope) {
    std::shared_ptr<T> panel = panels.LoadPanel<T>();
    GardenInjectionUtils::Inject(scope, *panel);
    return panel;
  }
};

}  // namespace Torvel::MiniGame::Garden
