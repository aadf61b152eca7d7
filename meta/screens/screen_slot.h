#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "foundation/panels/panel_manager.h"
#include "platform/core/log.h"

namespace Kordel::Script::Meta {

// A screen reached through the panel manager: its controller and what the caller needs of it.
template <typename Screen>
struct ScreenHandle {
  std::shared_ptr<Corvane::PanelManager::IPanelController> controller;
  Screen* screen = nullptr;

  explicit operator bool() const { return screen != nullptr; }
  Screen* operator->() const { return screen; }
  void Open() const {
    if (controller) controller->Open();
  }
  void Close() const {
    if (controller) controller->Close();
  }
};

// The controller type behind a screen interface. The screens layer implements the interface on
// its controller and names the type here; until it does, callers log and go on without it.
template <typename Screen>
class ScreenSlot {
 public:
  static void SetPanelType(std::optional<std::type_index> type) { type_ = type; }
  static std::optional<std::type_index> PanelType() { return type_; }

  // Empty (logged with `who`) without a panel manager, without a named type (or `fallback`, the
  // type of a controller that may implement this interface too), or when the controller does
  // not implement the interface.
  static ScreenHandle<Screen> Load(Corvane::PanelManager::IPanelManager* panels, const std::string& who,
                                   const char* screenName, std::optional<std::type_index> fallback = std::nullopt) {
    const auto type = type_ ? type_ : fallback;
    if (!panels || !type) {
      // Expected while the screens layer has not named it yet.
      platform::Log::Warning(who + " No " + screenName + " to load");
      return {};
    }
    auto controller = panels->LoadPanel(*type);
    auto* screen = dynamic_cast<Screen*>(controller.get());
    if (!screen) {
      platform::Log::Error(who + " The controller loaded as " + screenName + " does not implement it");
      return {};
    }
    return {std::move(controller), screen};
  }

 private:
  static inline std::optional<std::type_index> type_;
};

}  // namespace Kordel::Script::Meta
