#pragma once

#include <string>
#include <vector>

#include "garden/growing/garden_harvested_plant_info.h"
#include "garden/items/garden_item_info.h"
#include "platform/content/asset.h"

namespace Torvel::MiniGame::Garden {

// What one grow box grows: its one seed, whether the seed waits for water, the growing time and
// the possible harvests.
struct GardenPlantConfig {
  platform::AssetRef<GardenItemInfo> Seed;
  bool NeedsWater = false;
  // Whole seconds.
  int GrowingTime = 0;
  std::vector<platform::AssetRef<GardenHarvestedPlantInfo>> _harvestedPlantsInfo;

  const std::vector<platform::AssetRef<GardenHarvestedPlantInfo>>& HarvestedPlantsInfo() const {
    return _harvestedPlantsInfo;
  }
  // The outcome of that GUID; null when none of this box's outcomes has it.
  const GardenHarvestedPlantInfo* FindHarvested(const std::string& guid) const {
    for (const auto& info : _harvestedPlantsInfo)
      if (info && info->Guid() == guid) return info.Get();
    return nullptr;
  }
  // One outcome drawn by weight; null when the box has none with a weight above 0.
  const GardenHarvestedPlantInfo* DrawHarvested() const {
    std::vector<const GardenHarvestedPlantInfo*> outcomes;
    for (const auto& info : _harvestedPlantsInfo)
      if (info) outcomes.push_back(info.Get());
    return GardenRandomUtils::GetRandomByChance(outcomes);
  }
};

}  // namespace Torvel::MiniGame::Garden
