#pragma once

#include "foundation/account/account_data.h"
#include "foundation/contracts/map_catalogue.h"

namespace Kordel::Script::UI::View::Component::Map {

// Collected and configured counts of one collectable kind on a map.
struct ItemQuantity {
  int current = 0;
  int max = 0;
};

// Current: the items in the record's list of that kind; max: the configured count of that kind.
// With several entries of a kind the last one counts; a kind without an entry counts 0.
ItemQuantity GetQuantityItem(const Data::AscendoMapData& record, const Core::Ascendo::MapViewDataConfig* map,
                             Data::ProgressCollectableItemType type);

// The share of a map done: the best challenge plus every collected item that is not a coin,
// over every configured collectable. 0 without a map or without collectables; never above 1.
float GetLocationProgress(const Data::AscendoMapData& record, const Core::Ascendo::MapViewDataConfig* map);

}  // namespace Kordel::Script::UI::View::Component::Map
