/*
 * Drives a grow bed from its first start to its release without scene assets or real time: a
 * fixture builds the garden, items and boxes in code and moves a fake clock along with the
 * engine's frames. A test may first write a saved bed to the file, then calls Start or
 * StartBought, then acts by firing trigger callbacks with the player's collider. Results are
 * checked in the live controller and box views, in the record read afresh from the file, and in
 * the events collected from the bus. Start fills the pointers to the bed, inventory and data, so
 * anything that uses them has to come after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/panels/panel_manager.h"
#include "foundation/save/local_storage.h"
#include "foundation/stand_ins/character_skin_manager_stand_in.h"
#include "garden/buildings/garden_buildings_controller.h"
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
#include "platform/testing/temp_folder.h"

namespace Torvel::MiniGame::Garden {
namespace {

namespace di = platform::di;
using Bed = GardenGrowBuildingController;
using Plant = GardenPlant;
using platform::DateTime;

// The fake clock starts here, so a saved time can be written as an offset from it: kNoon minus 6 s
// means six seconds away.
const DateTime kNoon(2026, 12, 28, 12, 0, 0, platform::DateTimeKind::Utc);

// The id serves as guid and name too, which lets tests give, count and remove items by the same
// string.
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
  // Types are registered here rather than in Start because some tests write a record, with its
  // state types, before they call Start.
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
  // The bed is released while the scope and engine are still alive, as members are destroyed only
  // after this body. The two frames let the release routine run on past its first step. A test
  // that releases the bed itself must set controller to null, or the release would run twice.
  ~GardenGrowBuildingTest() override {
    if (controller) {
      platform::Routine release = controller->ReleaseAsync();
      scope->StartRoutine(std::move(release));
      engine.AdvanceFrames(2);
    }
  }

  // With gold as the single possible harvest, whichever way a ripening plant picks its result it
  // ends as harvest-gold, worth 3 carrots.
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
    // Seconds the player must stand in the purchase zone; the zone test measures its 1.9 s and 2.2
    // s stays against this value.
    config->BuildingModuleSettings.GrowBuildingSettings.BuyTime = 2;
    scope->_config = config;
    di::ContainerBuilder builder(shared, "Garden");
    scope->InstallBindings(builder);
    garden = builder.Build();
    engine.AdvanceFrames(6);
    ASSERT_TRUE(scope->IsInitialized()) << scope->Failure().value_or("");
    data = &garden->Resolve<GardenDataController>();
    // The inventory is pointed at an item table filled from the fixture's own objects, so the
    // guids used by the tests resolve without item assets. This has to be done before the first
    // Give.
    items = std::make_unique<GardenItemsController>(GardenItemsController::Settings{}, *data);
    std::vector<std::shared_ptr<const GardenItemInfo>> infos = {seed, water, carrot};
    // Six more kinds of plant, enough to take up the room that the carrots of a harvest would
    // need.
    for (int i = 0; i < 6; ++i) {
      otherPlants.push_back(Item("plant-" + std::to_string(i), GardenItemType::Plant));
      infos.push_back(otherPlants.back());
    }
    items->Load(infos);
    inventory = &garden->Resolve<GardenInventoryController>();
    inventory->_items = items.get();
    bus = &garden->Resolve<GardenEventBus>();
    // Subscribed before the bed exists, so events from its initialisation would be recorded as
    // well.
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
    // The model must exist before the boxes are made, because MakeBox parents each box to it.
    bed->BuildingObject = &platform::GameObject::Create("Model");
    bed->BuyPlatformObject = &platform::GameObject::Create("BuyPlatform");
    bed->TiggerBuy = &Zone("BuyZone");
    // One box per plant configuration, in the same order, since the bed pairs the two by index.
    for (std::size_t i = 0; i < bed->_plants.size(); ++i) bed->Boxes.push_back(&MakeBox(i));
    // Made as the buildings table makes it.
    const GardenBuildingKind* kind = GardenBuildingKinds::Shipped().Find(typeid(GardenGrowBuilding));
    ASSERT_NE(kind, nullptr);
    controller = std::dynamic_pointer_cast<Bed>(kind->Create(*bed, *garden, *garden));
    ASSERT_NE(controller, nullptr);
    // Initialisation comes last: it needs the bed's id to find a saved record, and the boxes and
    // configurations to match the saved plants against.
    scope->StartRoutine(controller->InitializeAsync());
    engine.AdvanceFrames(2);
  }

  // A trigger on an object of its own, with no parent. Hiding the bed's model therefore does not
  // switch the zone off, and tests look at the collider's enabled flag instead.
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
    // Starts without children, so ModelsOn can take its child count as the number of plant models
    // shown.
    box.PlantContainer = &part("PlantContainer")->GetTransform();
    box.GrowPoint = part("GrowPoint");
    box.WaterToGrowObject = part("WaterHint");
    box.PlantSeedTempObject = part("Seed");
    box.GrowProgressObject = part("Progress");
    auto* outline = part("Outline");
    auto& view = part("View")->AddComponent<GardenInteractBoxView>();
    // The outline was made as a child of the box and is moved under the view it belongs to.
    outline->GetTransform().SetParent(&view.GetTransform());
    view.Outline = &outline->AddComponent<platform::ui::Image>();
    box.InteractBoxView = &view;
    box.TimeText = &part("Time")->AddComponent<platform::ui::Text>();
    box.TriggerGrow = &Zone("GrowZone");
    return box;
  }

  // Stands for one physics step inside the zone. No frame runs and the clock stays put, so two
  // calls in a row are two consecutive steps at the same instant.
  void Stand(GardenGrowBox& box) { box.TriggerGrow->OnTriggerStay(*playerCollider); }
  void StandToBuy() { bed->TiggerBuy->OnTriggerStay(*playerCollider); }

  // Frames of 0.1 s, the clock moving with them.
  void Seconds(double seconds) {
    // Adding a half before the cast rounds to the nearest frame, so a product that lands just
    // under a whole number loses none: 1.2 s gives 12.5, cut to 12 frames. The clock moves before
    // the tick so that code run in the frame already sees the new time.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      clock->AdvanceSeconds(0.1);
      engine.Tick(0.1);
    }
  }

  // Adds one piece at a time and fails the test if the inventory refuses one. It returns void
  // because the ASSERT macros need that.
  void Give(const std::shared_ptr<GardenItemInfo>& info, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(inventory->TryAddItem(info->Guid()));
  }
  // An item the inventory has no stack of counts as 0.
  int Count(const std::shared_ptr<GardenItemInfo>& info) {
    auto stack = inventory->GetItem(info->Guid());
    return stack ? stack->CountValue() : 0;
  }
  Plant& PlantAt(int box) { return *controller->PlantsOfBoxes()[box]; }
  GardenGrowBox& BoxAt(int box) { return *bed->Boxes[box]; }

  // The record as the file holds it.
  GardenGrowBuildingData Saved() {
    // A new data controller loads the file on every call, so the result shows what was really
    // written and not what the running bed holds in memory. Without a record for the bed a default
    // one comes back. The copy shares the plant records, which keeps them alive once the reader is
    // gone.
    GardenDataController reader;
    reader.Initialize({});
    auto* record = reader.GetBuildingData<GardenGrowBuildingData>("bed-1");
    return record ? *record : GardenGrowBuildingData{};
  }
  // A bed record written before the garden starts.
  void SaveBeforeStart(std::shared_ptr<GardenGrowBuildingData> record) {
    // Goes through the file because Start builds a data controller of its own, which loads the
    // record from there.
    GardenDataController writer;
    writer.Initialize({});
    writer.AddBuildingData(std::move(record));
  }

  // A bed already for sale, bought with the coins it was started with.
  void StartBought(std::vector<GardenPlantConfig> boxes) {
    // 500 is the bed's default price, so the purchase leaves no coins. Unlocking has to come
    // first, as a locked bed refuses to be bought.
    Start(std::move(boxes), 500);
    ASSERT_TRUE(controller->TryUnlock());
    ASSERT_TRUE(controller->TryPurchase());
  }
  // The raw text lets a test notice that a save happened by comparing the file before and after a
  // frame.
  std::string RawFile() const {
    return platform::testing::ReadTestFile(KV::Lumo::SaveSystem::LocalStorage::FilePath(GardenDataController::Root, false));
  }
  int ModelsOn(int box) { return BoxAt(box).PlantContainer->ChildCount(); }

  template <typename S>
  static std::type_index Id() {
    // Gives the same kind of id as CurrentState() and a saved State converted to type_index, so
    // live and saved states compare directly.
    return typeid(S);
  }

  // Members are destroyed in reverse order: the controller and the garden go before the engine,
  // and the save folder outlasts them all, so a write during teardown still lands in the test's
  // own folder.
  platform::LogCapture capture{true};
  Testing::ScopedSaveFolder saveFolder;
  platform::ScopedFakeClock clock{kNoon};
  platform::Engine engine;
  std::shared_ptr<Corvane::PanelManager::PanelManager> panels = std::make_shared<Corvane::PanelManager::PanelManager>();
  std::shared_ptr<Kordel::Script::Meta::CharacterSkinManagerStandIn> skins =
      std::make_shared<Kordel::Script::Meta::CharacterSkinManagerStandIn>();
  std::shared_ptr<di::LifetimeScope> shared;
  std::shared_ptr<di::LifetimeScope> garden;
  // The raw pointers here and below own nothing: components belong to their game objects, and
  // services to the garden container.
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
  std::vector<std::shared_ptr<GardenItemInfo>> otherPlants;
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
  // The saved flag is true while the bed is still unbought and false after the purchase further
  // down, so it must not be read as the controller's IsPurchased().
  EXPECT_TRUE(first.IsPurchased);
  ASSERT_EQ(first.Plants.size(), 2u);
  for (const auto& plant : first.Plants) EXPECT_EQ(std::type_index(plant->State), Id<Plant::NoneState>());
  // 700 coins would cover the price of 500; it is the locked state that refuses.
  EXPECT_FALSE(controller->TryPurchase());

  ASSERT_TRUE(controller->TryUnlock());
  EXPECT_FALSE(controller->TryUnlock());
  EXPECT_TRUE(bed->BuildingObject->ActiveSelf());
  EXPECT_TRUE(bed->BuyPlatformObject->ActiveSelf());
  // For sale, the boxes are visible with the model but stay locked: their zones are off, so
  // nothing can be planted in a bed that is not yet bought.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(BoxAt(i).CurrentState(), Id<GardenGrowBox::LockedState>());
    EXPECT_FALSE(BoxAt(i).TriggerGrow->Collider()->Enabled());
    EXPECT_FALSE(BoxAt(i).InteractBoxView->Outline->GetGameObject().ActiveSelf());
  }
  EXPECT_EQ(std::type_index(Saved().State), Id<Bed::BuyState>());

  int purchased = 0;
  controller->OnPurchased().Subscribe([&](IGardenPurchasableBuilding*) { ++purchased; });
  ASSERT_TRUE(controller->TryPurchase());
  // Once bought, both calls are refused, so the single event and the 200 coins left of 700 also
  // show that nothing is charged a second time.
  EXPECT_FALSE(controller->TryPurchase());
  EXPECT_FALSE(controller->TryUnlock());
  EXPECT_EQ(purchased, 1);
  EXPECT_TRUE(controller->IsPurchased());
  EXPECT_EQ(garden->Resolve<GardenUserController>().CoinsCount(), 200);
  EXPECT_FALSE(bed->BuyPlatformObject->ActiveSelf());
  for (int i = 0; i < 2; ++i) {
    // From here the box view reports its plant's state in place of its own locked state.
    EXPECT_EQ(BoxAt(i).CurrentState(), Id<Plant::NoneState>());
    EXPECT_TRUE(BoxAt(i).TriggerGrow->Collider()->Enabled());
    EXPECT_TRUE(BoxAt(i).InteractBoxView->Outline->GetGameObject().ActiveSelf());
  }
  GardenGrowBuildingData bought = Saved();
  EXPECT_EQ(std::type_index(bought.State), Id<Bed::PurchasedState>());
  EXPECT_FALSE(bought.IsPurchased);
}

TEST_F(GardenGrowBuildingTest, StandingInABoxHarvestsPlantsAndWatersOnConsecutiveStepsAndReportsOnlyThoseSteps) {
  StartBought({Config(true, 3), Config(false, 3)});
  Stand(BoxAt(0));  // no seed
  EXPECT_EQ(PlantAt(0).CurrentState(), Id<Plant::NoneState>());
  Give(seed, 2);
  Give(water, 1);

  Stand(BoxAt(0));
  EXPECT_EQ(BoxAt(0).CurrentState(), Id<Plant::WaitWaterState>());
  EXPECT_TRUE(BoxAt(0).WaterToGrowObject->ActiveSelf());
  Stand(BoxAt(0));
  EXPECT_EQ(BoxAt(0).CurrentState(), Id<Plant::GrowingState>());
  // One of the two seeds went into planting and the only water into watering, one per step.
  EXPECT_EQ(Count(seed), 1);
  EXPECT_EQ(Count(water), 0);
  EXPECT_FALSE(BoxAt(0).WaterToGrowObject->ActiveSelf());
  EXPECT_TRUE(BoxAt(0).GrowProgressObject->ActiveSelf());
  // The first second is counted off as growth begins, so a growing time of 3 shows 2 at once and
  // needs two more seconds to ripen.
  EXPECT_EQ(BoxAt(0).TimeText->GetText(), "2 sec");
  // Standing by a growing plant, step after step, is no interaction.
  for (int step = 0; step < 50; ++step) Stand(BoxAt(0));
  // Still just the planting and the watering.
  EXPECT_EQ(interactions.size(), 2u);

  Seconds(2.05);
  EXPECT_EQ(BoxAt(0).CurrentState(), Id<Plant::GrowedState>());
  EXPECT_EQ(ModelsOn(0), 1);
  EXPECT_EQ(std::type_index(Saved().Plants[0]->State), Id<Plant::GrowedState>());
  // The harvest is picked and saved at ripening, not at harvesting, so a reload cannot change what
  // the plant yields.
  EXPECT_EQ(Saved().Plants[0]->GrowedData->HarvestedId, "harvest-gold");

  Stand(BoxAt(0));  // harvest
  EXPECT_EQ(Count(carrot), 3);
  EXPECT_EQ(BoxAt(0).CurrentState(), Id<Plant::NoneState>());
  EXPECT_EQ(BoxAt(0).RipeModel(), nullptr);
  Stand(BoxAt(0));  // the last seed, at once
  EXPECT_EQ(BoxAt(0).CurrentState(), Id<Plant::WaitWaterState>());
  Stand(BoxAt(0));  // no water: nothing, silently
  Stand(BoxAt(1));  // no seed left
  EXPECT_EQ(PlantAt(1).CurrentState(), Id<Plant::NoneState>());

  // Four successful steps, four entries. The tries without a seed or water leave no trace in
  // either list, and "water 0" carries the box index.
  EXPECT_EQ(steps, (std::vector<std::string>{"plant seed-carrot", "water 0", "harvest harvest-gold x3", "plant seed-carrot"}));
  EXPECT_EQ(interactions, std::vector<GardenBuildingInteractType>(4, GardenBuildingInteractType::Grow));
}

TEST_F(GardenGrowBuildingTest, ARipePlantWithoutRoomForItsHarvestStaysRipe) {
  StartBought({Config(false, 1)});
  Give(seed, 1);
  Stand(BoxAt(0));
  ASSERT_EQ(PlantAt(0).CurrentState(), Id<Plant::GrowedState>());
  for (const auto& other : otherPlants) Give(other, 1);  // six kinds of plant: the row is full
  // Drops the event of the planting, so that the checks below see harvest attempts alone.
  interactions.clear();
  Stand(BoxAt(0));
  EXPECT_EQ(PlantAt(0).CurrentState(), Id<Plant::GrowedState>());
  EXPECT_EQ(Count(carrot), 0);
  EXPECT_TRUE(interactions.empty());

  // Taking out one kind frees the place the carrots need. The plant had kept its harvest, so the
  // next step collects all 3 and counts as one interaction.
  inventory->RemoveItemsByIds({"plant-5"});
  Stand(BoxAt(0));
  EXPECT_EQ(Count(carrot), 3);
  EXPECT_EQ(interactions.size(), 1u);
}

// The only second is counted off as growth begins, so ripening happens inside the planting step,
// before any frame. Box view, live record and file must all end on the ripe state and not be left
// on the growing one that was entered just before it.
TEST_F(GardenGrowBuildingTest, AGrowingTimeOfOneSecondRipensAsItIsPlantedInTheRecordAndTheView) {
  StartBought({Config(false, 1)});
  Give(seed, 1);
  Stand(BoxAt(0));
  EXPECT_EQ(PlantAt(0).CurrentState(), Id<Plant::GrowedState>());
  EXPECT_EQ(BoxAt(0).CurrentState(), Id<Plant::GrowedState>());
  EXPECT_EQ(ModelsOn(0), 1);
  EXPECT_EQ(std::type_index(controller->GetData()->Plants[0]->State), Id<Plant::GrowedState>());
  EXPECT_EQ(std::type_index(Saved().Plants[0]->State), Id<Plant::GrowedState>());
}

TEST_F(GardenGrowBuildingTest, ASavedBedComesBackWithItsPlantsRepaired) {
  auto record = std::make_shared<GardenGrowBuildingData>();
  record->Id = "bed-1";
  record->State = TypeToken::Of<Bed::PurchasedState>();
  auto kept = std::make_shared<GardenPlantData>();
  kept->State = TypeToken::Of<Plant::GrowedState>();
  kept->GrowedData = GardenPlantData::Growed{"harvest-gold"};
  auto unknown = std::make_shared<GardenPlantData>();
  unknown->State = TypeToken::Of<Plant::GrowedState>();
  unknown->GrowedData = GardenPlantData::Growed{"harvest-taken-out"};
  // Away long enough: ripe at once.
  auto away = std::make_shared<GardenPlantData>();
  away->State = TypeToken::Of<Plant::GrowingState>();
  // Six seconds left, last updated six seconds before the clock's start: 6 - 6 = 0, so nothing
  // remains to grow.
  away->GrowingData = GardenPlantData::Growing{6, kNoon.AddSeconds(-6)};
  auto extra = std::make_shared<GardenPlantData>();
  extra->State = TypeToken::Of<Plant::NoneState>();
  record->Plants = {kept, unknown, away, extra};
  // Four plants for three boxes. Plants are matched by position, so the fourth is dropped and the
  // first three keep their boxes.
  SaveBeforeStart(record);

  Start({Config(false, 10), Config(false, 10), Config(false, 10)});
  EXPECT_TRUE(controller->IsPurchased());
  for (int box = 0; box < 3; ++box) {
    SCOPED_TRACE(box);
    EXPECT_EQ(BoxAt(box).CurrentState(), Id<Plant::GrowedState>());
    // Reached in three ways: the first plant keeps its saved id, the second has an unknown id
    // replaced from its box's configuration, and the third picks its harvest on ripening during
    // the load.
    EXPECT_EQ(PlantAt(box).HarvestedInfo(), gold.get());
    EXPECT_EQ(ModelsOn(box), 1);
  }
  const GardenGrowBuildingData saved = Saved();
  // The repairs are in the file too, so the next load starts from a record that already fits the
  // boxes.
  ASSERT_EQ(saved.Plants.size(), 3u);
  EXPECT_EQ(saved.Plants[1]->GrowedData->HarvestedId, "harvest-gold");
  EXPECT_EQ(std::type_index(saved.Plants[2]->State), Id<Plant::GrowedState>());
  EXPECT_FALSE(saved.Plants[2]->GrowingData);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Unknown harvested plant id: harvest-taken-out"));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "4 saved plants for 3 boxes"));
}

TEST_F(GardenGrowBuildingTest, TooFewSavedPlantsArePaddedWithEmptyOnes) {
  auto record = std::make_shared<GardenGrowBuildingData>();
  record->Id = "bed-1";
  record->State = TypeToken::Of<Bed::PurchasedState>();
  // One entry, and that one null: the null is replaced and the second plant added, so both boxes
  // start empty. The warning counts the null as a saved plant.
  record->Plants = {nullptr};
  SaveBeforeStart(record);
  Start({Config(false, 10), Config(false, 10)});
  ASSERT_EQ(controller->GetData()->Plants.size(), 2u);
  for (int box = 0; box < 2; ++box) EXPECT_EQ(BoxAt(box).CurrentState(), Id<Plant::NoneState>());
  EXPECT_EQ(Saved().Plants.size(), 2u);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "1 saved plants for 2 boxes"));
}

TEST_F(GardenGrowBuildingTest, ThePurchaseZoneChargesOnlyAfterItsTimeAndOnlyWithTheCoinsStillThere) {
  Start({Config(false, 10)}, 300);
  ASSERT_TRUE(controller->TryUnlock());
  auto& user = garden->Resolve<GardenUserController>();
  // The purchase timer steps a hundredth of a second a frame: frames of that length.
  auto standFor = [&](double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 100 + 0.5); ++frame) {
      StandToBuy();
      clock->AdvanceSeconds(0.01);
      engine.Tick(0.01);
    }
  };
  standFor(3);  // too few coins: nothing starts
  EXPECT_TRUE(interactions.empty());

  // 600 coins now cover the price of 500, so standing in the zone starts the wait.
  user.AddCoins(300);
  standFor(1);
  bed->TiggerBuy->OnTriggerExit(*playerCollider);  // walked away: nothing charged
  standFor(0.5);
  // The wait begun with 600 coins reaches its end with 400. The coins are checked again at that
  // point, so the bed stays for sale and the 400 are untouched.
  user.RemoveCoins(200);  // spent meanwhile
  standFor(2);
  EXPECT_EQ(controller->CurrentState(), Id<Bed::BuyState>());
  EXPECT_EQ(user.CoinsCount(), 400);
  // The player stood in the zone twice with enough coins at the start, yet there is a single Buy
  // event: the visit cut short left none.
  EXPECT_EQ(interactions, (std::vector<GardenBuildingInteractType>{GardenBuildingInteractType::Buy}));

  user.AddCoins(100);
  // 1.9 s is short of the 2 s BuyTime; the 0.3 s after it bring the wait to 2.2 s and complete the
  // purchase.
  standFor(1.9);
  EXPECT_EQ(controller->CurrentState(), Id<Bed::BuyState>());
  standFor(0.3);
  EXPECT_TRUE(controller->IsPurchased());
  EXPECT_EQ(user.CoinsCount(), 0);
  EXPECT_EQ(interactions, std::vector<GardenBuildingInteractType>(2, GardenBuildingInteractType::Buy));
  EXPECT_EQ(std::type_index(Saved().State), Id<Bed::PurchasedState>());
  standFor(3);  // bought: the zone sells nothing more
  EXPECT_EQ(interactions.size(), 2u);
}

// The half second between the plantings puts the plants' ticks at different moments, so a save on
// every tick would show up as about eight writes instead of four.
TEST_F(GardenGrowBuildingTest, GrowingPlantsSaveAtMostOnceASecondAndAtOnceOnPause) {
  StartBought({Config(false, 100), Config(false, 100)});
  Give(seed, 2);
  Stand(BoxAt(0));
  Seconds(0.5);
  Stand(BoxAt(1));  // the two count down half a second apart
  std::string last = RawFile();
  int writes = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Seconds(0.1);
    // Counts at most one write per frame, which is enough as the frames are much shorter than the
    // one-second save interval.
    if (RawFile() != last) ++writes;
    last = RawFile();
  }
  // Eight ticks in four seconds, one save a second.
  EXPECT_LE(writes, 5);
  EXPECT_GE(writes, 3);

  Seconds(0.2);  // a tick of the second plant waits for the next save
  // The second plant went from 100 to 99 on planting and has ticked four times since, so memory
  // holds 95 while the file still has 96 from the last save.
  const int time = controller->GetData()->Plants[1]->GrowingData->Time;
  EXPECT_EQ(Saved().Plants[1]->GrowingData->Time, time + 1);
  // Going to the background saves without waiting for the interval, since the application may not
  // come back; no frame runs in between.
  engine.GoToBackground();
  EXPECT_EQ(Saved().Plants[1]->GrowingData->Time, time);
}

TEST_F(GardenGrowBuildingTest, TimeInTheBackgroundWithTheGardenOpenIsCredited) {
  StartBought({Config(false, 100), Config(false, 100)});
  Give(seed, 1);
  Stand(BoxAt(0));
  Seconds(0.5);
  engine.GoToBackground();
  EXPECT_EQ(Saved().Plants[0]->GrowingData->Time, 99);
  clock->AdvanceSeconds(60.4);  // no frames while away
  engine.ComeToForeground();
  // Whole seconds are credited: the 60.4 s away take 60 off 99, and the fraction does not cost
  // another second.
  EXPECT_EQ(controller->GetData()->Plants[0]->GrowingData->Time, 39);
  EXPECT_EQ(controller->GetData()->Plants[0]->GrowingData->TimeUpdateAt, clock->UtcNow());
  EXPECT_EQ(BoxAt(0).TimeText->GetText(), "39 sec");
  Seconds(1.2);
  // One tick after the return, 39 becomes 38 in memory.
  EXPECT_EQ(controller->GetData()->Plants[0]->GrowingData->Time, 38);
  // Written with the next save (at most a second later).
  EXPECT_EQ(Saved().Plants[0]->GrowingData->Time, 39);

  // Away longer than the growth: ripe on return. A clock set back meanwhile gives nothing.
  engine.GoToBackground();
  // The time away now comes out negative. It must count as zero, or the plant would gain two hours
  // of growing time.
  clock->SetUtcNow(clock->UtcNow().AddHours(-2));
  engine.ComeToForeground();
  EXPECT_EQ(controller->GetData()->Plants[0]->GrowingData->Time, 38);
  engine.GoToBackground();
  // Two hours back and one forward still leave the clock an hour behind its earlier reading. The
  // plant ripens because its update time followed the clock back, so the hour counts in full
  // against the 38 s left.
  clock->AdvanceSeconds(3600);
  engine.ComeToForeground();
  EXPECT_EQ(BoxAt(0).CurrentState(), Id<Plant::GrowedState>());
  EXPECT_EQ(std::type_index(Saved().Plants[0]->State), Id<Plant::GrowedState>());
}

TEST_F(GardenGrowBuildingTest, ReleaseWritesWhatThePlantsHoldAndStopsThem) {
  StartBought({Config(false, 100), Config(false, 100)});
  Give(seed, 2);
  Stand(BoxAt(0));
  Seconds(0.5);
  Stand(BoxAt(1));
  Seconds(1.2);  // the second plant's tick at 1.5 s waits for the next save
  // The second plant holds 98 here, after 99 on planting and one tick, while the file still has
  // 99.
  const int time = controller->GetData()->Plants[1]->GrowingData->Time;
  ASSERT_EQ(Saved().Plants[1]->GrowingData->Time, time + 1);

  scope->StartRoutine(controller->ReleaseAsync());
  // Checked with no frame in between, so the pending second has to be written in the first step of
  // the release.
  EXPECT_EQ(Saved().Plants[1]->GrowingData->Time, time);
  EXPECT_TRUE(controller->PlantsOfBoxes().empty());
  // Gives up the test's reference and keeps the fixture's destructor from releasing the bed again.
  controller = nullptr;
  Seconds(3);  // no timer of the bed is left running, and nothing reaches the destroyed boxes
  EXPECT_EQ(Saved().Plants[1]->GrowingData->Time, time);
  EXPECT_EQ(engine.FindFirstObjectOfType<GardenGrowBuilding>(), nullptr);
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
