/*
 * Works out map progress from two sources: the player's record says what was collected, the map's
 * config says how much there is. Both functions only read their input and accept a null map.
 */
#include "ui/views/map_progress.h"

#include <algorithm>

namespace Kordel::Script::UI::View::Component::Map {

using Data::ProgressCollectableItemType;

ItemQuantity GetQuantityItem(const Data::AscendoMapData& record, const Core::Ascendo::MapViewDataConfig* map,
                             ProgressCollectableItemType type) {
  ItemQuantity quantity;
  // The size is assigned, not added, so with two lists of one kind the later one counts.
  for (const auto& list : record.ProgressItems)
    if (list.Type == type) quantity.current = static_cast<int>(list.Items.size());
  if (const auto* config = map ? map->ProgressCollectableItemConfig() : nullptr)
    for (const auto& entry : config->_progressCollectableItemAssetData)
      if (entry.Type() == type) quantity.max = entry.Count();
  return quantity;
}

float GetLocationProgress(const Data::AscendoMapData& record, const Core::Ascendo::MapViewDataConfig* map) {
  const auto* config = map ? map->ProgressCollectableItemConfig() : nullptr;
  if (!config) return 0;
  int total = 0;
  for (const auto& entry : config->_progressCollectableItemAssetData) total += entry.Count();
  // A map without collectables has no share to show (and no 0/0).
  if (total <= 0) return 0;
  // With 15 items configured in all, a best challenge of 5 and one collected star give 6 / 15 =
  // 0.4.
  int done = record.MaxAscendoChallengeId();
  for (const auto& list : record.ProgressItems)
    if (list.Type != ProgressCollectableItemType::Coin) done += static_cast<int>(list.Items.size());
  // The casts keep the integer division from cutting the share to 0, and the clamp holds a record
  // that exceeds the config at 1.
  return std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f);
}

}  // namespace Kordel::Script::UI::View::Component::Map
