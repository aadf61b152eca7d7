#include "garden/garden_types.h"

#include "foundation/panels/panel_content_types.h"
#include "foundation/panels/panel_controller_base.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_scope.h"
#include "garden/growing/garden_harvested_plant_info.h"
#include "garden/growing/garden_plant_config.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/items/garden_inventory_panel.h"
#include "garden/items/garden_item_info.h"
#include "garden/items/garden_item_rendering.h"
#include "platform/content/type_registry.h"

namespace Torvel::MiniGame::Garden {

void RegisterGardenTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    Corvane::PanelManager::RegisterPanelContentTypes();
    TypeRegistry::Component<GardenScope>("Torvel.MiniGame.Garden.GardenScope").Base<platform::Behaviour>();
    TypeRegistry::Record<GardenDataModule::Settings>("Torvel.MiniGame.Garden.GardenDataModule.Settings")
        .Field("CoinsStartCount", &GardenDataModule::Settings::CoinsStartCount);
    TypeRegistry::Record<GardenProgressionStep>("Torvel.MiniGame.Garden.GardenProgressionStep")
        .Field("UnlockBuildingsIds", &GardenProgressionStep::UnlockBuildingsIds);
    TypeRegistry::Record<GardenProgressionController::Settings>("Torvel.MiniGame.Garden.GardenProgressionModule.Settings")
        .Field("ProgressionSteps", &GardenProgressionController::Settings::ProgressionSteps);
    TypeRegistry::Record<GardenInventoryModule::Settings>("Torvel.MiniGame.Garden.GardenInventoryModule.Settings")
        .Field("CountMaxItems", &GardenInventoryModule::Settings::CountMaxItems);
    TypeRegistry::Record<GardenTextureSize>("Torvel.MiniGame.Garden.GardenTextureSize")
        .Field("x", &GardenTextureSize::x)
        .Field("y", &GardenTextureSize::y);
    using RenderingSettings = GardenItemRenderingModule::Settings;
    TypeRegistry::Record<RenderingSettings>("Torvel.MiniGame.Garden.GardenItemRenderingModule.Settings")
        .Field("SceneName", &RenderingSettings::SceneName)
        .Field("SizeTextureSlice", &RenderingSettings::SizeTextureSlice)
        .Field("TextureDepth", &RenderingSettings::TextureDepth)
        .Field("CameraPositionZ", &RenderingSettings::CameraPositionZ);
    TypeRegistry::Asset<GardenConfig>("Torvel.MiniGame.Garden.GardenConfig")
        .Field("GrayMaterial", &GardenConfig::GrayMaterial)
        .Field("MapViewDataConfig", &GardenConfig::MapViewDataConfig)
        .Field("DataModuleSettings", &GardenConfig::DataModuleSettings)
        .Field("ProgressionModuleSettings", &GardenConfig::ProgressionModuleSettings)
        .Field("InventoryModuleSettings", &GardenConfig::InventoryModuleSettings)
        .Field("ItemRenderingModuleSettings", &GardenConfig::ItemRenderingModuleSettings);

    TypeRegistry::Enum<GardenItemType>("Torvel.MiniGame.Garden.GardenItemType")
        .Value("Seed", GardenItemType::Seed)
        .Value("Plant", GardenItemType::Plant)
        .Value("BucketOfWater", GardenItemType::BucketOfWater);
    TypeRegistry::Enum<GardenRarity>("Torvel.MiniGame.Garden.GardenRarity")
        .Value("Common", GardenRarity::Common)
        .Value("Rare", GardenRarity::Rare)
        .Value("Epic", GardenRarity::Epic);
    TypeRegistry::Asset<GardenItemInfo>("Torvel.MiniGame.Garden.GardenItemInfo")
        .Base<Kordel::Script::Utility::GuidAsset>()
        .Field("Type", &GardenItemInfo::Type)
        .Field("Rarity", &GardenItemInfo::Rarity)
        .Field("PriceSell", &GardenItemInfo::PriceSell)
        .Field("PriceBuy", &GardenItemInfo::PriceBuy)
        .Field("Name", &GardenItemInfo::Name)
        .Field("Description", &GardenItemInfo::Description)
        .Field("Icon", &GardenItemInfo::Icon)
        .Field("Template", &GardenItemInfo::Template);

    TypeRegistry::Asset<GardenHarvestedPlantInfo>("Torvel.MiniGame.Garden.GardenHarvestedPlantInfo")
        .Base<Kordel::Script::Utility::GuidAsset>()
        .Field("Item", &GardenHarvestedPlantInfo::Item)
        .Field("Count", &GardenHarvestedPlantInfo::Count)
        .Field("Template", &GardenHarvestedPlantInfo::Template)
        .Field("Chance", &GardenHarvestedPlantInfo::_chance);
    TypeRegistry::Record<GardenPlantConfig>("Torvel.MiniGame.Garden.GardenPlantConfig")
        .Field("Seed", &GardenPlantConfig::Seed)
        .Field("NeedsWater", &GardenPlantConfig::NeedsWater)
        .Field("GrowingTime", &GardenPlantConfig::GrowingTime)
        .Field("_harvestedPlantsInfo", &GardenPlantConfig::_harvestedPlantsInfo);

    TypeRegistry::Component<GardenInventoryItem>("Torvel.MiniGame.Garden.GardenInventoryItem")
        .Base<platform::Behaviour>()
        .Field("Icon", &GardenInventoryItem::Icon)
        .Field("Count", &GardenInventoryItem::Count);
    TypeRegistry::Component<GardenInventoryPanel>("Torvel.MiniGame.Garden.GardenInventoryPanel")
        .Base<Corvane::PanelManager::PanelBase>()
        .Field("SeedsContainer", &GardenInventoryPanel::SeedsContainer)
        .Field("SellsContainer", &GardenInventoryPanel::SellsContainer)
        .Field("ItemSeedTemplate", &GardenInventoryPanel::ItemSeedTemplate)
        .Field("ItemSellTemplate", &GardenInventoryPanel::ItemSellTemplate);
    Corvane::PanelManager::RegisterPanel<GardenInventoryPanelController>();

    using Context = GardenItemRenderingSceneContext;
    TypeRegistry::Record<Context::ItemRenderInfo>("Torvel.MiniGame.Garden.GardenItemRenderingSceneContext.ItemRenderInfo")
        .Field("Item", &Context::ItemRenderInfo::Item)
        .Field("Transform", &Context::ItemRenderInfo::Transform);
    TypeRegistry::Component<Context>("Torvel.MiniGame.Garden.GardenItemRenderingSceneContext")
        .Base<platform::Behaviour>()
        .Field("Camera", &Context::Camera)
        .Field("_itemsRenderInfo", &Context::_itemsRenderInfo);
    return true;
  }();
  (void)once;
}

}  // namespace Torvel::MiniGame::Garden
