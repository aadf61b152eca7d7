#pragma once

// The map catalogue and the progress-collectable configuration. The start-up, the analytics and
// the screens read them below the climb layer, so the records sit with the contracts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/account/account_data.h"
#include "foundation/currency/currency.h"
#include "foundation/utility/map_id.h"
#include "platform/content/asset.h"

namespace Kordel::Script::Meta {

// The condition and rule assets a chain names; the map-lock layer defines and registers them
// (and the chain's fields), so the catalogue only holds the reference.
class LockCondition;
class LockAggregation;

// What a condition contributes to its chain (flags).
enum class LockConditionRole : std::int32_t { None = 0, Display = 1, Action = 2, Both = 3 };
constexpr bool HasRole(LockConditionRole role, LockConditionRole bit) {
  return (static_cast<std::int32_t>(role) & static_cast<std::int32_t>(bit)) != 0;
}

struct MapLockConditionEntry {
  platform::AssetRef<LockCondition> Condition;
  LockConditionRole Role = LockConditionRole::None;
};

// A map's lock: conditions in order (earlier ones win where a first match is taken) and the
// rule that combines them.
class MapLockChain : public platform::ConfigAsset {
 public:
  std::vector<MapLockConditionEntry> Entries;
  platform::AssetRef<LockAggregation> Aggregation;
};

}  // namespace Kordel::Script::Meta

namespace Kordel::Script::Core::Ascendo::ProgressItems {

using Data::ProgressCollectableItemType;

// One kind of collectable on a map: saved ids are "<_itemName> <index>".
struct ProgressCollectableItemAssetData {
  ProgressCollectableItemType _type = ProgressCollectableItemType::Star;
  std::string _itemName;
  platform::AssetRef<platform::Template> _item;
  int _count = 0;
  bool _respawnAfterComplete = false;

  ProgressCollectableItemType Type() const { return _type; }
  const std::string& ItemName() const { return _itemName; }
  const platform::AssetRef<platform::Template>& Item() const { return _item; }
  int Count() const { return _count; }
  bool RespawnAfterComplete() const { return _respawnAfterComplete; }
};

// Names the class below can use beside its accessor of the same name as the record.
using ItemAssetData = ProgressCollectableItemAssetData;
using ItemAssetDataList = std::vector<ProgressCollectableItemAssetData>;

class ProgressCollectableItemConfig : public platform::ConfigAsset {
 public:
  ItemAssetDataList _progressCollectableItemAssetData;

  // A new list on every read.
  ItemAssetDataList ProgressCollectableItemAssetData() const { return _progressCollectableItemAssetData; }
  // The first entry of the kind.
  std::optional<ItemAssetData> GetByType(ProgressCollectableItemType type) const;
  // The kinds that come back after the map is finished, in entry order.
  std::vector<ProgressCollectableItemType> RespawnItemTypes() const;
  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Kordel::Script::Core::Ascendo::ProgressItems

namespace Kordel::Script::Core::Ascendo {

// The catalogue entry of one map.
class MapViewDataConfig : public platform::ConfigAsset {
 public:
  Config::MapId _mapId = Config::MapId::PrisonEscape;
  std::string _mapIcon;  // sprite name
  std::string _mapViewName;
  std::string _mapName;
  bool _isLock = true;
  int _complexity = 0;
  platform::AssetRef<ProgressItems::ProgressCollectableItemConfig> _progressCollectableItemConfig;
  std::string _sceneName;
  int _order = 0;
  Currencies::CurrencyType _currencyType = Currencies::CurrencyType::None;
  int _currencyAmount = 0;
  platform::AssetRef<Meta::MapLockChain> _lockChain;

  Config::MapId MapId() const { return _mapId; }
  const std::string& MapIcon() const { return _mapIcon; }
  const std::string& MapViewName() const { return _mapViewName; }
  const std::string& MapName() const { return _mapName; }
  bool IsLock() const { return _isLock; }
  int Complexity() const { return _complexity; }
  const ProgressItems::ProgressCollectableItemConfig* ProgressCollectableItemConfig() const {
    return _progressCollectableItemConfig.Get();
  }
  const std::string& SceneName() const { return _sceneName; }
  int Order() const { return _order; }
  Currencies::CurrencyType CurrencyType() const { return _currencyType; }
  int CurrencyAmount() const { return _currencyAmount; }
  const platform::AssetRef<Meta::MapLockChain>& LockChain() const { return _lockChain; }
  void SetLockChain(platform::AssetRef<Meta::MapLockChain> chain) { _lockChain = std::move(chain); }
};

// Every map's catalogue entry, in order.
class MapViewList : public platform::ConfigAsset {
 public:
  std::vector<platform::AssetRef<MapViewDataConfig>> _mapViewDataConfigs;
  // A new list on every read, so callers may reorder it.
  std::vector<platform::AssetRef<MapViewDataConfig>> MapViewDataConfigs() const { return _mapViewDataConfigs; }
};

}  // namespace Kordel::Script::Core::Ascendo

namespace Kordel::Script::Meta {
using Core::Ascendo::MapViewDataConfig;
using Core::Ascendo::MapViewList;
}  // namespace Kordel::Script::Meta
