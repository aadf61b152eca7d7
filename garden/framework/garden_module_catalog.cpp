#include "garden/framework/garden_config.h"
#include "garden/data/garden_data_module.h"
#include "garden/framework/garden_bots_module.h"
#include "garden/framework/garden_manager.h"
#include "garden/framework/garden_module.h"
#include "garden/user/garden_user_controller.h"

namespace Torvel::MiniGame::Garden {

// The registration order of the garden's modules; each module's row lands with its module.
const GardenModuleCatalog& GardenModuleCatalog::Shipped() {
  static const GardenModuleCatalog catalog({
      DeclareGardenModule<GardenManager>({.Group = GardenModuleGroup::Facade}),
      DeclareGardenModule<GardenBotsModule>({.Group = GardenModuleGroup::Logic}),
      DeclareGardenModule<GardenDataModule>(
          {.Group = GardenModuleGroup::Data, .Externals = {External<GardenDataController>()}}),
      DeclareGardenModule<GardenUserModule>({.Group = GardenModuleGroup::Logic}),
  });
  return catalog;
}

}  // namespace Torvel::MiniGame::Garden
