#pragma once

// Views and controllers the panel tests share: every hook writes to one journal.

#include <string>
#include <vector>

#include "foundation/panels/panel_content_types.h"
#include "foundation/panels/panel_controller_base.h"
#include "platform/content/type_registry.h"

namespace Corvane::PanelManager::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class JournalView : public PanelBase {
 public:
  void Constructor() override { Journal().push_back("view.Constructor"); }
  void OnOpen() override { Journal().push_back("view.OnOpen"); }
  void OnClose() override { Journal().push_back("view.OnClose"); }
  void Dispose() override { Journal().push_back("view.Dispose"); }
};

constexpr std::string_view PathFor(PanelType layer) {
  return layer == PanelType::Overlay ? "Overlay/TestPanel" : "Window/TestPanel";
}

template <int N, PanelType Layer = PanelType::Overlay, int Order = 0>
class ProbeController : public PanelControllerBase<JournalView> {
 public:
  static constexpr PanelAttribute PanelDeclaration{.PanelType = Layer, .Order = Order, .AssetId = PathFor(Layer)};
  using PanelControllerBase::PanelControllerBase;
  static std::string Name() { return "c" + std::to_string(N); }

 protected:
  void OnLoad() override { Journal().push_back(Name() + ".OnLoad"); }
  void OnOpen() override { Journal().push_back(Name() + ".OnOpen"); }
  void OnClose() override { Journal().push_back(Name() + ".OnClose"); }
  void OnUnload() override { Journal().push_back(Name() + ".OnUnload"); }
};

inline void RegisterPanelTestTypes() {
  static const bool once = [] {
    RegisterPanelContentTypes();
    platform::TypeRegistry::Component<JournalView>("Test.Panels.JournalView").Base<PanelBase>();
    return true;
  }();
  (void)once;
}

// A view template with a drawn root, so draw order can be read.
inline const char* kJournalViewTemplate = R"({"objects": [{"name": "TestPanel",
  "transform": {"type": "Platform.UI.RectTransform"},
  "components": [{"type": "Test.Panels.JournalView"}, {"type": "Platform.UI.Image"}]}]})";

}  // namespace Corvane::PanelManager::testing
