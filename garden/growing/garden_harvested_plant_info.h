#pragma once

#include <string>
#include <vector>

#include "foundation/utility/guid_asset.h"
#include "garden/items/garden_item_info.h"
#include "garden/runtime/garden_random_utils.h"
#include "platform/content/asset.h"

namespace Torvel::MiniGame::Garden {

// One possible harvest of a grow box, drawn by weight when the plant ripens. Saved plants name
// it by its GUID.
class GardenHarvestedPlantInfo : public Kordel::Script::Utility::GuidAsset, public IGardenWeighted {
 public:
  // The plant item the harvest yields, Count times.
  platform::AssetRef<GardenItemInfo> Item;
  int Count = 1;
  // The ripe plant shown on the box.
  platform::AssetRef<platform::Template> Template;
  // The weight in the draw (written "Chance").
  float _chance = 1;

  float Chance() const override { return _chance; }

  void Validate(std::vector<std::string>& errors) const override {
    if (!Item) errors.push_back("Item is missing");
    if (Count < 1) errors.push_back("Count must be at least 1");
    if (_chance < 0) errors.push_back("Chance must not be negative");
  }
};

}  // namespace Torvel::MiniGame::Garden
