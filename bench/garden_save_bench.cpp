// Saving the garden record the way every garden change does: the type-named JSON of a grown
// garden (10 beds of 5 plants, 20 running quests, shops, boards and item stacks), gzip, Base64 and
// the file written through DataController. Aim: under 5 ms a save. Loading is measured beside it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "garden/data/garden_data.h"
#include "foundation/save/local_storage.h"
#include "garden/data/garden_data_controller.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/testing/temp_folder.h"

namespace {

using namespace Torvel::MiniGame::Garden;
namespace save = KV::Lumo::SaveSystem;

// These empty structs serve only as keys: TypeToken::Of tells them apart, and Types() ties each
// one to the name it has in the JSON.
struct Locked {};
struct Growing {};
struct Growed {};

// Builds the registry the serializer is given. It starts from the garden's own record types and
// adds the three state tokens that GrownGarden stores, so a new state used there needs its token
// here as well.
std::shared_ptr<const save::TypedJsonRegistry> Types() {
  auto types = MakeGardenRecordTypes();
  types.Token<Locked>("Torvel.MiniGame.Garden.GardenGrowBuildingController+LockedState")
      .Token<Growing>("Torvel.MiniGame.Garden.GardenPlant+GrowingState")
      .Token<Growed>("Torvel.MiniGame.Garden.GardenPlant+GrowedState");
  return std::make_shared<const save::TypedJsonRegistry>(std::move(types));
}

// Fills a garden by fixed formulas with a fixed time, so each run saves the same content.
GardenData GrownGarden() {
  GardenData data;
  data.Coins = 12345;
  const platform::DateTime at(2026, 12, 28, 12, 0, 0, platform::DateTimeKind::Utc);
  for (int i = 0; i < 12; ++i)
    data.Items.push_back(std::make_shared<GardenItemData>(GardenItemData{"item-0000-" + std::to_string(i), 3 + i}));
  for (int bed = 0; bed < 10; ++bed) {
    auto record = std::make_shared<GardenGrowBuildingData>();
    record->Id = "grow-bed-" + std::to_string(bed);
    record->State = TypeToken::Of<Locked>();
    for (int box = 0; box < 5; ++box) {
      auto plant = std::make_shared<GardenPlantData>();
      // Boxes 0, 2 and 4 are growing while 1 and 3 are grown, so ten beds hold 30 growing and 20
      // grown plants, and both optional parts of the plant record are written.
      if (box % 2 == 0) {
        plant->State = TypeToken::Of<Growing>();
        plant->GrowingData = GardenPlantData::Growing{300 + box, at};
      } else {
        plant->State = TypeToken::Of<Growed>();
        plant->GrowedData = GardenPlantData::Growed{"harvest-" + std::to_string(box)};
      }
      record->Plants.push_back(std::move(plant));
    }
    data.Buildings.push_back(std::move(record));
  }
  for (int i = 0; i < 10; ++i) {
    auto shop = std::make_shared<GardenBuySeedBuildingData>();
    shop->Id = "shop-" + std::to_string(i);
    shop->State = TypeToken::Of<Locked>();
    data.Buildings.push_back(std::move(shop));
  }
  for (int i = 0; i < 20; ++i) {
    auto quest = std::make_shared<GardenQuestData>();
    quest->Id = "quest-guid-" + std::to_string(i);
    // Four quests share each of the five boards: quests 0, 5, 10 and 15 all go to board-0, whose
    // history then lists four ids.
    quest->BuildingId = "board-" + std::to_string(i % 5);
    quest->Time = 600.5f - static_cast<float>(i);
    quest->TimeUpdateAt = at;
    for (int goal = 0; goal < 3; ++goal) quest->CollectedItems["plant-guid-" + std::to_string(goal)] = goal;
    // The history entry must come before the move on the next line, which leaves quest null.
    data.QuestsData.QuestsBuildingsHistory[quest->BuildingId].push_back(quest->Id);
    data.QuestsData.Quests.push_back(std::move(quest));
  }
  data.Progression.ProgressIndex = 4;
  return data;
}

// The serializer is declared before the controller, which holds a plain pointer to it, so it is
// destroyed after the controller. The folder comes first and so goes last.
struct BenchGarden {
  platform::testing::TempFolder folder;
  platform::LogCapture quiet{true};
  GardenDataJsonSerializer serializer{Types()};
  GardenDataController controller;
  BenchGarden() {
    // The path is set before the storage location is reset and before the controller starts, so
    // that the record lands in the temporary folder.
    platform::Application::SetPersistentDataPath(folder.Path());
    save::SaveGlobalSettings::ResetStorageLocation();
    controller._serializer = &serializer;
    controller.Initialize({});
    // The grown garden is put in after Initialize and saved at once, so the file exists before a
    // benchmark loop starts.
    controller.Data = GrownGarden();
    controller.Save();
  }
};

void BM_GardenSave(benchmark::State& state) {
  BenchGarden garden;
  int coins = 0;
  // The count starts at 1 while the garden holds 12345, and then grows by one, so each call brings
  // a value that differs from the stored one.
  for (auto _ : state) garden.controller.SetCoinsCount(++coins);
  // Measured on the file left by the last save, so it is the size after compression and Base64.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(
      save::LocalStorage::FilePath(GardenDataController::Root, false)));
}
BENCHMARK(BM_GardenSave)->Unit(benchmark::kMillisecond);

void BM_GardenLoad(benchmark::State& state) {
  BenchGarden garden;
  for (auto _ : state) {
    garden.controller.Load();
    benchmark::DoNotOptimize(garden.controller.Data.Buildings.size());
  }
}
BENCHMARK(BM_GardenLoad)->Unit(benchmark::kMillisecond);

}  // namespace
