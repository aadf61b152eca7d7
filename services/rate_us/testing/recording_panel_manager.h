/*
 * Replaces the real panel manager in tests: requests to open or close panels are appended to two
 * public vectors, while loading gives null and no type counts as loaded.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "foundation/panels/panel_manager.h"

namespace Kordel::Script::RateUs::testing {

// A panel manager that only records which controller types were opened and closed.
class RecordingPanelManager final : public Corvane::PanelManager::IPanelManager {
 public:
  // A reference cannot be null, so this throws where the loaders return nullptr.
  Corvane::PanelManager::PanelDispatcher& GetPanelDispatcher() override { throw std::logic_error("unused"); }
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(const Corvane::PanelManager::PanelTypeInfo&) override {
    return nullptr;
  }
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(std::type_index) override { return nullptr; }
  // Appending keeps order and duplicates across calls: opening A, then A and B, leaves A, A, B.
  void OpenPanels(std::initializer_list<std::type_index> types) override { opened.insert(opened.end(), types); }
  void ClosePanels(std::initializer_list<std::type_index> types) override { closed.insert(closed.end(), types); }
  bool IsLoaded(std::type_index) const override { return false; }

  std::vector<std::type_index> opened;
  std::vector<std::type_index> closed;
};

}  // namespace Kordel::Script::RateUs::testing
