#pragma once

// The buildings section of the garden configuration: one record per building kind.

#include <memory>
#include <vector>

#include "garden/items/garden_item_info.h"
#include "platform/content/asset.h"
#include "platform/render/material.h"

namespace Torvel::MiniGame::Garden {

struct GardenBuySeedBuildingSettings {
  // The purchase time of a seed shop whose own time is not set.
  float BuySeconds = 1.5f;
};

struct GardenSellBuildingSettings {
  float SellSeconds = 2;
};

struct GardenGrowBuildingSettings {
  // The bed's purchase time.
  float BuyTime = 2;
};

struct GardenQuestBuildingSettings {
  float PutTime = 1;
  float UpdateTime = 2;
};

struct GardenBuildingsModuleSettings {
  struct BuildingRarityMaterial {
    GardenRarity Rarity = GardenRarity::Common;
    platform::AssetRef<platform::render::Material> Material;
  };

  GardenBuySeedBuildingSettings BuySeedBuilding;
  GardenSellBuildingSettings SellBuilding;
  GardenQuestBuildingSettings QuestBuildingSettings;
  GardenGrowBuildingSettings GrowBuildingSettings;
  std::vector<BuildingRarityMaterial> BuildingRarityMaterials;

  // The material of the first entry of that rarity; null when none matches.
  std::shared_ptr<platform::render::Material> GetMaterialByRarity(GardenRarity rarity) const {
    for (const auto& entry : BuildingRarityMaterials)
      if (entry.Rarity == rarity) return entry.Material.Shared();
    return nullptr;
  }
};

}  // namespace Torvel::MiniGame::Garden
