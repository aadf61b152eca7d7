#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/panels/panel_manager.h"
#include "foundation/stand_ins/character_skin_manager_stand_in.h"
#include "garden/data/garden_data_controller.h"
#include "garden/data/garden_data_module.h"
#include "garden/data/testing/scoped_save_folder.h"
#include "garden/events/garden_analytics_events.h"
#include "garden/events/garden_events.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_scope.h"
#include "garden/garden_types.h"
#include "garden/growing/garden_grow_building.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/user/garden_user_controller.h"
#include "platform/codec/json.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace Torvel::MiniGame::Garden {
namespace {

namespace di = platform::di;
using Bed = GardenGrowBuildingController;
using Plant = GardenPlant;
using platform::DateTime;

const DateTime kNoon(2026, 12, 28, 12, 0, 0, platform::DateTimeKind::Utc);

std::shared_ptr<GardenItemInfo> Item(const std::string& id, GardenItemType type) {
  auto info = std::make_shared<GardenItemInfo>();
  info->SetIdentity(id, "Configs/Items/" + id, id);
  info->Type = type;
  return info;
}

// The grow bed in a garden scope of the data and user modules, with its boxes built in code and
// the player's collider to stand in their zones.
class GardenGrowBuildingTest : public ::testing::Test {
 protected:
  GardenGrowBuildingTest() {
    RegisterGardenTypes();
    ripeModel = std::make_shared<platform::Template>(
        "Test/RipeCarrot", "Test/RipeCarrot.json", "",
        platform::codec::ParseJson(R"({"objects": [{"name": "RipeCarrot"}]})"));
    gold->SetIdentity("harvest-gold", "Configs/Harvest/gold", "gold");
    gold->Item = carrot;
    gold->Count = 3;
    gold->Template = ripeModel;
    auto& player = platform::GameObject::Create("Player");
    player.SetTag("Player");
    playerCollider = &player.AddComponent<platform::physics::BoxCollider>();
  }
  ~GardenGrowBuildingTest() override {
    if (controller) {
      platform::Routine release = controller->ReleaseAsync();
      scope->StartRoutine(std::move(release));
      engine.AdvanceFrames(2);
    }
  }

  GardenPlantConfig Config(bool needsWater, int growingTime) {
    GardenPlantConfig config;
    config.Seed = seed;
    config.NeedsWater = needsWater;
    config.GrowingTime = growingTime;
    config._harvestedPlantsInfo = {gold};
    return config;
  }

  // The garden started, a bed of these boxes made and initialised.
  void Start(std::vector<GardenPlantConfig> boxes, int coins = 0) {
    auto catalog = std::make_shared<GardenModuleCatalog>(std::vector<GardenModuleDeclaration>{
        DeclareGardenModule<GardenDataModule>(
            {.Group = GardenModuleGroup::Data, .Externals = {External<GardenDataController>()}}),
        DeclareGardenModule<GardenUserModule>({.Group = GardenModuleGroup::Logic})});
    shared = di::LifetimeScope::CreateRoot("Shared", [&](di::ContainerBuilder& b) {
      b.RegisterInstance(catalog).AsSelf();
      b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
      b.RegisterInstance(skins).As<Kordel::Script::Meta::ICharacterSkinManager>();
    });
    scope = &platform::GameObject::Create("GardenScope").AddComponent<GardenScope>();
    auto config = std::make_shared<GardenConfig>();
    config->DataModuleSettings.CoinsStartCount = coins;
    config->BuildingModuleSettings.GrowBuildingSettings.BuyTime = 2;
    scope->_config = config;
    di::ContainerBuilder builder(shared, "Garden");
    scope->InstallBindings(builder);
    garden = builder.Build();
    engine.AdvanceFrames(6);
    ASSERT_TRUE(scope->IsInitialized()) << scope->Failure().value_or("");
    data = &garden->Resolve<GardenDataController>();
    items = std::make_unique<GardenItemsController>(GardenItemsController::Settings{}, *data);
    std::vector<std::shared_ptr<const GardenItemInfo>> infos = {seed, water, carrot};
    for (int i = 0; i < 6; ++i) infos.push_back(Item("plant-" + std::to_string(i), GardenItemType::Plant));
    items->Load(infos);
    inventory = &garden->Resolve<GardenInventoryController>();
    inventory->_items = items.get();
    bus = &garden->Resolve<GardenEventBus>();
    bus->Subscribe<GardenBuildingInteractEvent>([this](const GardenBuildingInteractEvent& e) {
      interactions.push_back(e.InteractType);
    });
    bus->Subscribe<GardenBuildingGrowingAnalyticsEvent::GrowPlant>(
        [this](const GardenBuildingGrowingAnalyticsEvent::GrowPlant& e) { steps.push_back("plant " + e.ItemId); });
    bus->Subscribe<GardenBuildingGrowingAnalyticsEvent::WaterPlant>(
        [this](const GardenBuildingGrowingAnalyticsEvent::WaterPlant& e) {
          steps.push_back("water " + std::to_string(e.BoxIndex));
        });
    bus->Subscribe<GardenBuildingGrowingAnalyticsEvent::HarvestPlant>(
        [this](const GardenBuildingGrowingAnalyticsEvent::HarvestPlant& e) {
          steps.push_back("harvest " + e.HarvestedId + " x" + std::to_string(e.Count));
        });

    bed = &platform::GameObject::Create("Bed").AddComponent<GardenGrowBuilding>();
    bed->_id = "bed-1";
    bed->_plants = std::move(boxes);
    bed->BuildingObject = &platform::GameObject::Create("Model");
    bed->BuyPlatformObject = &platform::GameObject::Create("BuyPlatform");
    bed->TiggerBuy = &Zone("BuyZone");
    for (std::size_t i = 0; i < bed->_plants.size(); ++i) bed->Boxes.push_back(&MakeBox(i));
    controller = std::make_shared<Bed>(*bed);
    garden->Inject(*controller);
    scope->StartRoutine(controller->InitializeAsync());
    engine.AdvanceFrames(2);
  }

