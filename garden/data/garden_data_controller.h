#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/save/data_controller.h"
#include "foundation/save/typed_json.h"
#include "garden/data/garden_data.h"
#include "garden/framework/garden_module.h"
#include "platform/codec/json_mapping.h"

namespace Torvel::MiniGame::Garden {

// The JSON settings of the garden file: the record under its type names (through the closed list
// of garden types) and the save library's value converters. Made once.
class GardenDataJsonSerializer {
 public:
  GardenDataJsonSerializer() : GardenDataJsonSerializer(GardenRecordTypes()) {}
  explicit GardenDataJsonSerializer(std::shared_ptr<const KV::Lumo::SaveSystem::TypedJsonRegistry> types);
  using InjectConstructor = platform::di::Constructor<>;

  const platform::codec::JsonSettings& Settings() const { return _settings; }
  const KV::Lumo::SaveSystem::TypedJsonRegistry& Types() const { return *_types; }

 private:
  std::shared_ptr<const KV::Lumo::SaveSystem::TypedJsonRegistry> _types;
  platform::codec::JsonSettings _settings;
};

// The item stacks of the garden record, as the items controller sees them.
class IGardenItemsDataController {
 public:
  virtual ~IGardenItemsDataController() = default;
  virtual std::vector<std::shared_ptr<GardenItemData>>& ItemsData() = 0;
  // Appends and saves.
  virtual void AddItemData(std::shared_ptr<GardenItemData> data) = 0;
  // Removes the first stack of that id (none: nothing) and saves.
  virtual void RemoveItemData(const std::string& id) = 0;
  virtual void Save() = 0;
};

// The garden's own saved record (root "GardenData", gzip). Every change saves at once. A save that
// fails is logged, never raised: the garden's callers are reactive handlers and physics callbacks.
class GardenDataController final : public KV::Lumo::SaveSystem::DataController<GardenData>,
                                   public IGardenItemsDataController {
 public:
  static constexpr const char* Root = "GardenData";
  struct Settings {
    int CoinsStartCount = 0;
  };

  GardenDataJsonSerializer* _serializer = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenDataController::_serializer>
      MarkedMembers{};

  std::string RootName() const override { return Root; }
  const platform::codec::JsonSettings* SerializerSettings() const override;
  GardenData CreateDefaultDataState() override;

  // Gzip, the settings kept, then the record loaded (a first start saves the new record at once).
  // LoadFailure() says when a file was there but could not be read.
  void Initialize(const Settings& settings);
  void Save() override;

  int GetCoinsCount() const { return Data.Coins; }
  // Stores, saves and logs the balance.
  void SetCoinsCount(int count);

  std::vector<std::shared_ptr<GardenItemData>>& ItemsData() override { return Data.Items; }
  void AddItemData(std::shared_ptr<GardenItemData> data) override;
  void RemoveItemData(const std::string& id) override;

  // The first building record that is a T with that id; a record of that id but another type is
  // passed over.
  template <typename T>
  T* GetBuildingData(const std::string& id) const {
    for (const auto& record : Data.Buildings) {
      if (auto* typed = dynamic_cast<T*>(record.get()); typed && typed->Id == id) return typed;
    }
    return nullptr;
  }
  // Appends and saves; "Found existing building data" when a record has that id already.
  template <typename T>
  void AddBuildingData(std::shared_ptr<T> record) {
    const bool taken = std::any_of(Data.Buildings.begin(), Data.Buildings.end(),
                                   [&](const auto& held) { return held && held->Id == record->Id; });
    if (taken) throw std::runtime_error("Found existing building data");
    Data.Buildings.push_back(std::move(record));
    Save();
  }

  // The stored object; its owner saves through Save.
  GardenQuestsData& GetQuestsData() { return Data.QuestsData; }
  int GetProgressionIndex() const { return Data.Progression.ProgressIndex; }
  void SetProgressionIndex(int index);

 private:
  Settings _settings;
  // Without a module-injected serializer (tests), one of the shipped types.
  mutable std::unique_ptr<GardenDataJsonSerializer> _ownSerializer;
};

}  // namespace Torvel::MiniGame::Garden
