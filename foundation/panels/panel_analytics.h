#pragma once

#include <string>

namespace Kordel::Script::UI {

// What the screens report to analytics; the analytics layer implements it and installs itself
// with SetCurrent. Without one nothing is reported.
class IPanelAnalytics {
 public:
  virtual ~IPanelAnalytics() = default;
  // "panel_show" with the screen's name.
  virtual void SendPanelShowEvent(const std::string& panelName) = 0;
  virtual void SetCurrentView(const std::string& viewName) = 0;
};

class PanelAnalytics {
 public:
  static constexpr const char* kPanelShowEvent = "panel_show";
  // Null when none is installed.
  static IPanelAnalytics* Current();
  static void SetCurrent(IPanelAnalytics* analytics);
};

}  // namespace Kordel::Script::UI
