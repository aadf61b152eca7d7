/*
 * Gives the garden's classes, settings and enums the names under which scenes and configuration
 * files refer to them, and binds content keys to C++ members. Components are what scene objects
 * carry, assets are loaded as whole files, and records are values nested inside either. Everything
 * is registered in one pass on the first call, which must come before garden content is loaded.
 * The strings are the contract with the content: a member can be renamed freely in C++ as long as
 * its string stays the same.
 */
#include "garden/garden_types.h"

#include "foundation/panels/panel_content_types.h"
#include "foundation/panels/panel_controller_base.h"
#include "garden/buildings/garden_building_base.h"
#include "garden/buildings/garden_building_views.h"
#include "garden/buildings/garden_buildings_settings.h"
#include "garden/buildings/garden_buy_seed_building.h"
#include "garden/buildings/garden_sell_building.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_scope.h"
#include "garden/growing/garden_grow_box.h"
#include "garden/growing/garden_grow_building.h"
#include "garden/growing/garden_harvested_plant_info.h"
#include "garden/growing/garden_plant_config.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/items/garden_inventory_panel.h"
#include "garden/items/garden_item_info.h"
#include "garden/items/garden_item_rendering.h"
#include "garden/player/garden_player_types.h"
#include "garden/quests/garden_quest_building.h"
#include "garden/quests/garden_quest_info.h"
#include "platform/content/type_registry.h"

