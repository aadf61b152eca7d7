#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "characters/collectables/i_progress_collectable_item.h"
#include "foundation/contracts/map_catalogue.h"
#include "foundation/utility/generic_service.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Data {
class AccountDataController;
}
namespace Kordel::Script::Currencies {
class ICurrencyProvider;
}
namespace Corvane::PanelManager {
class IPanelManager;
}

namespace Kordel::Script::Core::Ascendo::ProgressItems {

using Collectables::IProgressCollectableItem;
using Data::ProgressCollectableItemType;

// The spawn points of one kind; its children when no list is configured.
class ProgressCollectableItemContainer : public platform::Behaviour {
 public:
  ProgressCollectableItemType _type = ProgressCollectableItemType::Coin;
  std::vector<platform::Ref<platform::Transform>> _spawnPoints;

  struct SpawnedItem {
    std::string savedId;
    platform::Ref<platform::Component> component;  // the item's own component, for liveness
    IProgressCollectableItem* item = nullptr;
    IProgressCollectableItem* Get() const { return component ? item : nullptr; }
  };

  ProgressCollectableItemType Type() const { return _type; }
  // The configured points, or the direct children in hierarchy order (kept from then on).
  const std::vector<platform::Ref<platform::Transform>>& SpawnPoints();
  const std::vector<SpawnedItem>& SpawnedItems() const { return _spawnedItems; }
  void Initialize(int size);
  void AddItem(const std::string& id, platform::Component& component, IProgressCollectableItem& item);
  void RemoveItem(const std::string& id);
  void Dispose();

 private:
  // In spawn order, so collection records follow the course.
  std::vector<SpawnedItem> _spawnedItems;
};

class AscendoProgressCollectableItemManager : public Utility::GenericServiceContainer {
 public:
  std::vector<platform::Ref<ProgressCollectableItemContainer>> _pointsContainers;
  platform::AssetRef<ProgressCollectableItemConfig> _config;

  platform::reactive::ReactiveCommand<ProgressCollectableItemType> OnCollectItem;

  void Initialize(const std::string& mapId, Corvane::PanelManager::IPanelManager* panelManager,
                  Data::AccountDataController* dataController, Currencies::ICurrencyProvider* currencyProvider);
  // Takes every coin still lying whose numeric id is below locationId, silently; returns their sum.
  int GetNotCollectedCoins(int locationId);
  std::vector<ProgressCollectableItemType> RespawnItemTypes() const;
  void Dispose();

  ProgressCollectableItemContainer* ContainerOf(ProgressCollectableItemType type) const;

 private:
  void Build();
  void Collect(IProgressCollectableItem* item);

  std::string _mapId;
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Data::AccountDataController* _dataController = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  platform::reactive::CompositeDisposable _compositeDisposable;
  std::map<ProgressCollectableItemType, ProgressCollectableItemContainer*> _containersDataBase;
  std::vector<std::string> _removeItems;
};

}  // namespace Kordel::Script::Core::Ascendo::ProgressItems