  GardenTriggerBoxCollider& Zone(const std::string& name) {
    auto& object = platform::GameObject::Create(name);
    object.AddComponent<platform::physics::BoxCollider>();
    return object.AddComponent<GardenTriggerBoxCollider>();
  }

  GardenGrowBox& MakeBox(std::size_t index) {
    auto& object = platform::GameObject::Create("Box" + std::to_string(index));
    object.GetTransform().SetParent(&bed->BuildingObject->GetTransform());
    auto& box = object.AddComponent<GardenGrowBox>();
    auto part = [&](const char* name) {
      auto& child = platform::GameObject::Create(name);
      child.GetTransform().SetParent(&object.GetTransform());
      return &child;
    };
    box.PlantContainer = &part("PlantContainer")->GetTransform();
    box.GrowPoint = part("GrowPoint");
    box.WaterToGrowObject = part("WaterHint");
    box.PlantSeedTempObject = part("Seed");
    box.GrowProgressObject = part("Progress");
    auto* outline = part("Outline");
    auto& view = part("View")->AddComponent<GardenInteractBoxView>();
    outline->GetTransform().SetParent(&view.GetTransform());
    view.Outline = &outline->AddComponent<platform::ui::Image>();
    box.InteractBoxView = &view;
    box.TimeText = &part("Time")->AddComponent<platform::ui::Text>();
    box.TriggerGrow = &Zone("GrowZone");
    return box;
  }

  void Stand(GardenGrowBox& box) { box.TriggerGrow->OnTriggerStay(*playerCollider); }
  void StandToBuy() { bed->TiggerBuy->OnTriggerStay(*playerCollider); }

