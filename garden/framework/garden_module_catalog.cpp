/*
 * Builds the table that tells GardenModulesManager which modules exist, which group they start in,
 * what they depend on and which outside or scene objects they inject. The modules themselves are
 * made later, when the manager's StartModule calls a row's Create. Row order becomes registry
 * order on a first start: ReleaseAsync follows it directly, and the start order falls back on it
 * wherever groups and dependencies leave a choice.
 */
#include "garden/framework/garden_config.h"
#include "garden/ads/garden_advertisement.h"
#include "garden/analytics/garden_analytics.h"
#include "garden/buildings/garden_buildings_controller.h"
#include "garden/data/garden_data_module.h"
#include "garden/framework/garden_bots_module.h"
#include "garden/framework/garden_manager.h"
#include "garden/framework/garden_module.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/items/garden_item_rendering.h"
#include "garden/particles/garden_particles_module.h"
#include "garden/player/garden_look_at_camera.h"
#include "garden/player/garden_player_controller.h"
#include "garden/player/garden_player_factory.h"
#include "garden/player/garden_player_module.h"
#include "garden/progression/garden_progression_controller.h"
#include "garden/quests/garden_quests_controller.h"
#include "garden/user/garden_user_controller.h"

namespace Torvel::MiniGame::Garden {

// The registration order of the garden's modules; each module's row lands with its module.
const GardenModuleCatalog& GardenModuleCatalog::Shipped() {
  // In the logic group the sort walks these rows in order and pulls dependencies forward:
  // GardenBuildingsModule brings GardenUserModule ahead of itself, and GardenParticlesModule
  // brings GardenPlayerModule. The group therefore starts as advertisement, bots, user, buildings,
  // player, particles, progression, quests. Moving a row can change both this order and the
  // release order.
  static const GardenModuleCatalog catalog({
      DeclareGardenModule<GardenManager>({.Group = GardenModuleGroup::Facade}),
      DeclareGardenModule<GardenAdvertisementModule>({.Group = GardenModuleGroup::Logic}),
      DeclareGardenModule<GardenBotsModule>({.Group = GardenModuleGroup::Logic}),
      DeclareGardenModule<GardenBuildingsModule>(
          {.Group = GardenModuleGroup::Logic,
           .DependsOn = {typeid(GardenInventoryModule), typeid(GardenUserModule), typeid(GardenItemRenderingModule)},
           .Externals = {External<GardenBuildingsController>()},
           .Scenes = {SceneType<GardenBuildingBase>()}}),
      DeclareGardenModule<GardenDataModule>(
          {.Group = GardenModuleGroup::Data, .Externals = {External<GardenDataController>()}}),
      DeclareGardenModule<GardenParticlesModule>(
          {.Group = GardenModuleGroup::Logic, .DependsOn = {typeid(GardenPlayerModule)}}),
      DeclareGardenModule<GardenPlayerModule>({.Group = GardenModuleGroup::Logic,
                                               .DependsOn = {typeid(GardenUserModule)},
                                               .Externals = {External<GardenPlayerController>()},
                                               .Scenes = {SceneType<GardenLookAtCamera>()}}),
      DeclareGardenModule<GardenProgressionModule>(
          {.Group = GardenModuleGroup::Logic, .DependsOn = {typeid(GardenBuildingsModule)}}),
      DeclareGardenModule<GardenQuestsModule>(
          {.Group = GardenModuleGroup::Logic, .DependsOn = {typeid(GardenBuildingsModule)}}),
      DeclareGardenModule<GardenUserModule>({.Group = GardenModuleGroup::Logic}),
      // In the data group, not last: the later modules publish analytics events as they start.
      DeclareGardenModule<Analytics::GardenAnalyticsModule>({.Group = GardenModuleGroup::Data}),
  });
  // The static is built on the first call and lasts until the program ends, so the manager may
  // keep its address.
  return catalog;
}

}  // namespace Torvel::MiniGame::Garden
