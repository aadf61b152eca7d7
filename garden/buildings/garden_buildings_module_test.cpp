/*
 * Checks the buildings module inside a garden scope put together by hand, from scene objects up to
 * coins and widget texts. The two trading tests place their buildings first, because the
 * controllers are made from the components found when the module initializes. They then declare a
 * catalog with the modules they need, install GardenScope into a container under a shared parent
 * and run frames until it is initialized. Moving the player into a trigger zone starts the trade,
 * and the results are read from the resolved controllers. The test between them loads only a
 * configuration asset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/panels/panel_manager.h"
#include "foundation/stand_ins/character_skin_manager_stand_in.h"
#include "garden/buildings/garden_buildings_controller.h"
#include "garden/buildings/garden_buy_seed_building.h"
#include "garden/buildings/garden_sell_building.h"
#include "garden/data/garden_data_module.h"
#include "garden/data/testing/scoped_save_folder.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_scope.h"
#include "garden/garden_types.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/particles/garden_particles_module.h"
#include "garden/player/garden_player_interaction_ui.h"
#include "garden/player/garden_player_module.h"
#include "garden/player/testing/garden_player_fixture.h"
#include "garden/progression/garden_progression_controller.h"
#include "garden/user/garden_user_controller.h"
#include "platform/content/content.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/ui/screen.h"
#include "ui/ui_types.h"

namespace Torvel::MiniGame::Garden {
namespace {

namespace di = platform::di;

// Used both as the identity of the seed item and as the key for its inventory stack, so the two
// cannot drift apart.
constexpr const char* kSeed = "5a1c0e3e-0000-4000-8000-0000000000b1";

// The garden scope's modules on a first visit: the progression's first step unlocks the shop that
// the buildings module set up hidden, and the shop sells through the module-injected inventory.
TEST(GardenBuildingsModuleTest, OnAFirstVisitTheFirstStepUnlocksTheShopAndItSells) {
  // The types are registered before any content is read, so that the "$type" names in the JSON can
  // be matched to classes.
  Kordel::Script::RegisterUiTypes();
  RegisterGardenTypes();
  platform::LogCapture capture{true};
  // A save folder of its own keeps this a first visit, with no building record left by another
  // run.
  Testing::ScopedSaveFolder saves;
  platform::Content::ResetRoot();
  platform::Engine engine;
  platform::testing::TempContent content;
  // copy_file does not create missing folders, so the target folder has to exist first.
  std::filesystem::create_directories(content.Root() / "Overlays");
  std::filesystem::copy_file(std::string(ASCENDO_SOURCE_DIR) + "/content/Overlays/GardenInventoryPanel.json",
                             content.Root() / "Overlays/GardenInventoryPanel.json");
  content.Write("Configs/Items/Carrot", std::string(R"({"$type": "Torvel.MiniGame.Garden.GardenItemInfo", "guid": ")") +
                                            kSeed + R"(", "PriceBuy": 2})");

  auto& building = platform::GameObject::Create("Shop");
  auto& shop = building.AddComponent<GardenBuySeedBuilding>();
  shop._id = "shop-carrot";
  shop._type = GardenBuildingType::BuySeed;
  shop.Item = platform::AssetRef<GardenItemInfo>(platform::Resources::Load<GardenItemInfo>("Configs/Items/Carrot"));
  ASSERT_TRUE(shop.Item);
  auto& zone = platform::GameObject::Create("Zone", &building.GetTransform());
  // Two units a side around the origin, so the zone reaches 1 unit each way.
  zone.AddComponent<platform::physics::BoxCollider>().SetSize({2, 2, 2});
  shop.Trigger = &zone.AddComponent<GardenTriggerBoxCollider>();
  auto& body = platform::GameObject::Create("PlayerBody");
  body.SetTag("Player");
  // Far outside the zone, so that nothing can be bought while the modules are still starting.
  body.GetTransform().SetPosition({-50, 0, 0});
  body.AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
  // This scene has no floor, and with gravity the body would fall out of the zone before a
  // purchase finished.
  body.AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);

  // The list is not in start order: the buildings come first here but depend on the inventory and
  // the user, and the progression in turn depends on the buildings. That last link matters most,
  // since the first step can unlock the shop only once its controller is in the table.
  auto catalog = std::make_shared<GardenModuleCatalog>(std::vector<GardenModuleDeclaration>{
      DeclareGardenModule<GardenBuildingsModule>(
          {.Group = GardenModuleGroup::Logic,
           .DependsOn = {typeid(GardenInventoryModule), typeid(GardenUserModule)},
           .Externals = {External<GardenBuildingsController>()},
           .Scenes = {SceneType<GardenBuildingBase>()}}),
      DeclareGardenModule<GardenDataModule>(
          {.Group = GardenModuleGroup::Data, .Externals = {External<GardenDataController>()}}),
      DeclareGardenModule<GardenInventoryModule>(
          {.Group = GardenModuleGroup::Logic, .Externals = {External<GardenInventoryController>()}}),
      DeclareGardenModule<GardenProgressionModule>(
          {.Group = GardenModuleGroup::Logic, .DependsOn = {typeid(GardenBuildingsModule)}}),
      DeclareGardenModule<GardenUserModule>({.Group = GardenModuleGroup::Logic})});
  auto panels = std::make_shared<Corvane::PanelManager::PanelManager>();
  auto skins = std::make_shared<Kordel::Script::Meta::CharacterSkinManagerStandIn>();
  auto shared = di::LifetimeScope::CreateRoot("Shared", [&](di::ContainerBuilder& b) {
    b.RegisterInstance(catalog).AsSelf();
    b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
    b.RegisterInstance(skins).As<Kordel::Script::Meta::ICharacterSkinManager>();
  });
  auto* scope = &platform::GameObject::Create("GardenScope").AddComponent<GardenScope>();
  scope->_config = std::make_shared<GardenConfig>();
  scope->_config->DataModuleSettings.CoinsStartCount = 5;
  // Two steps of one building each. The scene has no building for the second, so only the first
  // can have an effect.
  scope->_config->ProgressionModuleSettings.ProgressionSteps = {{{"shop-carrot"}}, {{"shop-later"}}};
  di::ContainerBuilder builder(shared, "Garden");
  scope->InstallBindings(builder);
  auto garden = builder.Build();
  // Startup is a chain of coroutines that advance with the frames, hence a batch of frames before
  // the check.
  engine.AdvanceFrames(20);
  ASSERT_TRUE(scope->IsInitialized()) << scope->Failure().value_or("");

  auto& data = garden->Resolve<GardenDataController>();
  auto* record = data.GetBuildingData<GardenBuySeedBuildingData>("shop-carrot");
  ASSERT_NE(record, nullptr);
  // The unlock must have reached the saved record and not only the scene object, which is checked
  // next.
  EXPECT_EQ(record->State, TypeToken::Of<GardenBuySeedBuildingController::UnlockedState>());
  EXPECT_TRUE(building.ActiveSelf());

  body.GetTransform().SetPosition({0, 0, 0});
  // 200 frames of 0.01 make 2 seconds in the zone. The purchase time is left at its default here,
  // so the checks below ask for at least one purchase instead of an exact count.
  engine.AdvanceFrames(200, 0.01);
  auto stack = garden->Resolve<GardenInventoryController>().GetItem(kSeed);
  ASSERT_NE(stack, nullptr);
  EXPECT_GE(stack->CountValue(), 1);
  // Ties coins to goods for whatever number was bought: one seed leaves 3 coins and two leave 1,
  // which is too little for a third.
  EXPECT_EQ(garden->Resolve<GardenUserController>().CoinsCount(), 5 - 2 * stack->CountValue());
  // Disposed by hand while the engine, the content and the save folder still exist.
  garden->Dispose();
}

// The buildings section as the configuration asset authors it.
TEST(GardenBuildingsModuleTest, TheConfigurationReadsTheBuildingsSection) {
  RegisterGardenTypes();
  // The material in the rarity list is a render type, which the garden types registered above are
  // not relied on to cover.
  platform::render::RegisterRenderContentTypes();
  platform::Engine engine;
  platform::testing::TempContent content;
  // The configuration refers to this file by path, and the Epic lookup at the end succeeds only if
  // that reference resolves.
  content.Write("Materials/Gold", R"({"$type": "Platform.Render.Material",
    "guid": "5a1c0e3e-0000-4000-8000-0000000000c1", "shader": "Standard"})");
  // The five times all differ, so a value read into the wrong field would show up.
  content.Write("Configs/GardenConfig", R"({"$type": "Torvel.MiniGame.Garden.GardenConfig",
    "guid": "5a1c0e3e-0000-4000-8000-0000000000c2",
    "BuildingModuleSettings": {"BuySeedBuilding": {"BuySeconds": 2.5}, "SellBuilding": {"SellSeconds": 4},
      "QuestBuildingSettings": {"PutTime": 1.5, "UpdateTime": 3}, "GrowBuildingSettings": {"BuyTime": 6},
      "BuildingRarityMaterials": [{"Rarity": "Epic", "Material": {"path": "Materials/Gold"}}]}})");
  auto config = platform::Resources::Load<GardenConfig>(GardenConfig::kPath);
  ASSERT_NE(config, nullptr);
  const auto& settings = config->BuildingModuleSettings;
  EXPECT_FLOAT_EQ(settings.BuySeedBuilding.BuySeconds, 2.5f);
  EXPECT_FLOAT_EQ(settings.SellBuilding.SellSeconds, 4);
  EXPECT_FLOAT_EQ(settings.QuestBuildingSettings.PutTime, 1.5f);
  EXPECT_FLOAT_EQ(settings.QuestBuildingSettings.UpdateTime, 3);
  EXPECT_FLOAT_EQ(settings.GrowBuildingSettings.BuyTime, 6);
  EXPECT_NE(settings.GetMaterialByRarity(GardenRarity::Epic), nullptr);
  // A rarity without an entry gives null and does not borrow the material of another one.
  EXPECT_EQ(settings.GetMaterialByRarity(GardenRarity::Common), nullptr);
}

// The whole walk with the shipped player: the widget counts the purchases of the stay, says when
// the coins run out and clears when the player leaves; the market says when there is nothing to sell.
TEST(GardenBuildingsModuleTest, TheShopTalksToThePlayerThroughTheWidget) {
  using State = GardenPlayerInteractionUI::State;
  Testing::RegisterPlayerTypes();
  platform::LogCapture capture{true};
  Testing::ScopedSaveFolder saves;
  platform::Content::ResetRoot();
  platform::ui::Screen::SetSize(1280, 720);
  platform::Engine engine;
  auto& floor = platform::GameObject::Create("Floor");
  // The box is 1 high and centred at -0.5, so its top lies at height 0, and it reaches 50 units
  // each way.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<platform::physics::BoxCollider>().SetSize({100, 1, 100});
  floor.SetStatic(true);
  Testing::GardenPlayerServices services;
  Testing::GardenPlayerScene scene;

  // The shop stands on the common teleport point.
  auto seed = std::make_shared<GardenItemInfo>();
  // The item is built in memory, so its guid, path and name are set by hand instead of being read
  // from an asset.
  seed->SetIdentity(kSeed, "Configs/Items/Carrot", "Carrot");
  seed->PriceBuy = 2;
  auto& building = platform::GameObject::Create("Shop");
  // Standing on a teleport point lets the test enter and leave the zone by teleporting, without
  // steering the player.
  building.GetTransform().SetPosition(scene.points.at(GardenTeleportPointType::GardenCommon)->Position());
  auto& shop = building.AddComponent<GardenBuySeedBuilding>();
  shop._id = "shop-carrot";
  shop._type = GardenBuildingType::BuySeed;
  shop.Item = platform::AssetRef<GardenItemInfo>(seed);
  // Raised by 1 with a side of 3, the zone spans heights -0.5 to 2.5 over its owner and 1.5 units
  // to each side, enough to take in a player standing on the point. The returned pointer belongs
  // to the scene object.
  auto zoneOf = [](platform::GameObject& owner) {
    auto& zone = platform::GameObject::Create("Zone", &owner.GetTransform());
    zone.GetTransform().SetLocalPosition({0, 1, 0});
    zone.AddComponent<platform::physics::BoxCollider>().SetSize({3, 3, 3});
    return &zone.AddComponent<GardenTriggerBoxCollider>();
  };
  shop.Trigger = zoneOf(building);
  // The market on the rare one.
  auto carrot = std::make_shared<GardenItemInfo>();
  carrot->SetIdentity("5a1c0e3e-0000-4000-8000-0000000000b2", "Configs/Items/CarrotPlant", "CarrotPlant");
  // The type marks the item as a plant for the market, which is set up to sell plants.
  carrot->Type = GardenItemType::Plant;
  carrot->PriceSell = 6;
  auto& marketObject = platform::GameObject::Create("Market");
  marketObject.GetTransform().SetPosition(scene.points.at(GardenTeleportPointType::GardenRare)->Position());
  auto& market = marketObject.AddComponent<GardenSellBuilding>();
  market._id = "market";
  market._type = GardenBuildingType::SellPlants;
  market.TiggerSell = zoneOf(marketObject);

  // The player and particles modules join the set of the first test, because here the widget and
  // the pickup effect are checked too.
  auto catalog = std::make_shared<GardenModuleCatalog>(std::vector<GardenModuleDeclaration>{
      DeclareGardenModule<GardenBuildingsModule>(
          {.Group = GardenModuleGroup::Logic,
           .DependsOn = {typeid(GardenInventoryModule), typeid(GardenUserModule)},
           .Externals = {External<GardenBuildingsController>()},
           .Scenes = {SceneType<GardenBuildingBase>()}}),
      DeclareGardenModule<GardenDataModule>(
          {.Group = GardenModuleGroup::Data, .Externals = {External<GardenDataController>()}}),
      DeclareGardenModule<GardenInventoryModule>(
          {.Group = GardenModuleGroup::Logic, .Externals = {External<GardenInventoryController>()}}),
      DeclareGardenModule<GardenParticlesModule>(
          {.Group = GardenModuleGroup::Logic, .DependsOn = {typeid(GardenPlayerModule)}}),
      DeclareGardenModule<GardenPlayerModule>({.Group = GardenModuleGroup::Logic,
                                               .DependsOn = {typeid(GardenUserModule)},
                                               .Externals = {External<GardenPlayerController>()}}),
      DeclareGardenModule<GardenProgressionModule>(
          {.Group = GardenModuleGroup::Logic, .DependsOn = {typeid(GardenBuildingsModule)}}),
      DeclareGardenModule<GardenUserModule>({.Group = GardenModuleGroup::Logic})});
  auto panels = std::make_shared<Corvane::PanelManager::PanelManager>();
  auto shared = di::LifetimeScope::CreateRoot("Shared", [&](di::ContainerBuilder& b) {
    b.RegisterInstance(catalog).AsSelf();
    b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
    services.Register(b);
  });
  auto* scope = &platform::GameObject::Create("GardenScope").AddComponent<GardenScope>();
  auto config = std::make_shared<GardenConfig>();
  config->PlayerModuleSettings.InteractionUITemplate =
      platform::Resources::Load<platform::Template>("Garden/GardenPlayerInteractionUI");
  // With a price of 2, five coins pay for two seeds and leave 1.
  config->DataModuleSettings.CoinsStartCount = 5;
  config->ProgressionModuleSettings.ProgressionSteps = {{{"shop-carrot"}}};
  // Two purchases take about 1 second, so the 2 seconds of the stay below also leave time for the
  // message about missing coins.
  config->BuildingModuleSettings.BuySeedBuilding.BuySeconds = 0.5f;
  scope->_config = config;
  di::ContainerBuilder builder(shared, "Garden");
  scope->InstallBindings(builder);
  auto garden = builder.Build();
  // Stops at the first frame that brings success or a failure, and gives up after 30, so a stuck
  // start ends in the check below instead of hanging.
  for (int i = 0; i < 30 && !scope->IsInitialized() && !scope->Failure(); ++i) engine.AdvanceFrames(1);
  ASSERT_TRUE(scope->IsInitialized()) << scope->Failure().value_or("not started");
  auto& inventory = garden->Resolve<GardenInventoryController>();
  // The items came from no asset folder, so the catalogue is given them directly; TryAddItem
  // further down passes nothing but a guid.
  inventory.Items().Load({seed, carrot});
  auto& players = garden->Resolve<GardenPlayerController>();
  auto& ui = *players.InteractionUI();
  std::vector<std::string> counts;
  // Only the return to the default state is logged here; the other texts are sampled in the loop.
  // A widget that cleared between two purchases would thus leave an extra "clear" in the list.
  ui.StateObservable()->OnStateChanged().Subscribe([&](State state) {
    if (state == State::Default) counts.push_back("clear");
  });

  players.OnTeleport(GardenTeleportPointType::GardenCommon);
  // Ticked one frame at a time, because the widget has to be read between frames to catch each
  // text it shows.
  for (int frame = 0; frame < 200; ++frame) {
    engine.Tick(0.01);
    std::string shown;
    if (ui.StateObservable()->Current() == State::Info) shown = "info " + ui.InfoText->GetText();
    // A dash stands for a progress bar whose count is hidden, which keeps it apart from the empty
    // string for nothing shown.
    if (ui.StateObservable()->Current() == State::ProgressBar)
      shown = ui.CountProgressText->GetGameObject().ActiveSelf() ? ui.CountProgressText->GetText() : "-";
    if (shown.empty()) continue;
    // Only changes are kept: the same text over many frames becomes a single entry.
    if (counts.empty() || counts.back() != shown) counts.push_back(shown);
  }
  // The coins went 5, 3, 1, and the third seed could not be paid for.
  EXPECT_EQ(inventory.GetItem(kSeed)->CountValue(), 2);
  // Leaving the zone is what must produce the final "clear".
  players.OnTeleport(GardenTeleportPointType::StartSpawn);
  engine.AdvanceFrames(5, 0.01);
  // The count is hidden during the first purchase and reads 1 during the second.
  EXPECT_EQ(counts, (std::vector<std::string>{"-", "1", "info NO MONEY", "clear"}));
  EXPECT_EQ(garden->Resolve<GardenParticlesController>().PickupFlowCount(), 0u) << "the item has no model";

  // Nothing to sell at the market, then one plant sold.
  players.OnTeleport(GardenTeleportPointType::GardenRare);
  engine.AdvanceFrames(10, 0.01);
  EXPECT_EQ(ui.StateObservable()->Current(), State::Info);
  EXPECT_EQ(ui.InfoText->GetText(), "NO ITEMS\nTO SELL");
  // The plant arrives while the player already stands in the zone, so the sale has to start
  // without leaving and entering again.
  ASSERT_TRUE(inventory.TryAddItem(carrot->Guid()));
  // 250 frames of 0.01 give the sale 2.5 seconds; the selling time is left at its default.
  engine.AdvanceFrames(250, 0.01);
  // The 1 coin left over from the shop plus the plant's price of 6.
  EXPECT_EQ(garden->Resolve<GardenUserController>().CoinsCount(), 1 + 6);
  // Selling the last plant removes the stack itself; no stack with a count of 0 stays behind.
  EXPECT_EQ(inventory.GetItem(carrot->Guid()), nullptr);
  garden->Dispose();
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