  // Frames of 0.1 s, the clock moving with them.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      clock->AdvanceSeconds(0.1);
      engine.Tick(0.1);
    }
  }

  void Give(const std::shared_ptr<GardenItemInfo>& info, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(inventory->TryAddItem(info->Guid()));
  }
  int Count(const std::shared_ptr<GardenItemInfo>& info) {
    auto stack = inventory->GetItem(info->Guid());
    return stack ? stack->CountValue() : 0;
  }
  Plant& PlantAt(int box) { return *controller->PlantsOfBoxes()[box]; }
  GardenGrowBox& BoxAt(int box) { return *bed->Boxes[box]; }

  // The record as the file holds it.
  GardenGrowBuildingData Saved() {
    GardenDataController reader;
    reader.Initialize({});
    auto* record = reader.GetBuildingData<GardenGrowBuildingData>("bed-1");
    return record ? *record : GardenGrowBuildingData{};
  }
  // A bed record written before the garden starts.
  void SaveBeforeStart(std::shared_ptr<GardenGrowBuildingData> record) {
    GardenDataController writer;
    writer.Initialize({});
    writer.AddBuildingData(std::move(record));
  }

  template <typename S>
  static std::type_index Id() {
    return typeid(S);
  }

  platform::LogCapture capture{true};
  Testing::ScopedSaveFolder saveFolder;
  platform::ScopedFakeClock clock{kNoon};
  platform::Engine engine;
  std::shared_ptr<Corvane::PanelManager::PanelManager> panels = std::make_shared<Corvane::PanelManager::PanelManager>();
  std::shared_ptr<Kordel::Script::Meta::CharacterSkinManagerStandIn> skins =
      std::make_shared<Kordel::Script::Meta::CharacterSkinManagerStandIn>();
  std::shared_ptr<di::LifetimeScope> shared;
  std::shared_ptr<di::LifetimeScope> garden;
  GardenScope* scope = nullptr;
  GardenDataController* data = nullptr;
  std::unique_ptr<GardenItemsController> items;
  GardenInventoryController* inventory = nullptr;
  GardenEventBus* bus = nullptr;
  GardenGrowBuilding* bed = nullptr;
  std::shared_ptr<Bed> controller;
  platform::physics::BoxCollider* playerCollider = nullptr;
  std::shared_ptr<platform::Template> ripeModel;
  std::shared_ptr<GardenItemInfo> seed = Item("seed-carrot", GardenItemType::Seed);
  std::shared_ptr<GardenItemInfo> water = Item("water", GardenItemType::BucketOfWater);
  std::shared_ptr<GardenItemInfo> carrot = Item("plant-carrot", GardenItemType::Plant);
  std::shared_ptr<GardenHarvestedPlantInfo> gold = std::make_shared<GardenHarvestedPlantInfo>();
  std::vector<GardenBuildingInteractType> interactions;
  std::vector<std::string> steps;
};

TEST_F(GardenGrowBuildingTest, AFirstStartIsLockedAndHiddenThenForSaleThenBoughtForGood) {
  Start({Config(false, 10), Config(true, 10)}, 700);
  EXPECT_EQ(controller->CurrentState(), Id<Bed::LockedState>());
  EXPECT_TRUE(controller->IsLocked());
  EXPECT_FALSE(bed->BuildingObject->ActiveSelf());
  EXPECT_FALSE(bed->BuyPlatformObject->ActiveSelf());
  GardenGrowBuildingData first = Saved();
  EXPECT_EQ(std::type_index(first.State), Id<Bed::LockedState>());
  EXPECT_TRUE(first.IsPurchased);
  ASSERT_EQ(first.Plants.size(), 2u);
  for (const auto& plant : first.Plants) EXPECT_EQ(std::type_index(plant->State), Id<Plant::NoneState>());
  EXPECT_FALSE(controller->TryPurchase());

  ASSERT_TRUE(controller->TryUnlock());
  EXPECT_FALSE(controller->TryUnlock());
  EXPECT_TRUE(bed->BuildingObject->ActiveSelf());
  EXPECT_TRUE(bed->BuyPlatformObject->ActiveSelf());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(BoxAt(i).CurrentState(), Id<GardenGrowBox::LockedState>());
    EXPECT_FALSE(BoxAt(i).TriggerGrow->Collider()->Enabled());
    EXPECT_FALSE(BoxAt(i).InteractBoxView->Outline->GetGameObject().ActiveSelf());
  }
  EXPECT_EQ(std::type_index(Saved().State), Id<Bed::BuyState>());

  int purchased = 0;
  controller->OnPurchased().Subscribe([&](IGardenPurchasableBuilding*) { ++purchased; });
  ASSERT_TRUE(controller->TryPurchase());
  EXPECT_FALSE(controller->TryPurchase());
  EXPECT_FALSE(controller->TryUnlock());
  EXPECT_EQ(purchased, 1);
  EXPECT_TRUE(controller->IsPurchased());
  EXPECT_EQ(garden->Resolve<GardenUserController>().CoinsCount(), 200);
  EXPECT_FALSE(bed->BuyPlatformObject->ActiveSelf());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(BoxAt(i).CurrentState(), Id<Plant::NoneState>());
    EXPECT_TRUE(BoxAt(i).TriggerGrow->Collider()->Enabled());
    EXPECT_TRUE(BoxAt(i).InteractBoxView->Outline->GetGameObject().ActiveSelf());
  }
  GardenGrowBuildingData bought = Saved();
  EXPECT_EQ(std::type_index(bought.State), Id<Bed::PurchasedState>());
  EXPECT_FALSE(bought.IsPurchased);
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
