/*
 * Loads the item stacks, opens the inventory overlay and lets other garden code look up, add and
 * remove items by id. Initialize has to run first, since it creates the panel and the bus
 * subscriptions. Item changes go to the items controller or its models, and the panel follows
 * those by itself. Release undoes the start-up.
 */
#include "garden/framework/garden_config.h"
#include "garden/items/garden_inventory_controller.h"

#include "garden/events/garden_events.h"
#include "garden/framework/garden_panel_manager_utils.h"
#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

GardenInventoryController::~GardenInventoryController() {
  if (_disposables) _disposables->Dispose();
}

platform::Routine GardenInventoryController::Initialize() {
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  platform::Routine load = _items->Initialize();
  co_await load;
  _panel = GardenPanelManagerUtils::LoadPanelInject<GardenInventoryPanelController>(*_panels, *_garden);
  // Views are made before the panel opens, so it appears with its stacks in place.
  _panel->Initialize();
  _panel->Open();
  // Both events share one handler and no count of open shops is kept: an emote event with false
  // reopens a panel that a skins event closed.
  _disposables->Add(_bus->Subscribe<GardenHUDSkinsEvent>([this](const GardenHUDSkinsEvent& e) { OnShopShown(e.IsOpen); }));
  _disposables->Add(_bus->Subscribe<GardenHUDEmoteEvent>([this](const GardenHUDEmoteEvent& e) { OnShopShown(e.IsOpen); }));
}

void GardenInventoryController::OnShopShown(bool isOpen) {
  if (!_panel) return;
  if (isOpen) {
    _panel->Close();
  } else {
    _panel->Open();
  }
}

void GardenInventoryController::Release() {
  if (_items) _items->Dispose();
  if (_disposables) _disposables->Dispose();
  if (_panel) {
    _panel->Release();
    // With the pointer cleared, a late shop event ends at the null check in OnShopShown.
    _panel = nullptr;
  }
}

GardenItemModelPtr GardenInventoryController::GetItem(const std::string& id) const {
  GardenItemModelPtr model;
  _items->TryGetItem(id, model);
  return model;
}

std::optional<std::string> GardenInventoryController::FirstItemId(GardenItemType type) const {
  for (const auto& model : _items->All) {
    // The first match in the collection's own order wins; no stack of the type gives nullopt.
    if (model->Info().Type == type) return model->Id();
  }
  return std::nullopt;
}

bool GardenInventoryController::CanAddItem(const std::string& id) const {
  // An owned item needs no new stack, as TryAddItem just raises its count, so the fit check is
  // skipped.
  if (HasItem(id)) return true;
  const auto& infos = _items->Info();
  const auto it = infos.find(id);
  if (it == infos.end()) {
    // Asked from trigger and physics callbacks: an unknown id does not fit, it does not throw.
    platform::Log::Warning("Item info not found for id: " + id);
    return false;
  }
  return _items->CanAddItem(*it->second);
}

bool GardenInventoryController::TryAddItem(const std::string& id) {
  if (GardenItemModelPtr model = GetItem(id)) {
    model->Add(1);
    return true;
  }
  // CanAddItem is not asked here: a null from CreateItem is what reports that no stack was made.
  return _items->CreateItem(id) != nullptr;
}

bool GardenInventoryController::TryRemoveItem(const std::string& id) {
  GardenItemModelPtr model = GetItem(id);
  if (!model) return false;
  model->Remove(1);
  return true;
}

void GardenInventoryController::RemoveItemsByIds(const std::vector<std::string>& ids) {
  for (const auto& id : ids) {
    // Takes the count at this moment, so a stack of 3 loses 3. A repeated id is looked up afresh.
    if (GardenItemModelPtr model = GetItem(id)) model->Remove(model->CountValue());
  }
}

void GardenInventoryModule::OnBinding(platform::di::ContainerBuilder& builder) {
  builder.Register<GardenItemsController>(platform::di::Lifetime::Singleton).AsSelf();
}

platform::Routine GardenInventoryModule::ReleaseAsync() {
  _inventory->Release();
  co_await platform::NextFrame{};
}

}  // namespace Torvel::MiniGame::Garden
