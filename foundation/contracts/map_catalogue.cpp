#include "foundation/contracts/map_catalogue.h"

#include <set>

namespace Kordel::Script::Core::Ascendo::ProgressItems {

std::optional<ItemAssetData> ProgressCollectableItemConfig::GetByType(ProgressCollectableItemType type) const {
  for (const auto& entry : _progressCollectableItemAssetData)
    if (entry._type == type) return entry;
  return std::nullopt;
}

std::vector<ProgressCollectableItemType> ProgressCollectableItemConfig::RespawnItemTypes() const {
  std::vector<ProgressCollectableItemType> types;
  for (const auto& entry : _progressCollectableItemAssetData)
    if (entry._respawnAfterComplete) types.push_back(entry._type);
  return types;
}

void ProgressCollectableItemConfig::Validate(std::vector<std::string>& errors) const {
  // A second entry of a kind would never be read here, and the HUD reads the last one.
  std::set<ProgressCollectableItemType> seen;
  for (const auto& entry : _progressCollectableItemAssetData) {
    if (!seen.insert(entry._type).second)
      errors.push_back("more than one entry of kind " + std::to_string(static_cast<int>(entry._type)));
    if (entry._itemName.empty()) errors.push_back("an entry without an item name");
    if (entry._count < 0) errors.push_back("a negative count for " + entry._itemName);
  }
}

}  // namespace Kordel::Script::Core::Ascendo::ProgressItems
