#pragma once

#include "foundation/contracts/map_catalogue.h"
#include "garden/framework/garden_bots_module.h"
#include "platform/content/asset.h"
#include "platform/render/material.h"

namespace Torvel::MiniGame::Garden {

// The garden's tuning, one settings record per module. The records of the other modules join
// as their modules land.
class GardenConfig : public platform::ConfigAsset {
 public:
  static constexpr const char* kPath = "Configs/GardenConfig";

  GardenBotsModule::Settings BotsModuleSettings;
  // The grey look of locked grow boxes.
  platform::AssetRef<platform::render::Material> GrayMaterial;
  // The garden as a map, for the analytics scene.
  platform::AssetRef<Kordel::Script::Meta::MapViewDataConfig> MapViewDataConfig;
};

}  // namespace Torvel::MiniGame::Garden
