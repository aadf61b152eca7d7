#include "garden/garden_types.h"

#include "garden/framework/garden_config.h"
#include "garden/framework/garden_scope.h"
#include "platform/content/type_registry.h"

namespace Torvel::MiniGame::Garden {

void RegisterGardenTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    TypeRegistry::Component<GardenScope>("Torvel.MiniGame.Garden.GardenScope").Base<platform::Behaviour>();
    TypeRegistry::Asset<GardenConfig>("Torvel.MiniGame.Garden.GardenConfig")
        .Field("GrayMaterial", &GardenConfig::GrayMaterial)
        .Field("MapViewDataConfig", &GardenConfig::MapViewDataConfig);
    return true;
  }();
  (void)once;
}

}  // namespace Torvel::MiniGame::Garden
