#include "foundation/contracts/contract_types.h"

#include "foundation/contracts/meta_services.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Meta {

void RegisterMetaContractTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    TypeRegistry::Asset<MapLockChain>("_Kordel.Script.Meta.MapLockChain");
    TypeRegistry::Asset<ChestRewardsConfig>("_Kordel.Script.Meta.ChestRewardsConfig");
    TypeRegistry::Asset<MapViewDataConfig>("_Kordel.Script.Core.Ascendo.MapViewDataConfig")
        .Field("_mapName", &MapViewDataConfig::_mapName)
        .Field("_sceneName", &MapViewDataConfig::_sceneName)
        .Field("_mapId", &MapViewDataConfig::_mapId)
        .Field("_lockChain", &MapViewDataConfig::_lockChain)
        .Field("_order", &MapViewDataConfig::_order);
    TypeRegistry::Asset<MapViewList>("_Kordel.Script.Core.Ascendo.MapViewList").Field("_maps", &MapViewList::_maps);
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Meta