namespace Torvel::MiniGame::Garden {

// May be called repeatedly, as the scene tests do for each fixture; calls after the first return
// at once.
void RegisterGardenTypes() {
  // The static's initializer does the work, so the language guarantees a single run even with
  // concurrent callers, who wait for it to finish. If a registration throws, the static stays
  // uninitialized and the next call starts again from the top.
  static const bool once = [] {
    using platform::TypeRegistry;
    // The panel types come first because GardenInventoryPanel below names PanelBase as its base.
    Corvane::PanelManager::RegisterPanelContentTypes();
    // The player types have their own function, which runs before GardenConfig is registered with
    // its PlayerModuleSettings field.
    RegisterGardenPlayerTypes();
    // The scene file creates the scope from this exact string, as in {"type":
    // "Torvel.MiniGame.Garden.GardenScope"}. No fields are registered, so _config cannot come from
    // the scene: it is set in code or loaded from GardenConfig::kPath.
    TypeRegistry::Component<GardenScope>("Torvel.MiniGame.Garden.GardenScope").Base<platform::Behaviour>();
    // Nested C++ types are written with a dot in the registered name, so
    // GardenDataModule::Settings becomes "GardenDataModule.Settings".
    TypeRegistry::Record<GardenDataModule::Settings>("Torvel.MiniGame.Garden.GardenDataModule.Settings")
        .Field("CoinsStartCount", &GardenDataModule::Settings::CoinsStartCount);
    TypeRegistry::Record<GardenProgressionStep>("Torvel.MiniGame.Garden.GardenProgressionStep")
        .Field("UnlockBuildingsIds", &GardenProgressionStep::UnlockBuildingsIds);
    // The registered name says GardenProgressionModule although the struct belongs to
    // GardenProgressionController. Content goes by the string, so bringing it in line with the C++
    // name would break existing files.
    TypeRegistry::Record<GardenProgressionController::Settings>("Torvel.MiniGame.Garden.GardenProgressionModule.Settings")
        .Field("ProgressionSteps", &GardenProgressionController::Settings::ProgressionSteps);
    TypeRegistry::Record<GardenInventoryModule::Settings>("Torvel.MiniGame.Garden.GardenInventoryModule.Settings")
        .Field("CountMaxItems", &GardenInventoryModule::Settings::CountMaxItems);
    // The keys are lower-case x and y, unlike the capitalized keys of the settings around them.
    TypeRegistry::Record<GardenTextureSize>("Torvel.MiniGame.Garden.GardenTextureSize")
        .Field("x", &GardenTextureSize::x)
        .Field("y", &GardenTextureSize::y);
    using RenderingSettings = GardenItemRenderingModule::Settings;
    // SizeTextureSlice and the other keys have the same spelling as their members, but only the
    // member side is checked by the compiler: a typing slip in a string still builds.
    TypeRegistry::Record<RenderingSettings>("Torvel.MiniGame.Garden.GardenItemRenderingModule.Settings")
        .Field("SceneName", &RenderingSettings::SceneName)
        .Field("SizeTextureSlice", &RenderingSettings::SizeTextureSlice)
        .Field("TextureDepth", &RenderingSettings::TextureDepth)
        .Field("CameraPositionZ", &RenderingSettings::CameraPositionZ);
    // This record and the three after it are registered as Settings nested in a building
    // controller, while in C++ they are free-standing structs. A search for the content name
    // therefore does not lead to the struct; this table is the link between the two.
    TypeRegistry::Record<GardenBuySeedBuildingSettings>("Torvel.MiniGame.Garden.GardenBuySeedBuildingController.Settings")
        .Field("BuySeconds", &GardenBuySeedBuildingSettings::BuySeconds);
    TypeRegistry::Record<GardenSellBuildingSettings>("Torvel.MiniGame.Garden.GardenSellBuildingController.Settings")
        .Field("SellSeconds", &GardenSellBuildingSettings::SellSeconds);
    TypeRegistry::Record<GardenGrowBuildingSettings>("Torvel.MiniGame.Garden.GardenGrowBuildingController.Settings")
        .Field("BuyTime", &GardenGrowBuildingSettings::BuyTime);
    // PutTime and UpdateTime are separate values, in line with the quest building's separate
    // TriggerPut and TriggerUpdate fields.
    TypeRegistry::Record<GardenQuestBuildingSettings>("Torvel.MiniGame.Garden.GardenQuestBuildingController.Settings")
        .Field("PutTime", &GardenQuestBuildingSettings::PutTime)
        .Field("UpdateTime", &GardenQuestBuildingSettings::UpdateTime);
    using RarityMaterial = GardenBuildingsModuleSettings::BuildingRarityMaterial;
    // One entry pairs a rarity with a material; the module settings below take such entries under
    // BuildingRarityMaterials.
    TypeRegistry::Record<RarityMaterial>("Torvel.MiniGame.Garden.GardenBuildingsModule.BuildingRarityMaterial")
        .Field("Rarity", &RarityMaterial::Rarity)
        .Field("Material", &RarityMaterial::Material);
    // The keys do not follow one pattern: BuySeedBuilding and SellBuilding have no suffix, while
    // QuestBuildingSettings and GrowBuildingSettings do. Content must use them as written here.
    TypeRegistry::Record<GardenBuildingsModuleSettings>("Torvel.MiniGame.Garden.GardenBuildingsModule.Settings")
        .Field("BuySeedBuilding", &GardenBuildingsModuleSettings::BuySeedBuilding)
        .Field("SellBuilding", &GardenBuildingsModuleSettings::SellBuilding)
        .Field("QuestBuildingSettings", &GardenBuildingsModuleSettings::QuestBuildingSettings)
        .Field("GrowBuildingSettings", &GardenBuildingsModuleSettings::GrowBuildingSettings)
        .Field("BuildingRarityMaterials", &GardenBuildingsModuleSettings::BuildingRarityMaterials);
    // The root asset that GardenScope loads, recognized by its "$type" string. It gathers the
    // module settings registered above, so a new settings block needs its own record and also a
    // field here before a configuration file can fill it. A file that holds nothing but "$type" is
    // enough for the scene tests to start.
    TypeRegistry::Asset<GardenConfig>("Torvel.MiniGame.Garden.GardenConfig")
        .Field("BuildingModuleSettings", &GardenConfig::BuildingModuleSettings)
        .Field("GrayMaterial", &GardenConfig::GrayMaterial)
        .Field("MapViewDataConfig", &GardenConfig::MapViewDataConfig)
        .Field("DataModuleSettings", &GardenConfig::DataModuleSettings)
        .Field("ProgressionModuleSettings", &GardenConfig::ProgressionModuleSettings)
        .Field("InventoryModuleSettings", &GardenConfig::InventoryModuleSettings)
        .Field("ItemRenderingModuleSettings", &GardenConfig::ItemRenderingModuleSettings)
        .Field("PlayerModuleSettings", &GardenConfig::PlayerModuleSettings);

    // Enums are bound name by name to enumerators, not to numbers, so reordering the C++
    // declaration leaves the names in content pointing at the same values. A new enumerator needs
    // a line here before content can name it.
    TypeRegistry::Enum<GardenItemType>("Torvel.MiniGame.Garden.GardenItemType")
        .Value("Seed", GardenItemType::Seed)
        .Value("Plant", GardenItemType::Plant)
        .Value("BucketOfWater", GardenItemType::BucketOfWater);
    TypeRegistry::Enum<GardenRarity>("Torvel.MiniGame.Garden.GardenRarity")
        .Value("Common", GardenRarity::Common)
        .Value("Rare", GardenRarity::Rare)
        .Value("Epic", GardenRarity::Epic);
    // None is registered as well, so content can state it explicitly.
    TypeRegistry::Enum<GardenBuildingType>("Torvel.MiniGame.Garden.GardenBuildingType")
        .Value("None", GardenBuildingType::None)
        .Value("BuySeed", GardenBuildingType::BuySeed)
        .Value("BuyWater", GardenBuildingType::BuyWater)
        .Value("SellPlants", GardenBuildingType::SellPlants)
        .Value("Quest", GardenBuildingType::Quest)
        .Value("Grow", GardenBuildingType::Grow);
    // Builds on GuidAsset, as do the harvested-plant and quest assets below, so the fields listed
    // here are only those the item adds.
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

    // The common part of the placed buildings. The seed, sell, grow and quest buildings name this
    // type as their base and leave _id and _type out of their own lists, so a field added here
    // belongs to all four. It is also the scene type that the catalog gives the buildings module
    // for injection.
    TypeRegistry::Component<GardenBuildingBase>("Torvel.MiniGame.Garden.GardenBuildingBase")
        .Base<platform::Behaviour>()
        .Field("_id", &GardenBuildingBase::_id)
        .Field("_type", &GardenBuildingBase::_type);
    // BuyTime is a value of the single placed building, distinct from BuySeconds in the settings
    // record, which belongs to the configuration asset.
    TypeRegistry::Component<GardenBuySeedBuilding>("Torvel.MiniGame.Garden.GardenBuySeedBuilding")
        .Base<GardenBuildingBase>()
        .Field("Box", &GardenBuySeedBuilding::Box)
        .Field("Trigger", &GardenBuySeedBuilding::Trigger)
        .Field("Item", &GardenBuySeedBuilding::Item)
        .Field("ItemPreview", &GardenBuySeedBuilding::ItemPreview)
        .Field("BuyTime", &GardenBuySeedBuilding::BuyTime)
        .Field("InteractBoxView", &GardenBuySeedBuilding::InteractBoxView);
    // The key is TiggerSell, spelled like the member. Changing the string would leave scenes that
    // use the present key without a match, while changing the member alone is harmless.
    TypeRegistry::Component<GardenSellBuilding>("Torvel.MiniGame.Garden.GardenSellBuilding")
        .Base<GardenBuildingBase>()
        .Field("TiggerSell", &GardenSellBuilding::TiggerSell)
        .Field("InteractBoxView", &GardenSellBuilding::InteractBoxView);
    // The keys mix two styles, requiredTag and delayToEnterSeconds beside Id and MeshRenderer,
    // because they repeat the members' own case.
    TypeRegistry::Component<GardenTriggerBoxCollider>("Torvel.MiniGame.Garden.GardenTriggerBoxCollider")
        .Base<platform::Behaviour>()
        .Field("requiredTag", &GardenTriggerBoxCollider::requiredTag)
        .Field("delayToEnterSeconds", &GardenTriggerBoxCollider::delayToEnterSeconds)
        .Field("Id", &GardenTriggerBoxCollider::Id)
        .Field("MeshRenderer", &GardenTriggerBoxCollider::MeshRenderer);
    // _priceText is registered with its underscore. Taking the address of a member requires access
    // to it, so the underscored members registered in this function must stay reachable from here.
    TypeRegistry::Component<GardenInteractBoxView>("Torvel.MiniGame.Garden.GardenInteractBoxView")
        .Base<platform::Behaviour>()
        .Field("_priceText", &GardenInteractBoxView::_priceText)
        .Field("Outline", &GardenInteractBoxView::Outline)
        .Field("ColorNormal", &GardenInteractBoxView::ColorNormal)
        .Field("ColorInteract", &GardenInteractBoxView::ColorInteract);
    // _total and _current are registered beside the image, so a bar can be given its starting
    // amounts in content.
    TypeRegistry::Component<GardenProgressBar>("Torvel.MiniGame.Garden.GardenProgressBar")
        .Base<platform::Behaviour>()
        .Field("FillImage", &GardenProgressBar::FillImage)
        .Field("_total", &GardenProgressBar::_total)
        .Field("_current", &GardenProgressBar::_current);
    TypeRegistry::Component<GardenSeedBox>("Torvel.MiniGame.Garden.GardenSeedBox")
        .Base<platform::Behaviour>()
        .Field("ItemIcons", &GardenSeedBox::ItemIcons)
        .Field("PlantContainer", &GardenSeedBox::PlantContainer);
    // _isSphereEnabled is bound too, which lets content choose the state the animation begins in.
    TypeRegistry::Component<GardenBoardAnimation>("Torvel.MiniGame.Garden.GardenBoardAnimation")
        .Base<platform::Behaviour>()
        .Field("_sphereRenderer", &GardenBoardAnimation::_sphereRenderer)
        .Field("_changeSpeed", &GardenBoardAnimation::_changeSpeed)
        .Field("_enableArrowMaterial", &GardenBoardAnimation::_enableArrowMaterial)
        .Field("_disableArrowMaterial", &GardenBoardAnimation::_disableArrowMaterial)
        .Field("_isSphereEnabled", &GardenBoardAnimation::_isSphereEnabled);
    // Speed and amplitude are values of the component, so two objects in one scene can move
    // differently.
    TypeRegistry::Component<GardenLevitateAnimation>("Torvel.MiniGame.Garden.GardenLevitateAnimation")
        .Base<platform::Behaviour>()
        .Field("Target", &GardenLevitateAnimation::Target)
        .Field("_levitateSpeed", &GardenLevitateAnimation::_levitateSpeed)
        .Field("_levitateAmplitude", &GardenLevitateAnimation::_levitateAmplitude);
    TypeRegistry::Component<GardenRotationAnimation>("Torvel.MiniGame.Garden.GardenRotationAnimation")
        .Base<platform::Behaviour>()
        .Field("_rotationSpeed", &GardenRotationAnimation::_rotationSpeed);
    // The key is Chance but the member is _chance, the one place in this function where the two
    // differ. Copying the member's name into content would not match this binding.
    TypeRegistry::Asset<GardenHarvestedPlantInfo>("Torvel.MiniGame.Garden.GardenHarvestedPlantInfo")
        .Base<Kordel::Script::Utility::GuidAsset>()
        .Field("Item", &GardenHarvestedPlantInfo::Item)
        .Field("Count", &GardenHarvestedPlantInfo::Count)
        .Field("Template", &GardenHarvestedPlantInfo::Template)
        .Field("Chance", &GardenHarvestedPlantInfo::_chance);
    // A record, not an asset: a plant's settings are written inside their owner and have no file
    // of their own. Here the underscore does belong to the key, _harvestedPlantsInfo, unlike
    // Chance just above.
    TypeRegistry::Record<GardenPlantConfig>("Torvel.MiniGame.Garden.GardenPlantConfig")
        .Field("Seed", &GardenPlantConfig::Seed)
        .Field("NeedsWater", &GardenPlantConfig::NeedsWater)
        .Field("GrowingTime", &GardenPlantConfig::GrowingTime)
        .Field("_harvestedPlantsInfo", &GardenPlantConfig::_harvestedPlantsInfo);
    // One growing place with its own trigger, views and progress objects. It extends Behaviour
    // directly and not GardenBuildingBase, so it has no _id or _type of its own.
    TypeRegistry::Component<GardenGrowBox>("Torvel.MiniGame.Garden.GardenGrowBox")
        .Base<platform::Behaviour>()
        .Field("PlantContainer", &GardenGrowBox::PlantContainer)
        .Field("InteractBoxView", &GardenGrowBox::InteractBoxView)
        .Field("TimeText", &GardenGrowBox::TimeText)
        .Field("TimeProgressBar", &GardenGrowBox::TimeProgressBar)
        .Field("GrowProgressObject", &GardenGrowBox::GrowProgressObject)
        .Field("GrowPoint", &GardenGrowBox::GrowPoint)
        .Field("WaterToGrowObject", &GardenGrowBox::WaterToGrowObject)
        .Field("PlantSeedTempObject", &GardenGrowBox::PlantSeedTempObject)
        .Field("TriggerGrow", &GardenGrowBox::TriggerGrow)
        .Field("CloudParticle", &GardenGrowBox::CloudParticle);
    // Adds to the inherited _id and _type. As with the sell building, the purchase trigger's key
    // is TiggerBuy, while the grow box uses TriggerGrow; each has to be written as registered.
    TypeRegistry::Component<GardenGrowBuilding>("Torvel.MiniGame.Garden.GardenGrowBuilding")
        .Base<GardenBuildingBase>()
        .Field("Rarity", &GardenGrowBuilding::Rarity)
        .Field("Boxes", &GardenGrowBuilding::Boxes)
        .Field("_plants", &GardenGrowBuilding::_plants)
        .Field("TiggerBuy", &GardenGrowBuilding::TiggerBuy)
        .Field("InteractBoxView", &GardenGrowBuilding::InteractBoxView)
        .Field("BuyPlatformObject", &GardenGrowBuilding::BuyPlatformObject)
        .Field("BuildingObject", &GardenGrowBuilding::BuildingObject)
        .Field("ItemPreviewImage", &GardenGrowBuilding::ItemPreviewImage)
        .Field("Price", &GardenGrowBuilding::Price);

    TypeRegistry::Component<GardenInventoryItem>("Torvel.MiniGame.Garden.GardenInventoryItem")
        .Base<platform::Behaviour>()
        .Field("Icon", &GardenInventoryItem::Icon)
        .Field("Count", &GardenInventoryItem::Count);
    // The panel component extends PanelBase where the scene components extend Behaviour. Seeds and
    // sells have separate containers and separate templates, so all four are set on their own.
    TypeRegistry::Component<GardenInventoryPanel>("Torvel.MiniGame.Garden.GardenInventoryPanel")
        .Base<Corvane::PanelManager::PanelBase>()
        .Field("SeedsContainer", &GardenInventoryPanel::SeedsContainer)
        .Field("SellsContainer", &GardenInventoryPanel::SellsContainer)
        .Field("ItemSeedTemplate", &GardenInventoryPanel::ItemSeedTemplate)
        .Field("ItemSellTemplate", &GardenInventoryPanel::ItemSellTemplate);
    // Registers the controller, not the panel component: LoadPanel is asked for a controller type,
    // and the component above is described separately for content.
    Corvane::PanelManager::RegisterPanel<GardenInventoryPanelController>();

    using Context = GardenItemRenderingSceneContext;
    // The nested record comes before the component that holds such entries in _itemsRenderInfo.
    // Its keys Item and Transform form one pair per entry.
    TypeRegistry::Record<Context::ItemRenderInfo>("Torvel.MiniGame.Garden.GardenItemRenderingSceneContext.ItemRenderInfo")
        .Field("Item", &Context::ItemRenderInfo::Item)
        .Field("Transform", &Context::ItemRenderInfo::Transform);
    TypeRegistry::Component<Context>("Torvel.MiniGame.Garden.GardenItemRenderingSceneContext")
        .Base<platform::Behaviour>()
        .Field("Camera", &Context::Camera)
        .Field("_itemsRenderInfo", &Context::_itemsRenderInfo);

    // The two names tell a garden coin from a project coin in the content; a quest reward below
    // has the key CoinType for the choice.
    TypeRegistry::Enum<GardenCoinsType>("Torvel.MiniGame.Garden.GardenCoinsType")
        .Value("GardenCoin", GardenCoinsType::GardenCoin)
        .Value("ProjectCoin", GardenCoinsType::ProjectCoin);
    // Reward and Goal both have a Count key, but they are separate records, so one never stands in
    // for the other: a reward pairs its count with CoinType, a goal with Item.
    TypeRegistry::Record<GardenQuestInfo::Reward>("Torvel.MiniGame.Garden.GardenQuestInfo.Reward")
        .Field("CoinType", &GardenQuestInfo::Reward::CoinType)
        .Field("Count", &GardenQuestInfo::Reward::Count);
    TypeRegistry::Record<GardenQuestInfo::Goal>("Torvel.MiniGame.Garden.GardenQuestInfo.Goal")
        .Field("Item", &GardenQuestInfo::Goal::Item)
        .Field("Count", &GardenQuestInfo::Goal::Count);
    // A quest is an asset of its own, so several buildings can refer to the same one. TimeUpdate
    // and PriceUpdate belong to the quest, whereas the UpdateTime in the building settings above
    // is a different value under a similar name.
    TypeRegistry::Asset<GardenQuestInfo>("Torvel.MiniGame.Garden.GardenQuestInfo")
        .Base<Kordel::Script::Utility::GuidAsset>()
        .Field("Rewards", &GardenQuestInfo::Rewards)
        .Field("Goals", &GardenQuestInfo::Goals)
        .Field("TimeUpdate", &GardenQuestInfo::TimeUpdate)
        .Field("PriceUpdate", &GardenQuestInfo::PriceUpdate)
        .Field("ChestTemplate", &GardenQuestInfo::ChestTemplate)
        .Field("ItemTemplate", &GardenQuestInfo::ItemTemplate);
    // The last of the four building types, again adding to the inherited _id and _type. Putting
    // and updating each have their own trigger and interact view, so a scene must fill both pairs.
    TypeRegistry::Component<GardenQuestBuilding>("Torvel.MiniGame.Garden.GardenQuestBuilding")
        .Base<GardenBuildingBase>()
        .Field("PutInteractBoxView", &GardenQuestBuilding::PutInteractBoxView)
        .Field("UpdateInteractBoxView", &GardenQuestBuilding::UpdateInteractBoxView)
        .Field("TimeUpdateText", &GardenQuestBuilding::TimeUpdateText)
        .Field("PriceText", &GardenQuestBuilding::PriceText)
        .Field("GoalsText", &GardenQuestBuilding::GoalsText)
        .Field("RewardsText", &GardenQuestBuilding::RewardsText)
        .Field("TriggerPut", &GardenQuestBuilding::TriggerPut)
        .Field("TriggerUpdate", &GardenQuestBuilding::TriggerUpdate)
        .Field("ChestContainer", &GardenQuestBuilding::ChestContainer)
        .Field("ItemContainer", &GardenQuestBuilding::ItemContainer)
        .Field("_quests", &GardenQuestBuilding::_quests);
    // The value itself carries no meaning; the lambda returns something so that it can initialize
    // the static.
    return true;
  }();
  (void)once;
}

}  // namespace Torvel::MiniGame::Garden
