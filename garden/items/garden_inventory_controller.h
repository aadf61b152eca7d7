#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/panels/panel_manager.h"
#include "garden/framework/garden_module.h"
#include "garden/items/garden_inventory_panel.h"
#include "garden/items/garden_items_controller.h"
#include "garden/runtime/garden_event_bus.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Torvel::MiniGame::Garden {

// The inventory as the other modules see it.
class GardenInventoryController {
 public:
  using InjectConstructor = platform::di::Constructor<Corvane::PanelManager::IPanelManager&, GardenEventBus&,
                                                      platform::di::IObjectResolver&>;
  GardenInventoryController(Corvane::PanelManager::IPanelManager& panels, GardenEventBus& bus,
                            platform::di::IObjectResolver& garden)
      : _panels(&panels), _bus(&bus), _garden(&garden) {}
  ~GardenInventoryController();

  GardenItemsController* _items = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenInventoryController::_items>
      MarkedMembers{};

  // The stacks loaded, the overlay opened; it hides while a HUD shop is open.
  platform::Routine Initialize();
  void Release();

  GardenItemsController& Items() const { return *_items; }
  GardenItemModelPtr GetItem(const std::string& id) const;
  bool HasItem(const std::string& id) const { return GetItem(id) != nullptr; }
  std::optional<std::string> FirstItemId(GardenItemType type) const;
  // Any owned item fits; an id that names no item does not (a warning, no error).
  bool CanAddItem(const std::string& id) const;
  // One more of the item: onto its stack, or a new stack when it fits.
  bool TryAddItem(const std::string& id);
  // One less; false without a stack.
  bool TryRemoveItem(const std::string& id);
  // The whole stack of each id that has one.
  void RemoveItemsByIds(const std::vector<std::string>& ids);

  const std::shared_ptr<GardenInventoryPanelController>& Panel() const { return _panel; }

 private:
  void OnShopShown(bool isOpen);

  Corvane::PanelManager::IPanelManager* _panels;
  GardenEventBus* _bus;
  platform::di::IObjectResolver* _garden;
  std::shared_ptr<GardenInventoryPanelController> _panel;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

class GardenInventoryModule final : public IGardenModule {
 public:
  using Settings = GardenItemsController::Settings;

  using InjectConstructor = platform::di::Constructor<GardenInventoryController&>;
  explicit GardenInventoryModule(GardenInventoryController& inventory) : _inventory(&inventory) {}

  void OnBinding(platform::di::ContainerBuilder& builder) override;
  platform::Routine InitializeAsync() override { return _inventory->Initialize(); }
  platform::Routine ReleaseAsync() override;

 private:
  GardenInventoryController* _inventory;
};

}  // namespace Torvel::MiniGame::Garden
