#pragma once

#include <string>

namespace Kordel::Script::UI {

// What the screens report to analytics. The analytics hub implements it.
class IPanelAnalytics {
 public:
  virtual ~IPanelAnalytics() = default;
  // "panel_show" with the screen's name.
  virtual void SendPanelShowEvent(const std::string& panelName) = 0;
  // The type name of the last opened screen's view.
  virtual void SetCurrentView(const std::string& viewName) = 0;
};

class PanelAnalytics {
 public:
  static constexpr const char* kPanelShowEvent = "panel_show";
  // The running analytics hub, null while none runs.
  static IPanelAnalytics* Current();
};

}  // namespace Kordel::Script::UI
