#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "foundation/panels/panel_manager.h"
#include "platform/core/log.h"

namespace Corvane::PanelManager {

// A screen reached through the panel manager: its controller and what the caller needs of it.
template <typename Screen>
struct ScreenHandle {
  std::shared_ptr<IPanelController> controller;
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

// A slot with one type; screens with several (one popup per offer) key it.
struct SingleScreen {
  auto operator<=>(const SingleScreen&) const = default;
};

// The controller type behind a screen interface. A lower layer declares the interface and
// opens it through this slot; the screens layer implements it on its controller and names the
// type here when it registers its types, so no lower layer includes a screen.
template <typename Screen, typename Key = SingleScreen>
class ScreenSlot {
 public:
  // Names (or with none, forgets) the controller type; it must implement Screen.
  static void SetPanelType(std::optional<std::type_index> type) { SetPanelType(Key{}, type); }
  static void SetPanelType(const Key& key, std::optional<std::type_index> type) {
    if (type)
      Types().insert_or_assign(key, *type);
    else
      Types().erase(key);
  }
  static std::optional<std::type_index> PanelType(const Key& key = {}) {
    auto it = Types().find(key);
    return it == Types().end() ? std::nullopt : std::optional<std::type_index>(it->second);
  }

  // The controller, loaded (not opened), if it implements Screen. Empty, logged with `who`,
  // without a panel manager, without a named type (or `fallback`, a controller that may
  // implement this interface too), or when the controller does not implement the interface.
  static ScreenHandle<Screen> Load(IPanelManager* panels, const std::string& who, const char* screenName,
                                   std::optional<std::type_index> fallback = std::nullopt) {
    return Load(Key{}, panels, who, screenName, fallback);
  }
  static ScreenHandle<Screen> Load(const Key& key, IPanelManager* panels, const std::string& who,
                                   const char* screenName, std::optional<std::type_index> fallback = std::nullopt) {
    const auto named = PanelType(key);
    const auto type = named ? named : fallback;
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
  static std::map<Key, std::type_index>& Types() {
    static std::map<Key, std::type_index> types;
    return types;
  }
};

}  // namespace Corvane::PanelManager
