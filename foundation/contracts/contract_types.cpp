#include "foundation/contracts/contract_types.h"

#include "foundation/contracts/map_catalogue.h"
#include "foundation/contracts/meta_services.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Meta {

void RegisterMetaContractTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    namespace Ascendo = Core::Ascendo;
    using Ascendo::Config::MapId;
    using Data::ProgressCollectableItemType;
    TypeRegistry::Enum<MapId>("_Kordel.Script.Core.Ascendo.Config.MapId")
        .Value("PrisonEscape", MapId::PrisonEscape)
        .Value("AmusementPark", MapId::AmusementPark)
        .Value("AmusementParkPartTwo", MapId::AmusementParkPartTwo)
        .Value("Tsunami", MapId::Tsunami)
        .Value("OneJump", MapId::OneJump)
        .Value("Lava", MapId::Lava)
        .Value("MegaEasy", MapId::MegaEasy)
        .Value("ColorRun", MapId::ColorRun)
        .Value("GlassBridge", MapId::GlassBridge)
        .Value("DoubleJump", MapId::DoubleJump)
        .Value("BallRun", MapId::BallRun)
        .Value("JumpRope", MapId::JumpRope)
        .Value("Garden", MapId::Garden);
    TypeRegistry::Enum<ProgressCollectableItemType>("_Kordel.Script.Data.ProgressCollectableItemType")
        .Value("Star", ProgressCollectableItemType::Star)
        .Value("Coin", ProgressCollectableItemType::Coin)
        .Value("Chest", ProgressCollectableItemType::Chest)
        .Value("Tutorial", ProgressCollectableItemType::Tutorial)
        .Value("Debug", ProgressCollectableItemType::Debug);
    if (!TypeRegistry::Find<Currencies::CurrencyType>())
      TypeRegistry::Enum<Currencies::CurrencyType>("_Kordel.Script.Currencies.CurrencyType")
          .Value("None", Currencies::CurrencyType::None)
          .Value("Coin", Currencies::CurrencyType::Coin)
          .Value("Star", Currencies::CurrencyType::Star)
          .Value("Cash", Currencies::CurrencyType::Cash);

    using Ascendo::ProgressItems::ProgressCollectableItemAssetData;
    using Ascendo::ProgressItems::ProgressCollectableItemConfig;
    TypeRegistry::Record<ProgressCollectableItemAssetData>(
        "_Kordel.Script.Core.Ascendo.ProgressItems.ProgressCollectableItemAssetData")
        .Field("_type", &ProgressCollectableItemAssetData::_type)
        .Field("_itemName", &ProgressCollectableItemAssetData::_itemName)
        .Field("_item", &ProgressCollectableItemAssetData::_item)
        .Field("_count", &ProgressCollectableItemAssetData::_count)
        .Field("_respawnAfterComplete", &ProgressCollectableItemAssetData::_respawnAfterComplete);
    TypeRegistry::Asset<ProgressCollectableItemConfig>(
        "_Kordel.Script.Core.Ascendo.ProgressItems.ProgressCollectableItemConfig")
        .Field("_progressCollectableItemAssetData", &ProgressCollectableItemConfig::_progressCollectableItemAssetData);

    TypeRegistry::Asset<MapViewDataConfig>("_Kordel.Script.Core.Ascendo.MapViewDataConfig")
        .Field("_mapId", &MapViewDataConfig::_mapId)
        .Field("_mapIcon", &MapViewDataConfig::_mapIcon)
        .Field("_mapViewName", &MapViewDataConfig::_mapViewName)
        .Field("_mapName", &MapViewDataConfig::_mapName)
        .Field("_isLock", &MapViewDataConfig::_isLock)
        .Field("_complexity", &MapViewDataConfig::_complexity)
        .Field("_progressCollectableItemConfig", &MapViewDataConfig::_progressCollectableItemConfig)
        .Field("_sceneName", &MapViewDataConfig::_sceneName)
        .Field("_order", &MapViewDataConfig::_order)
        .Field("_currencyType", &MapViewDataConfig::_currencyType)
        .Field("_currencyAmount", &MapViewDataConfig::_currencyAmount)
        .Field("_lockChain", &MapViewDataConfig::_lockChain);
    TypeRegistry::Asset<MapViewList>("_Kordel.Script.Core.Ascendo.MapViewList")
        .Field("_mapViewDataConfigs", &MapViewList::_mapViewDataConfigs);
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Meta
