/*
 * Tests the garden record from the file up to gameplay: how it is written and read back, what
 * happens when it cannot be read, and how coins and progression change it. GardenDataTest supplies
 * a serializer and helpers that wrap JSON in gzip and Base64; GardenUserTest adds an event bus and
 * a user controller on top. Tests that plant a file do so before Initialize, because that call
 * does the loading. Routines are started by hand and then given frames through
 * engine.AdvanceFrames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/save/testing/save_test_fixture.h"
#include "garden/buildings/garden_buy_seed_building.h"
#include "garden/data/garden_data.h"
#include "garden/data/garden_data_controller.h"
#include "garden/data/garden_data_module.h"
#include "garden/events/garden_events.h"
#include "garden/framework/garden_config.h"
#include "garden/growing/garden_grow_building.h"
#include "garden/growing/garden_plant.h"
#include "garden/progression/garden_progression_controller.h"
#include "garden/quests/garden_quest_building.h"
#include "garden/user/garden_user_controller.h"
#include "platform/codec/base64.h"
#include "platform/codec/gzip.h"
#include "platform/codec/json.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/testing/temp_folder.h"

namespace Torvel::MiniGame::Garden {
namespace {

namespace save = KV::Lumo::SaveSystem;

// The state classes the record names, as the buildings and plants declare them.
using ShopUnlocked = GardenBuySeedBuildingController::UnlockedState;
using BedPurchased = GardenGrowBuildingController::PurchasedState;
using BoardComplete = GardenQuestBuildingController::CompleteState;
using PlantGrowing = GardenPlant::GrowingState;
using PlantGrowed = GardenPlant::GrowedState;

std::shared_ptr<const save::TypedJsonRegistry> TypesWithStates() {
  auto types = MakeGardenRecordTypes();
  return std::make_shared<const save::TypedJsonRegistry>(std::move(types));
}

// One of every record kind, every member set.
GardenData FullRecord() {
  GardenData data;
  data.Coins = 42;
  data.Items = {std::make_shared<GardenItemData>(GardenItemData{"seed-carrot", 3}),
                std::make_shared<GardenItemData>(GardenItemData{"plant-carrot", 1})};
  auto shop = std::make_shared<GardenBuySeedBuildingData>();
  shop->Id = "shop-1";
  shop->State = TypeToken::Of<ShopUnlocked>();
  auto bed = std::make_shared<GardenGrowBuildingData>();
  bed->Id = "bed-1";
  bed->State = TypeToken::Of<BedPurchased>();
  bed->IsPurchased = false;
  auto growing = std::make_shared<GardenPlantData>();
  growing->State = TypeToken::Of<PlantGrowing>();
  growing->GrowingData = GardenPlantData::Growing{95, platform::DateTime(2026, 12, 28, 9, 15, 0, platform::DateTimeKind::Utc)};
  auto grown = std::make_shared<GardenPlantData>();
  grown->State = TypeToken::Of<PlantGrowed>();
  grown->GrowedData = GardenPlantData::Growed{"harvest-gold"};
  // The order matters: the golden file test expects growing data in Plants[0] and grown data in
  // Plants[1].
  bed->Plants = {growing, grown};
  auto board = std::make_shared<GardenQuestBuildingData>();
  board->Id = "board-1";
  board->State = TypeToken::Of<BoardComplete>();
  data.Buildings = {shop, bed, board};
  data.Progression.ProgressIndex = 2;
  auto quest = std::make_shared<GardenQuestData>();
  quest->Id = "quest-7";
  quest->BuildingId = "board-1";
  quest->Time = 12.5f;
  quest->TimeUpdateAt = platform::DateTime(2026, 12, 28, 10, 0, 30, platform::DateTimeKind::Utc);
  quest->CollectedItems = {{"plant-carrot", 1}, {"plant-beet", 0}};
  data.QuestsData.Quests = {quest};
  data.QuestsData.QuestsBuildingsHistory = {{"board-1", {"quest-3", "quest-7"}}};
  return data;
}

// Built from the source directory macro, so the lookup does not depend on the working directory as
// long as that macro holds an absolute path.
std::string GoldenPath() { return std::string(ASCENDO_SOURCE_DIR) + "/garden/data/testdata/garden_record.json"; }

class GardenDataTest : public save::testing::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    serializer = std::make_unique<GardenDataJsonSerializer>(TypesWithStates());
  }
  std::unique_ptr<GardenDataController> MakeController() {
    auto controller = std::make_unique<GardenDataController>();
    // Set by hand in place of the container. This is a bare pointer into the fixture, so the
    // controller must go first; locals of a test and members of a derived fixture are both
    // destroyed before this fixture's members.
    controller->_serializer = serializer.get();
    return controller;
  }
  // The JSON inside the root file: Base64 of gzip.
  std::string StoredJson() { return platform::codec::Gunzip(platform::codec::Base64Decode(ReadRoot("GardenData"))); }
  // The inverse of StoredJson: gzip first, Base64 second. Call it before Initialize, or the
  // controller will not see the text.
  void StoreJson(const std::string& json) {
    WriteRoot("GardenData", platform::codec::Base64Encode(platform::codec::Gzip(json)));
  }

  platform::LogCapture capture{true};
  std::unique_ptr<GardenDataJsonSerializer> serializer;
};

TEST_F(GardenDataTest, TheRecordIsWrittenAsTheGoldenFileAndReadBackByteForByte) {
  const std::string golden = platform::testing::ReadTestFile(GoldenPath());
  {
    // The inner scope destroys this controller before the second one is made, so the second can
    // only get its data from the file.
    auto controller = MakeController();
    // The start count of 5 must not reach the file: FullRecord replaces it with 42 coins before
    // the explicit Save.
    controller->Initialize({.CoinsStartCount = 5});
    controller->Data = FullRecord();
    controller->Save();
    const std::string stored = ReadRoot("GardenData");
    // Base64 has no brace in its alphabet, so finding one would mean that plain JSON had been
    // written.
    EXPECT_EQ(stored.find('{'), std::string::npos) << "the root is Base64 text";
    // 1f 8b are the two bytes that open every gzip stream.
    EXPECT_EQ(platform::codec::Base64Decode(stored).substr(0, 2), "\x1f\x8b") << "of a gzip stream";
    // The golden file is the indented form of the stored text.
    EXPECT_EQ(StoredJson(), platform::codec::DumpCompact(platform::codec::ParseJson(golden)));
    // The golden file therefore has to keep the exact layout of DumpIndented plus one closing
    // newline; an edit by hand that changes only spacing fails here.
    EXPECT_EQ(platform::codec::DumpIndented(platform::codec::ParseJson(StoredJson())) + "\n", golden);
  }
  // The golden file read back writes the same bytes; the records come back as their own kinds.
  StoreJson(golden);
  // The root now holds the indented text, so loading has to cope with whitespace, while the Save
  // at the end must produce the compact form again.
  auto controller = MakeController();
  controller->Initialize({});
  // Stops the test here, as the checks below would otherwise look at a record that did not come
  // from the file. The message is only evaluated on failure, so the optional is not dereferenced
  // while empty.
  ASSERT_FALSE(controller->LoadFailure()) << *controller->LoadFailure();
  const GardenData& data = controller->Data;
  EXPECT_EQ(data.Coins, 42);
  ASSERT_NE(controller->GetBuildingData<GardenGrowBuildingData>("bed-1"), nullptr);
  const auto& bed = *controller->GetBuildingData<GardenGrowBuildingData>("bed-1");
  EXPECT_EQ(bed.State, TypeToken::Of<BedPurchased>());
  // An ASSERT, not an EXPECT, because the lines below index both plants.
  ASSERT_EQ(bed.Plants.size(), 2u);
  EXPECT_EQ(bed.Plants[0]->GrowingData->TimeUpdateAt,
            platform::DateTime(2026, 12, 28, 9, 15, 0, platform::DateTimeKind::Utc));
  EXPECT_EQ(bed.Plants[1]->GrowedData->HarvestedId, "harvest-gold");
  // shop-1 exists, but as a seed shop record. Asking for it as a quest board must give null, not a
  // pointer of the wrong type.
  EXPECT_EQ(controller->GetBuildingData<GardenQuestBuildingData>("shop-1"), nullptr) << "a record of another kind";
  EXPECT_NE(controller->GetBuildingData<GardenBuySeedBuildingData>("shop-1"), nullptr);
  // Saving the loaded record unchanged shows that loading dropped nothing: a member lost on the
  // way in would be missing from this text.
  controller->Save();
  EXPECT_EQ(StoredJson(), platform::codec::DumpCompact(platform::codec::ParseJson(golden)));
}

// The file is the player's to edit: a name outside the garden's types never picks a type.
TEST_F(GardenDataTest, AHostileTypeNameIsRefusedTheFileKeptAsideAndTheGardenLeft) {
  std::string json = platform::testing::ReadTestFile(GoldenPath());
  const std::string from = "Torvel.MiniGame.Garden.GardenQuestBuildingController+Data, Garden";
  // Swaps the type name of the quest board record. Should the golden file no longer contain that
  // name, find returns npos and replace throws std::out_of_range, so the test cannot pass by
  // accident.
  json.replace(json.find(from), from.size(), "System.IO.FileInfo, mscorlib");
  StoreJson(json);

  auto controller = MakeController();
  GardenConfig config;
  config.DataModuleSettings.CoinsStartCount = 7;
  GardenDataModule module(*controller, config);
  std::string error;
  // Awaits the routine and stores the text of its exception, so the test can inspect it. The
  // lambda captures nothing: its parameters are copied into the coroutine frame, whereas captures
  // would stay in the lambda object. The caught string must outlive the run.
  auto run = [](platform::Routine routine, std::string* caught) -> platform::Routine {
    try {
      co_await routine;
    } catch (const std::exception& e) {
      *caught = e.what();
    }
  };
  platform::Engine engine;
  platform::StartRoutine(nullptr, run(module.InitializeAsync(), &error));
  engine.AdvanceFrames(2);

  EXPECT_NE(error.find("The garden record could not be read"), std::string::npos) << error;
  EXPECT_NE(error.find("unknown type name 'System.IO.FileInfo, mscorlib'"), std::string::npos) << error;
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "kept as 'GardenData.corrupt-"));
  // Matched by prefix, because the rest of the kept file's name is not known to the test.
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(SaveFolder()))
    keptAside |= entry.path().filename().string().starts_with("GardenData.corrupt-");
  EXPECT_TRUE(keptAside);
  // Despite the failure the controller holds a new record with the configured 7 coins, and the
  // next line shows that it still accepts changes.
  EXPECT_EQ(controller->GetCoinsCount(), 7);
  EXPECT_NO_THROW(controller->SetCoinsCount(8));
}

TEST_F(GardenDataTest, SavesAfterARootThatCouldNotBeReadAreLoggedNotRaised) {
  // Nothing has been saved yet, so the folder may not exist, and a link cannot be created without
  // its parent.
  std::filesystem::create_directories(SaveFolder());
  // On Linux this path is the process's own memory. A read from its start hits an unmapped address
  // and fails even for root, whom file permissions would not stop.
  std::filesystem::create_symlink("/proc/self/mem", RootFile("GardenData"));  // there, but never readable
  auto controller = MakeController();
  controller->Initialize({.CoinsStartCount = 3});
  ASSERT_TRUE(controller->LoadFailure());
  EXPECT_NO_THROW(controller->SetCoinsCount(4));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "[Garden] The garden record was not saved"));
  // is_symlink looks at the link itself and not its target, so this fails if the root was renamed
  // or replaced by a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(RootFile("GardenData"))) << "left as it was";
}

TEST_F(GardenDataTest, AFirstStartWritesTheNewRecordAndBuildingIdsAreUnique) {
  auto controller = MakeController();
  controller->Initialize({.CoinsStartCount = 25});
  EXPECT_FALSE(controller->LoadFailure());
  // No Save was called: Initialize alone has to write the new record.
  EXPECT_NE(StoredJson().find(R"("Coins":25)"), std::string::npos);
  auto bed = std::make_shared<GardenGrowBuildingData>();
  bed->Id = "bed-1";
  controller->AddBuildingData(bed);
  auto again = std::make_shared<GardenBuySeedBuildingData>();
  // The same id on a different kind of building, since ids must be unique across kinds and not
  // just within one.
  again->Id = "bed-1";
  try {
    controller->AddBuildingData(again);
    // Reached only when the duplicate was accepted; without it a missing exception would go
    // unnoticed until the size check.
    ADD_FAILURE() << "added";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Found existing building data");
  }
  EXPECT_EQ(controller->Data.Buildings.size(), 1u);
}

class GardenUserTest : public GardenDataTest {
 protected:
  void SetUp() override {
    GardenDataTest::SetUp();
    data = MakeController();
    data->Initialize({.CoinsStartCount = 10});
    bus = std::make_unique<GardenEventBus>();
    // Subscribed before the user controller exists, so an event published during its start-up
    // would be recorded too and would break the exact list the test expects.
    bus->Subscribe<GardenCoinsChangedAnalyticsEvent>(
        [this](const GardenCoinsChangedAnalyticsEvent& e) { events.emplace_back(e.Balance, e.Change); });
    user = std::make_unique<GardenUserController>(*data, *bus);
    platform::StartRoutine(nullptr, user->InitializeAsync());
    engine.AdvanceFrames(1);
  }
  platform::Engine engine;
  std::unique_ptr<GardenDataController> data;
  std::unique_ptr<GardenEventBus> bus;
  // Declared after data and bus, which it was built on, so it is destroyed before them.
  std::unique_ptr<GardenUserController> user;
  std::vector<std::pair<int, int>> events;
};

TEST_F(GardenUserTest, CoinsAreSavedOnEveryChangeAndAnOverdraftChangesNothing) {
  // A value no balance here takes. It must become 10 during Subscribe itself, which shows that a
  // new subscriber gets the current balance at once.
  int seen = -1;
  user->Coins().Subscribe([&](int coins) { seen = coins; });
  EXPECT_EQ(seen, 10);
  user->AddCoins(5);
  EXPECT_EQ(seen, 15);
  EXPECT_NE(StoredJson().find(R"("Coins":15)"), std::string::npos);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{15, 5}}));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Info, "15"));
  EXPECT_FALSE(user->IsEnoughCoins(20));
  // 20 is more than the 15 held, so the balance stays and no second event is published.
  user->RemoveCoins(20);
  EXPECT_EQ(seen, 15);
  EXPECT_EQ(events.size(), 1u);
  // Spending exactly the whole balance is allowed: 15 - 15 leaves 0, and the event carries the
  // signed change, -15.
  user->RemoveCoins(15);
  EXPECT_EQ(data->GetCoinsCount(), 0);
  EXPECT_EQ(events.back(), std::make_pair(0, -15));
}

// Buildings by id: locked, unlocked or bought; buying costs nothing here but publishes the event.
class FakeBuildings final : public IGardenBuildingsController {
 public:
  explicit FakeBuildings(GardenEventBus& bus) : _bus(&bus) {}
  bool TryUnlockBuildingById(const std::string& id) override {
    // An id not seen before is inserted by operator[] with the zero value, which is Locked, so
    // buildings need no registration. Locked must stay the first enumerator.
    if (state[id] != Locked) return false;
    state[id] = Unlocked;
    unlocked.push_back(id);
    return true;
  }
  bool TryPurchaseBuildingById(const std::string& id) override {
    if (state[id] != Unlocked) return false;
    state[id] = Bought;
    // The state is set before publishing, so a subscriber that asks IsPurchasedBuildingById from
    // its handler already gets true.
    _bus->Publish(GardenBuildingPurchasedEvent(id));
    return true;
  }
  bool IsPurchasedBuildingById(const std::string& id) const override {
    // Uses find because operator[] would insert and cannot be called on a const map; an unknown id
    // counts as not bought.
    const auto it = state.find(id);
    return it != state.end() && it->second == Bought;
  }
  enum State { Locked, Unlocked, Bought };
  std::map<std::string, State> state;
  std::vector<std::string> unlocked;

 private:
  GardenEventBus* _bus;
};

TEST_F(GardenDataTest, ProgressionMovesOnOnlyOnceTheCurrentStepIsBought) {
  using Steps = std::vector<GardenProgressionStep>;
  const Steps three{{{"a"}}, {{"b", "c"}}, {{"d"}}};
  // One scenario: the index before the start, the buildings the test buys afterwards, then the
  // expected index and the successful unlocks in order.
  struct Case {
    const char* what;
    Steps steps;
    int startIndex;
    std::vector<std::string> buys;  // unlocked first when locked
    int index;
    std::vector<std::string> unlocked;
  };
  // Traced for the third row: the start buys a, moves to 1 and unlocks b and c. Buying b leaves
  // the index at 1, as c is still missing; buying c moves it to 2 and unlocks d.
  const Case cases[] = {
      {"first start buys step 0 and unlocks step 1", three, 0, {}, 1, {"a", "b", "c"}},
      {"half of step 1 bought stays", three, 0, {"b"}, 1, {"a", "b", "c"}},
      {"all of step 1 bought moves on", three, 0, {"b", "c"}, 2, {"a", "b", "c", "d"}},
      {"a building outside the step does not skip it", three, 0, {"d"}, 1, {"a", "b", "c", "d"}},
      {"past the last step nothing moves", three, 3, {"a", "d"}, 3, {"a", "d"}},
      {"a later start buys nothing itself", three, 1, {}, 1, {}},
      {"no steps", {}, 0, {"a"}, 0, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one save folder, so without this a case would load the record left by the
    // one before.
    std::filesystem::remove_all(SaveFolder());
    auto data = MakeController();
    data->Initialize({});
    // Has to precede InitializeAsync, which acts on the stored index: at 0 it buys the first step,
    // at 1 it buys nothing.
    data->SetProgressionIndex(c.startIndex);
    GardenConfig config;
    config.ProgressionModuleSettings.ProgressionSteps = c.steps;
    GardenEventBus bus;
    FakeBuildings buildings(bus);
    GardenProgressionController progression(config, *data, bus, buildings);
    platform::Engine engine;
    platform::StartRoutine(nullptr, progression.InitializeAsync());
    engine.AdvanceFrames(1);
    for (const auto& id : c.buys) {
      // Returns false when progression has already unlocked the building, which is fine: the
      // purchase still works and the id is not listed twice.
      buildings.TryUnlockBuildingById(id);
      buildings.TryPurchaseBuildingById(id);
    }
    EXPECT_EQ(progression.CurrentIndex(), c.index);
    // The stored index must follow the live one, or a restart would resume at another step.
    EXPECT_EQ(data->GetProgressionIndex(), c.index);
    EXPECT_EQ(buildings.unlocked, c.unlocked);
  }
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
