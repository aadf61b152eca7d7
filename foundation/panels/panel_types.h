#pragma once

// The panel declaration of a screen controller and what the manager reads from it.
//
//   class PauseOverlayController : public ReactivePanelControllerBase<PauseOverlay> {
//    public:
//     static constexpr PanelAttribute PanelDeclaration{
//         .PanelType = PanelType::Overlay, .Order = 10, .AssetId = "Overlay/PauseOverlay"};
//     using ReactivePanelControllerBase::ReactivePanelControllerBase;
//   };
//
// The declaration is checked when the controller type is first used with the manager.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/core/type_name.h"

namespace platform::di {
class IObjectResolver;
}

namespace Corvane::PanelManager {

class IPanel;
class IPanelController;

// The layer a view opens in; only Window and Overlay can be opened.
enum class PanelType { Cached = -1, Window = 0, Overlay = 1 };

enum class PanelState { OPENED = 0, CLOSED = 1 };

const char* PanelTypeName(PanelType type);

struct PanelAttribute {
  ::Corvane::PanelManager::PanelType PanelType = ::Corvane::PanelManager::PanelType::Window;
  // Draw order inside the layer: higher draws over lower.
  int Order = 0;
  // Resource path of the view template: "Window/", "Overlay/" or "Overlays/" and the view's name.
  std::string_view AssetId;
};

// A view asset path as the game writes them; the layer never comes from the path.
constexpr bool IsPanelAssetId(std::string_view id) {
  for (std::string_view prefix : {std::string_view("Window/"), std::string_view("Overlay/"),
                                  std::string_view("Overlays/")}) {
    if (id.size() > prefix.size() && id.substr(0, prefix.size()) == prefix) {
      return id.substr(prefix.size()).find('/') == std::string_view::npos;
    }
  }
  return false;
}

template <typename C>
concept DeclaresPanel = requires {
  { C::PanelDeclaration } -> std::convertible_to<const PanelAttribute&>;
};

// A view or controller of the wrong class where the manager expected another.
class PanelTypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// One controller type as the manager and the factories see it.
struct PanelTypeInfo {
  std::type_index type;
  std::string shortName;
  PanelAttribute meta;
  // Builds the controller over its view; a view of another class is a PanelTypeError.
  std::function<std::shared_ptr<IPanelController>(IPanel& view)> construct;
  // Fills the controller's injected members.
  std::function<void(IPanelController& controller, platform::di::IObjectResolver& resolver)> inject;

  template <typename C>
  static const PanelTypeInfo& Of();
};

// Controller types the manager has seen, for loading by type identity at run time.
class PanelTypeRegistry {
 public:
  static void Add(const PanelTypeInfo& info);
  // Null when the type never declared a panel to the manager.
  static const PanelTypeInfo* Find(std::type_index type);
};

}  // namespace Corvane::PanelManager
