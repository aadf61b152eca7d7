/*
 * Places a map's collectables at their spawn points, leaves out those the account already holds,
 * and records the rest as they are taken. Initialize stores the services and runs Build, which
 * fills one container per configured kind and subscribes to each item. An item then leaves either
 * through Collect, when it is picked up, or through GetNotCollectedCoins, which sweeps up coins in
 * a batch. Both paths use the same saved id to drop the item from its container and write the
 * account record.
 */
#include "climb/progress_items/progress_collectable_item_manager.h"

#include <algorithm>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Ascendo::ProgressItems {

const std::vector<platform::Ref<platform::Transform>>& ProgressCollectableItemContainer::SpawnPoints() {
  if (_spawnPoints.empty())
    for (platform::Transform* child : GetGameObject().GetTransform().Children()) _spawnPoints.emplace_back(child);
  return _spawnPoints;
}

void ProgressCollectableItemContainer::Initialize(int size) {
  _spawnedItems.clear();
  // Clamped at 0, because a negative count cast to size_t would ask for an enormous reserve.
  _spawnedItems.reserve(static_cast<std::size_t>(std::max(size, 0)));
}

void ProgressCollectableItemContainer::AddItem(const std::string& id, platform::Component& component,
                                                IProgressCollectableItem& item) {
  _spawnedItems.push_back(SpawnedItem{id, platform::Ref<platform::Component>(&component), &item});
}

void ProgressCollectableItemContainer::RemoveItem(const std::string& id) {
  std::erase_if(_spawnedItems, [&](const SpawnedItem& s) { return s.savedId == id; });
}

void ProgressCollectableItemContainer::Dispose() {
  // The list is moved out first, so an item's Dispose can lead back to RemoveItem without changing
  // the vector being walked.
  auto items = std::exchange(_spawnedItems, {});
  for (const auto& spawned : items)
    if (auto* item = spawned.Get()) item->Dispose();
}

void AscendoProgressCollectableItemManager::Initialize(const std::string& mapId,
                                                       Corvane::PanelManager::IPanelManager* panelManager,
                                                       Data::AccountDataController* dataController,
                                                       Currencies::ICurrencyProvider* currencyProvider) {
  _mapId = mapId;
  _panelManager = panelManager;
  _dataController = dataController;
  _currencyProvider = currencyProvider;
  _containersDataBase.clear();
  // The services are bound before Build, which installs them into the spawned items.
  BindService<Corvane::PanelManager::IPanelManager>(panelManager);
  BindService<Data::AccountDataController>(dataController);
  BindService<Currencies::ICurrencyProvider>(currencyProvider);
  Build();
}

void AscendoProgressCollectableItemManager::Build() {
  int largest = 0;
  for (const auto& containerRef : _pointsContainers) {
    ProgressCollectableItemContainer* container = containerRef.Get();
    if (!container || !_config) continue;
    auto entry = _config->GetByType(container->Type());
    if (!entry) continue;
    const int size = entry->_count;
    largest = std::max(largest, size);
    container->Initialize(size);
    _containersDataBase[container->Type()] = container;
    const auto& points = container->SpawnPoints();
    // The smaller number wins: a count of 5 with 3 points spawns 3 items, and a count of 2 leaves
    // the third point empty.
    const int spawnCount = std::min<int>(size, static_cast<int>(points.size()));
    for (int index = 0; index < spawnCount; ++index) {
      // This id is the key of the account record, so renaming an item or reordering its points
      // changes which ones count as collected. A skipped item still uses up its index, which keeps
      // the other ids stable between runs.
      const std::string savedId = entry->_itemName + " " + std::to_string(index);
      if (_dataController && _dataController->CheckProgressItemCollected(_mapId, entry->_type, savedId)) continue;
      platform::Transform* point = points[static_cast<std::size_t>(index)].Get();
      if (!point || !entry->_item) continue;
      platform::Ref<platform::GameObject> spawned = platform::Instantiate(*entry->_item, point, false);
      if (!spawned) continue;
      auto* item = spawned->GetComponent<IProgressCollectableItem>();
      // The interface is not itself a component, yet the container needs one to tell whether the
      // item is still alive.
      auto* component = dynamic_cast<platform::Component*>(item);
      if (!item || !component) {
        platform::Log::Error("AscendoProgressCollectableItemManager: template of " + entry->_itemName +
                             " has no collectable item");
        continue;
      }
      // Numeric ids start at 1 while saved ids start at 0: index 0 of an item named "Coin" gets id
      // 1 and "Coin 0". They are set before the item is listed and subscribed to, as both rely on
      // them.
      item->SetData(index + 1, savedId, entry->_type);
      if (auto* serviceItem = spawned->GetComponent<Utility::GenericServiceItem>()) InstallItem(*serviceItem);
      container->AddItem(savedId, *component, *item);
      _compositeDisposable.Add(item->OnProgressItemCollected().Subscribe([this](IProgressCollectableItem* collected) {
        Collect(collected);
      }));
    }
  }
  _removeItems.clear();
  _removeItems.reserve(static_cast<std::size_t>(largest));
}

void AscendoProgressCollectableItemManager::Collect(IProgressCollectableItem* item) {
  // Type and id are copied first, since the type is still needed for the event after the item has
  // been disposed.
  const ProgressCollectableItemType type = item->Type();
  const std::string savedId = item->SavedId();
  if (_dataController) _dataController->AddProgressItem(_mapId, type, savedId, true);
  if (auto* container = ContainerOf(type)) container->RemoveItem(savedId);
  item->Dispose();
  OnCollectItem.Execute(type);
}

int AscendoProgressCollectableItemManager::GetNotCollectedCoins(int locationId) {
  auto* coins = ContainerOf(ProgressCollectableItemType::Coin);
  if (!coins) return 0;
  int sum = 0;
  std::vector<IProgressCollectableItem*> taken;
  for (const auto& spawned : coins->SpawnedItems()) {
    IProgressCollectableItem* item = spawned.Get();
    // The bound is exclusive: a locationId of 3 takes ids 1 and 2 and leaves 3 lying.
    if (!item || item->Id() >= locationId) continue;
    sum += item->Value();
    _removeItems.push_back(spawned.savedId);
    taken.push_back(item);
  }
  // Removal waits for a second pass because RemoveItem erases from the very list the first one
  // walks. _removeItems and taken run in parallel, which holds only if _removeItems is empty on
  // entry; hence the clear at the end. OnCollectItem is not raised here.
  for (std::size_t i = 0; i < taken.size(); ++i) {
    coins->RemoveItem(_removeItems[i]);
    if (_dataController) _dataController->AddProgressItem(_mapId, ProgressCollectableItemType::Coin, _removeItems[i], false);
    taken[i]->DisposeNoAnim();
  }
  _removeItems.clear();
  return sum;
}

std::vector<ProgressCollectableItemType> AscendoProgressCollectableItemManager::RespawnItemTypes() const {
  return _config ? _config->RespawnItemTypes() : std::vector<ProgressCollectableItemType>{};
}

// Ends only the item subscriptions; the spawned items and their containers stay as they are.
void AscendoProgressCollectableItemManager::Dispose() { _compositeDisposable.Clear(); }

ProgressCollectableItemContainer* AscendoProgressCollectableItemManager::ContainerOf(
    ProgressCollectableItemType type) const {
  // Null for a kind that Build gave no container, so callers have to check.
  auto it = _containersDataBase.find(type);
  return it == _containersDataBase.end() ? nullptr : it->second;
}

}  // namespace Kordel::Script::Core::Ascendo::ProgressItems
