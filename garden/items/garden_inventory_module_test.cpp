/*
 * Follows one saved stack from a save file on disk to the inventory facade, its view in the
 * overlay and the overlay's reaction to shop events. Content and save are written first, then a
 * shared root scope and a garden scope are built, and engine frames are advanced so the modules
 * can start. The checks then read the stack through the facade and the panel, and publish events
 * on the garden's bus.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/panels/panel_manager.h"
#include "foundation/save/local_storage.h"
#include "garden/data/garden_data_module.h"
#include "garden/events/garden_events.h"
#include "garden/data/testing/scoped_save_folder.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_scope.h"
#include "garden/garden_types.h"
#include "garden/items/garden_inventory_controller.h"
#include "platform/codec/base64.h"
#include "platform/codec/gzip.h"
#include "platform/content/content.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "ui/ui_types.h"

namespace Torvel::MiniGame::Garden {
namespace {

namespace di = platform::di;
namespace save = KV::Lumo::SaveSystem;

// The same id stands in the item config, in the saved stack and in the lookups; if they differed,
// the saved stack would name an item that has no config.
constexpr const char* kSeed = "5a1c0e3e-0000-4000-8000-000000000001";

// The data and inventory modules started by the garden scope, with the shipped inventory view:
// the items controller of the module's scope reaches the facade and its overlay.
TEST(GardenInventoryModuleTest, TheInventoryStartsFromTheSavedStacksAndHidesWhileAShopIsOpen) {
  Kordel::Script::RegisterUiTypes();
  RegisterGardenTypes();
  platform::LogCapture capture{true};
  Testing::ScopedSaveFolder saves;
  platform::Content::ResetRoot();
  platform::Engine engine;
  // Also the shipped GardenInventoryPanel view of the content folder.
  platform::testing::TempContent content;
  // The folder has to exist first, because copy_file does not create parent directories.
  std::filesystem::create_directories(content.Root() / "Overlays");
  std::filesystem::copy_file(std::string(ASCENDO_SOURCE_DIR) + "/content/Overlays/GardenInventoryPanel.json",
                             content.Root() / "Overlays/GardenInventoryPanel.json");
  // The config gives no Type, so the item keeps the default, Seed. That is why its view is looked
  // up under Seed further down.
  content.Write("Configs/Items/Carrot", std::string(R"({"$type": "Torvel.MiniGame.Garden.GardenItemInfo", "guid": ")") +
                                            kSeed + R"(", "Icon": "carrot_seed", "PriceBuy": 4})");
  // The save is JSON, gzipped and then Base64 encoded. Its single stack holds 3 of the item, the
  // number that the model and the view's text are checked against.
  platform::testing::WriteTestFile(
      save::LocalStorage::FilePath(GardenDataController::Root, false),
      platform::codec::Base64Encode(platform::codec::Gzip(
          std::string(R"({"data_container":{"$type":"Torvel.MiniGame.Garden.GardenData, Garden","Coins":9,)"
                      R"("Items":{"$type":"System.Collections.Generic.List`1[[Torvel.MiniGame.Garden.GardenItemData, )"
                      R"(Garden]], mscorlib","$values":[{"$type":"Torvel.MiniGame.Garden.GardenItemData, Garden",)"
                      R"("Id":")") +
          kSeed + R"(","Count":3}]}}})")));

  // The external types are what the test and other modules reach from outside a module's own
  // scope, such as the inventory controller resolved below.
  auto catalog = std::make_shared<GardenModuleCatalog>(std::vector<GardenModuleDeclaration>{
      DeclareGardenModule<GardenDataModule>(
          {.Group = GardenModuleGroup::Data, .Externals = {External<GardenDataController>()}}),
      DeclareGardenModule<GardenInventoryModule>(
          {.Group = GardenModuleGroup::Logic, .Externals = {External<GardenInventoryController>()}})});
  auto panels = std::make_shared<Corvane::PanelManager::PanelManager>();
  // The root holds what the garden scope takes from its parent: the module catalog and the panel
  // manager that the inventory loads its panel through.
  auto shared = di::LifetimeScope::CreateRoot("Shared", [&](di::ContainerBuilder& b) {
    b.RegisterInstance(catalog).AsSelf();
    b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
  });
  auto* scope = &platform::GameObject::Create("GardenScope").AddComponent<GardenScope>();
  // The config is set by hand before InstallBindings, which the test calls directly on a builder
  // whose parent is the shared scope.
  scope->_config = std::make_shared<GardenConfig>();
  di::ContainerBuilder builder(shared, "Garden");
  scope->InstallBindings(builder);
  auto garden = builder.Build();
  // Start-up runs as routines spread over frames, so six frames are the limit here. If the modules
  // need more, the next check stops the test and prints the failure text, if there is one.
  engine.AdvanceFrames(6);
  ASSERT_TRUE(scope->IsInitialized()) << scope->Failure().value_or("");

  auto& inventory = garden->Resolve<GardenInventoryController>();
  auto stack = inventory.GetItem(kSeed);
  // A fatal check, since the lines after it dereference the stack.
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->CountValue(), 3);
  EXPECT_EQ(stack->Info().PriceBuy, 4);
  ASSERT_NE(inventory.Panel(), nullptr);
  auto* view = inventory.Panel()->ViewOf(GardenItemType::Seed, kSeed);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Count->GetText(), "3");
  EXPECT_EQ(view->Icon->sprite, "carrot_seed");
  EXPECT_EQ(inventory.Panel()->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED);

  auto& bus = garden->Resolve<GardenEventBus>();
  // No frame is advanced between publishing and reading the state, so the handler and the panel's
  // closing must both take effect within Publish.
  bus.Publish(GardenHUDSkinsEvent(true));
  EXPECT_EQ(inventory.Panel()->GetPanel().State(), Corvane::PanelManager::PanelState::CLOSED);
  // The emote event ends what the skins event began, which shows that either kind of event can
  // bring the overlay back.
  bus.Publish(GardenHUDEmoteEvent(false));
  EXPECT_EQ(inventory.Panel()->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED);
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
