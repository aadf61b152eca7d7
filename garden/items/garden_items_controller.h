#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "garden/data/garden_data.h"
#include "garden/data/garden_data_controller.h"
#include "garden/items/garden_item_info.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_collection.h"
#include "platform/reactive/reactive_property.h"

namespace Torvel::MiniGame::Garden {

class GardenConfig;

// One stack at run time, written through to its saved record.
class GardenItemModel {
 public:
  GardenItemModel(std::shared_ptr<const GardenItemInfo> info, std::shared_ptr<GardenItemData> data)
      : _info(std::move(info)), _data(std::move(data)), _count(_data->Count) {}

  const GardenItemInfo& Info() const { return *_info; }
  const std::shared_ptr<const GardenItemInfo>& InfoPtr() const { return _info; }
  const std::string& Id() const { return _info->Guid(); }
  // Replays the current count to a new subscriber.
  const platform::reactive::ReactiveProperty<int>& Count() const { return _count; }
  int CountValue() const { return _count.Value(); }
  const std::shared_ptr<GardenItemData>& Data() const { return _data; }

  // Writes Count + n and publishes it.
  void Add(int count);
  // Nothing when the count is 0 or below `count`; else writes Count - n and publishes it.
  void Remove(int count);

 private:
  std::shared_ptr<const GardenItemInfo> _info;
  std::shared_ptr<GardenItemData> _data;
  platform::reactive::ReactiveProperty<int> _count;
};

using GardenItemModelPtr = std::shared_ptr<GardenItemModel>;

// The item kinds and the stacks. Seeds holds the seed and water-bucket stacks, Sells the plant
// stacks, All every stack in creation order. Every count change saves the garden record; a stack
// whose count reaches 0 goes, with its record.
class GardenItemsController {
 public:
  struct Settings {
    // The most distinct stacks in each row: seeds (water buckets not counted), and plants.
    int CountMaxItems = 6;
  };

  using InjectConstructor = platform::di::Constructor<GardenConfig&, IGardenItemsDataController&>;
  GardenItemsController(GardenConfig& config, IGardenItemsDataController& data);
  // Without a configuration asset (tests and tools).
  GardenItemsController(Settings settings, IGardenItemsDataController& data);
  ~GardenItemsController();

  platform::reactive::ReactiveCollection<GardenItemModelPtr> All;
  platform::reactive::ReactiveCollection<GardenItemModelPtr> Seeds;
  platform::reactive::ReactiveCollection<GardenItemModelPtr> Sells;
  const std::map<std::string, std::shared_ptr<const GardenItemInfo>>& Info() const { return _info; }

  // The infos of "Configs/Items", then the saved stacks; one frame.
  platform::Routine Initialize();
  // The same with the infos given (a later duplicate GUID is skipped with a warning).
  void Load(const std::vector<std::shared_ptr<const GardenItemInfo>>& infos);

  // Whether one more of that item fits. Throws std::out_of_range for a kind outside the list.
  bool CanAddItem(const GardenItemInfo& info) const;
  // A new stack of 1 when the item is known, fits and has no stack yet; else none.
  GardenItemModelPtr CreateItem(const std::string& id);
  bool TryGetItem(const std::string& id, GardenItemModelPtr& model) const;
  void Dispose();

 private:
  void AddModel(const std::shared_ptr<const GardenItemInfo>& info, std::shared_ptr<GardenItemData> data);
  void OnCountChanged(const std::weak_ptr<GardenItemModel>& model, int count);

  Settings _settings;
  IGardenItemsDataController* _data;
  std::map<std::string, std::shared_ptr<const GardenItemInfo>> _info;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

}  // namespace Torvel::MiniGame::Garden
