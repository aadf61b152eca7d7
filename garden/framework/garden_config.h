#pragma once

#include "foundation/contracts/map_catalogue.h"
#include "garden/buildings/garden_buildings_settings.h"
#include "garden/data/garden_data_module.h"
#include "garden/framework/garden_bots_module.h"
#include "garden/items/garden_item_rendering.h"
#include "garden/items/garden_items_controller.h"
#include "garden/player/garden_player_module.h"
#include "garden/progression/garden_progression_controller.h"
#include "platform/content/asset.h"
#include "platform/render/material.h"

namespace Torvel::MiniGame::Garden {

// The garden's tuning, one settings record per module. The records of the other modules join
// as their modules land.
class GardenConfig : public platform::ConfigAsset {
 public:
  static constexpr const char* kPath = "Configs/GardenConfig";

  GardenBotsModule::Settings BotsModuleSettings;
  GardenBuildingsModuleSettings BuildingModuleSettings;
  GardenDataModule::Settings DataModuleSettings;
  GardenItemsController::Settings InventoryModuleSettings;
  GardenItemRenderingController::Settings ItemRenderingModuleSettings;
  GardenPlayerModule::Settings PlayerModuleSettings;
  GardenProgressionController::Settings ProgressionModuleSettings;
  // The grey look of locked grow boxes.
  platform::AssetRef<platform::render::Material> GrayMaterial;
  // The garden as a map, for the analytics scene.
  platform::AssetRef<Kordel::Script::Meta::MapViewDataConfig> MapViewDataConfig;
};

}  // namespace Torvel::MiniGame::Garden
