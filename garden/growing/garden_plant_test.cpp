/*
 * Checks the plant's offline arithmetic, loading, planting, countdown and background credit, and
 * the save batcher's timing, against a fake UTC clock. The offline tests call the static
 * ApplyOfflineTime directly; the others use a fixture whose helpers build records, item stacks and
 * plants. Seconds moves the clock and the engine together, while setting the clock alone plays
 * time in which no frame ran, and that difference separates the countdown from the offline and
 * background paths. Tests change config before calling Make, since the plant copies it in
 * Initialize.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "garden/growing/garden_grow_save_batcher.h"
#include "garden/growing/garden_plant.h"
#include "garden/runtime/testing/test_garden_host.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace Torvel::MiniGame::Garden {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using Plant = GardenPlant;

DateTime At(int hour, int minute, int second, int millisecond = 0) {
  return DateTime(2026, 12, 28, hour, minute, second, millisecond, DateTimeKind::Utc);
}

std::shared_ptr<GardenItemInfo> Item(const std::string& id, GardenItemType type) {
  auto info = std::make_shared<GardenItemInfo>();
  info->SetIdentity(id, "Configs/Items/" + id, id);
  info->Type = type;
  return info;
}

// The id becomes the GUID that DrawHarvested stores in the record, so tests can compare
// HarvestedId with the plain name.
std::shared_ptr<GardenHarvestedPlantInfo> Outcome(const std::string& id, float chance, int count = 1) {
  auto info = std::make_shared<GardenHarvestedPlantInfo>();
  info->SetIdentity(id, "Configs/Harvest/" + id, id);
  info->Item = Item("plant-" + id, GardenItemType::Plant);
  info->Count = count;
  info->_chance = chance;
  return info;
}

std::shared_ptr<Plant::Data> Record(std::type_index state) {
  auto data = std::make_shared<Plant::Data>();
  data->State = state;
  return data;
}

// The time is what was left at updatedAt, not the full growing time; the offline code counts from
// that stamp.
std::shared_ptr<Plant::Data> GrowingRecord(int time, DateTime updatedAt) {
  auto data = Record(typeid(Plant::GrowingState));
  data->GrowingData = Plant::Data::Growing{time, updatedAt};
  return data;
}

class GardenPlantTest : public ::testing::Test {
 protected:
  GardenPlantTest() : host(platform::GameObject::Create("Host").AddComponent<Testing::TestGardenHost>()) {
    platform::Random::InitState(7);
    config.Seed = seed;
    config.GrowingTime = 10;
    // Silver is never drawn: a plant that comes back gold was not drawn again.
    config._harvestedPlantsInfo = {gold, silver};
  }

  // Frames of 0.1 s, the fake clock moving with them.
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame where a plain cast would cut off: 1.05 s gives 10.5 +
    // 0.5 = 11 frames.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      // The clock moves before the tick, so a record written during a frame carries that frame's
      // time.
      clock->AdvanceSeconds(0.1);
      engine.Tick(0.1f);
    }
  }

  std::unique_ptr<Plant> Make(std::shared_ptr<Plant::Data> data) {
    auto plant = std::make_unique<Plant>(std::make_unique<GardenTimer>(host));
    // Initialize already runs here, so ticks and state changes made while loading come before a
    // test can subscribe.
    plant->Initialize(config, std::move(data));
    return plant;
  }

  std::shared_ptr<GardenItemModel> Stack(const std::shared_ptr<GardenItemInfo>& info, int count) {
    return std::make_shared<GardenItemModel>(info, std::make_shared<GardenItemData>(GardenItemData{info->Guid(), count}));
  }

  // Members are built in the order declared, so the log capture, the fake clock and the engine
  // exist before the constructor creates the host object.
  platform::LogCapture capture{true};
  platform::ScopedFakeClock clock{At(12, 0, 0)};
  platform::Engine engine;
  Testing::TestGardenHost& host;
  std::shared_ptr<GardenItemInfo> seed = Item("seed-carrot", GardenItemType::Seed);
  std::shared_ptr<GardenItemInfo> water = Item("water", GardenItemType::BucketOfWater);
  std::shared_ptr<GardenHarvestedPlantInfo> gold = Outcome("gold", 1, 3);
  std::shared_ptr<GardenHarvestedPlantInfo> silver = Outcome("silver", 0);
  GardenPlantConfig config;
};

// Each case starts from the same record, so the expected time is 6 minus the whole seconds past
// 12:00:04. At 12:00:07.500, 3.5 s have passed, 3 come off and 3 stay. At 12:00:09.999 one second
// is left, and at 12:00:10 the plant is ripe because the time elapsed equals the time left.
TEST(GardenPlantOfflineTest, TimeAwayShortensOrRipensAGrowingRecord) {
  struct Case {
    const char* name;
    DateTime now;
    bool ripe;
    int time;
  };
  // Saved with 6 s left at 12:00:04.
  const Case cases[] = {
      {"the fraction is dropped", At(12, 0, 7, 500), false, 3},
      {"no time", At(12, 0, 4), false, 6},
      {"just under", At(12, 0, 9, 999), false, 1},
      {"exactly the time left", At(12, 0, 10), true, 0},
      {"a day later", At(12, 0, 4).AddDays(1), true, 0},
      {"the clock set back never lengthens growth", At(11, 0, 0), false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = GrowingRecord(6, At(12, 0, 4));
    data->GrowedData = Plant::Data::Growed{"last"};
    EXPECT_EQ(Plant::ApplyOfflineTime(*data, c.now), c.ripe);
    if (c.ripe) {
      EXPECT_EQ(std::type_index(data->State), std::type_index(typeid(Plant::GrowedState)));
      EXPECT_FALSE(data->GrowingData);
    } else {
      EXPECT_EQ(std::type_index(data->State), std::type_index(typeid(Plant::GrowingState)));
      ASSERT_TRUE(data->GrowingData);
      EXPECT_EQ(data->GrowingData->Time, c.time);
      // Left for the countdown's first tick to rewrite.
      EXPECT_EQ(data->GrowingData->TimeUpdateAt, At(12, 0, 4));
    }
  }
}

// Two hours have passed since the stamp, yet state and outcome must stay: time away counts for the
// growing state alone.
TEST(GardenPlantOfflineTest, ARecordNotGrowingLosesOnlyItsGrowingData) {
  for (std::type_index state : {std::type_index(typeid(Plant::NoneState)), std::type_index(typeid(Plant::WaitWaterState)),
                                std::type_index(typeid(Plant::GrowedState))}) {
    auto data = Record(state);
    data->GrowingData = Plant::Data::Growing{6, At(10, 0, 0)};
    data->GrowedData = Plant::Data::Growed{"gold"};
    EXPECT_FALSE(Plant::ApplyOfflineTime(*data, At(12, 0, 0)));
    EXPECT_EQ(std::type_index(data->State), state);
    EXPECT_FALSE(data->GrowingData);
    ASSERT_TRUE(data->GrowedData);
    EXPECT_EQ(data->GrowedData->HarvestedId, "gold");
  }
}

TEST_F(GardenPlantTest, ALoadedPlantGoesOnFromItsSavedTimeOrStartsRipe) {
  clock->SetUtcNow(At(12, 0, 7, 500));
  auto data = GrowingRecord(6, At(12, 0, 4));
  auto plant = Make(data);
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::GrowingState)));
  // 3 left; the countdown's first step is taken as it starts.
  EXPECT_EQ(data->GrowingData->Time, 2);
  // The tick stamps the record with the present clock, so loading it again at this moment would
  // take nothing more off.
  EXPECT_EQ(data->GrowingData->TimeUpdateAt, At(12, 0, 7, 500));

  clock->SetUtcNow(At(12, 0, 10));
  auto ripe = GrowingRecord(6, At(12, 0, 4));
  plant = Make(ripe);
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::GrowedState)));
  EXPECT_EQ(plant->HarvestedInfo(), gold.get());
  ASSERT_TRUE(ripe->GrowedData);
  EXPECT_EQ(ripe->GrowedData->HarvestedId, "gold");
  EXPECT_FALSE(ripe->GrowingData);
}

TEST_F(GardenPlantTest, ARipePlantKeepsItsOutcomeAndAnUnknownOneIsDrawnAgain) {
  // The weights are swapped so that a fresh draw can only give silver; gold coming back proves the
  // saved outcome was looked up.
  config._harvestedPlantsInfo = {silver, gold};
  gold->_chance = 0;
  silver->_chance = 1;
  auto kept = Record(typeid(Plant::GrowedState));
  kept->GrowedData = Plant::Data::Growed{"gold"};
  auto plant = Make(kept);
  EXPECT_EQ(plant->HarvestedInfo(), gold.get());
  EXPECT_EQ(kept->GrowedData->HarvestedId, "gold");
  EXPECT_FALSE(capture.Contains(platform::LogLevel::Warning, "Unknown harvested"));

  for (const char* id : {"removed-outcome", ""}) {
    auto unknown = Record(typeid(Plant::GrowedState));
    // Without an id the record gets no GrowedData, and the plant must draw an outcome just the
    // same.
    if (*id) unknown->GrowedData = Plant::Data::Growed{id};
    plant = Make(unknown);
    EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::GrowedState)));
    EXPECT_EQ(plant->HarvestedInfo(), silver.get());
    EXPECT_EQ(unknown->GrowedData->HarvestedId, "silver");
  }
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Unknown harvested plant id: removed-outcome"));
}

TEST_F(GardenPlantTest, BrokenRecordsAreRepaired) {
  struct Other {};
  // Other is no plant state, so repair empties the plant and drops its growing data with it,
  // rather than go on with 5 s left.
  auto foreign = Record(typeid(Other));
  foreign->GrowingData = Plant::Data::Growing{5, At(11, 0, 0)};
  auto plant = Make(foreign);
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::NoneState)));
  EXPECT_EQ(std::type_index(foreign->State), std::type_index(typeid(Plant::NoneState)));
  EXPECT_FALSE(foreign->GrowingData);

  auto timeless = Record(typeid(Plant::GrowingState));
  plant = Make(timeless);
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::GrowingState)));
  // Repair fills in the full 10 s, and the first tick, taken on entering, leaves 9.
  EXPECT_EQ(timeless->GrowingData->Time, config.GrowingTime - 1);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "names no plant state"));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "without its time"));
}

TEST_F(GardenPlantTest, PlantingWateringAndHarvestingAcceptOnlyTheirItemInTheirState) {
  config.NeedsWater = true;
  auto data = Record(typeid(Plant::NoneState));
  auto plant = Make(data);
  auto seeds = Stack(seed, 2);
  auto buckets = Stack(water, 1);
  auto otherSeeds = Stack(Item("seed-beet", GardenItemType::Seed), 5);
  auto noSeeds = Stack(seed, 0);
  // Starts non-null, so the null after a refused harvest shows that TryHarvest cleared it.
  const GardenHarvestedPlantInfo* info = gold.get();

  EXPECT_FALSE(plant->TryWater(*buckets));  // nothing planted
  EXPECT_FALSE(plant->TryGrow(*otherSeeds));
  EXPECT_FALSE(plant->TryGrow(*noSeeds));
  EXPECT_FALSE(plant->TryGrow(*buckets));
  EXPECT_FALSE(plant->TryHarvest(info));
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(otherSeeds->CountValue(), 5);

  ASSERT_TRUE(plant->TryGrow(*seeds));
  EXPECT_EQ(seeds->CountValue(), 1);
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::WaitWaterState)));
  EXPECT_FALSE(data->GrowingData);  // the time starts with the water
  EXPECT_FALSE(plant->TryGrow(*seeds));
  EXPECT_FALSE(plant->TryWater(*seeds));

  // Half an hour passes while the plant waits for water; the new stamp shows that none of it
  // counts toward growth.
  clock->SetUtcNow(At(12, 30, 0));
  ASSERT_TRUE(plant->TryWater(*buckets));
  EXPECT_EQ(buckets->CountValue(), 0);
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::GrowingState)));
  EXPECT_EQ(data->GrowingData->TimeUpdateAt, At(12, 30, 0));
  EXPECT_FALSE(plant->TryHarvest(info));

  // A box without water goes straight to growing.
  config.NeedsWater = false;
  auto dry = Record(typeid(Plant::NoneState));
  plant = Make(dry);
  ASSERT_TRUE(plant->TryGrow(*seeds));
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::GrowingState)));
  EXPECT_FALSE(plant->TryWater(*Stack(water, 3)));
}

TEST_F(GardenPlantTest, TheCountdownRewritesTheRecordEachSecondThenRipensOnce) {
  config.GrowingTime = 4;
  auto data = Record(typeid(Plant::NoneState));
  auto plant = Make(data);
  std::vector<int> ticks;
  std::vector<std::type_index> states;
  int growed = 0;
  // Subscribed before planting, because the first two values, 4 and 3, are published inside
  // TryGrow.
  plant->OnGrowing().Subscribe([&](int t) { ticks.push_back(t); });
  plant->OnGrowed().Subscribe([&](platform::reactive::Unit) { ++growed; });
  plant->StateObservable().OnStateChanged().Subscribe([&](std::type_index s) { states.push_back(s); });

  ASSERT_TRUE(plant->TryGrow(*Stack(seed, 1)));
  EXPECT_EQ(ticks, (std::vector<int>{4, 3}));
  // 11 frames put the clock at 1.1 s: one more step, from 3 to 2, at about 1 s. The stamp is
  // checked as a range, since float rounding of the 0.1 s frames decides which frame crosses the
  // second.
  Seconds(1.05);
  EXPECT_EQ(data->GrowingData->Time, 2);
  EXPECT_GT(data->GrowingData->TimeUpdateAt, At(12, 0, 0, 900));
  EXPECT_LE(data->GrowingData->TimeUpdateAt, At(12, 0, 1, 100));
  // Another 2 s take the last two steps. A 4 s plant is ripe about 3 s after planting, because its
  // first step was taken at the start.
  Seconds(2);
  EXPECT_EQ(ticks, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(growed, 1);
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::GrowedState)));
  EXPECT_EQ(data->GrowedData->HarvestedId, "gold");
  EXPECT_FALSE(plant->Timer().IsTicking());

  const GardenHarvestedPlantInfo* info = nullptr;
  ASSERT_TRUE(plant->TryHarvest(info));
  EXPECT_EQ(info, gold.get());
  EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::NoneState)));
  EXPECT_EQ(data->GrowedData->HarvestedId, "gold");  // the last outcome stays
  EXPECT_EQ(states, (std::vector<std::type_index>{typeid(Plant::GrowingState), typeid(Plant::GrowedState),
                                                 typeid(Plant::NoneState)}));
}

// The timer ends during Start, so Ripen sets the ripe state while the machine is still entering
// the growing one. The nested change must win, and the last state that listeners hear must be
// ripe, or the record would keep saying growing.
TEST_F(GardenPlantTest, AGrowingTimeOfOneSecondOrLessRipensWhileGrowingIsEntered) {
  for (int growingTime : {1, 0, -3}) {
    SCOPED_TRACE(growingTime);
    config.GrowingTime = growingTime;
    auto data = Record(typeid(Plant::NoneState));
    auto plant = Make(data);
    // As the bed keeps the record's state.
    plant->StateObservable().OnStateChanged().Subscribe([&](std::type_index s) { data->State = s; });
    int growed = 0;
    plant->OnGrowed().Subscribe([&](platform::reactive::Unit) { ++growed; });
    ASSERT_TRUE(plant->TryGrow(*Stack(seed, 1)));
    EXPECT_EQ(plant->CurrentState(), std::type_index(typeid(Plant::GrowedState)));
    EXPECT_EQ(std::type_index(data->State), std::type_index(typeid(Plant::GrowedState)));
    EXPECT_EQ(growed, 1);
    EXPECT_EQ(plant->HarvestedInfo(), gold.get());
    Seconds(2);
    EXPECT_EQ(growed, 1);
  }
}

TEST_F(GardenPlantTest, TimeInTheBackgroundIsCreditedOnReturn) {
  struct Case {
    const char* name;
    double away;
    std::type_index state;
    int time;
  };
  // 30 s planted, one interval taken at the start: 29 left when the application goes away.
  const Case cases[] = {
      {"whole seconds", 10.6, typeid(Plant::GrowingState), 19},
      {"under a second", 0.5, typeid(Plant::GrowingState), 29},
      {"longer than the growth", 120, typeid(Plant::GrowedState), 0},
      {"the clock set back", -3600, typeid(Plant::GrowingState), 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock->SetUtcNow(At(12, 0, 0));
    config.GrowingTime = 30;
    auto data = Record(typeid(Plant::NoneState));
    auto plant = Make(data);
    std::vector<int> ticks;
    plant->OnGrowing().Subscribe([&](int t) { ticks.push_back(t); });
    ASSERT_TRUE(plant->TryGrow(*Stack(seed, 1)));
    // Drops the ticks from planting, so only the one from the return is compared.
    ticks.clear();

    plant->ApplicationPause(true);
    clock->SetUtcNow(clock->UtcNow().AddSeconds(c.away));  // no frames run meanwhile
    plant->ApplicationPause(false);
    EXPECT_EQ(plant->CurrentState(), c.state);
    if (c.state == std::type_index(typeid(Plant::GrowingState))) {
      EXPECT_EQ(data->GrowingData->Time, c.time);
      // At 29 nothing was credited, so the tick and stamp checks apply to the credited case alone:
      // 10.6 s away gives 29 - 10 = 19 in a single tick.
      if (c.time != 29) {
        EXPECT_EQ(ticks, (std::vector<int>{c.time}));
        EXPECT_EQ(data->GrowingData->TimeUpdateAt, clock->UtcNow());
      }
    } else {
      EXPECT_EQ(data->GrowedData->HarvestedId, "gold");
    }
  }
}

TEST_F(GardenPlantTest, SavesAreGatheredToOneASecondAndFlushedOnDemand) {
  int saves = 0;
  GardenGrowSaveBatcher batcher(host, [&] { ++saves; });
  batcher.RequestSave();  // the first at once
  EXPECT_EQ(saves, 1);
  for (int i = 0; i < 5; ++i) batcher.RequestSave();  // five plants in the same frame
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(batcher.IsPending());
  Seconds(0.5);
  EXPECT_EQ(saves, 1);
  // The interval runs from the first save: nothing is written after 0.5 s, and after 1.1 s in all
  // the five requests have become one save.
  Seconds(0.6);
  EXPECT_EQ(saves, 2);
  EXPECT_FALSE(batcher.IsPending());
  // The window that saved goes on for another interval and closes when it finds nothing waiting.
  Seconds(1.1);  // nothing asked: nothing written
  EXPECT_EQ(saves, 2);

  batcher.RequestSave();  // the window closed: at once again
  EXPECT_EQ(saves, 3);
  batcher.RequestSave();
  batcher.Flush();  // the application pausing
  EXPECT_EQ(saves, 4);
  // The flag is already clear, so this second flush writes nothing, and neither does the window
  // when its interval ends.
  batcher.Flush();
  Seconds(1.1);
  EXPECT_EQ(saves, 4);

  // A pause at time scale 0 does not hold a waiting save.
  batcher.RequestSave();
  // The request before this one saved at once and made 5; this one waits, and the sixth save comes
  // at time scale 0 because the window waits in real time.
  batcher.RequestSave();
  platform::Time::SetTimeScale(0);
  Seconds(1.1);
  platform::Time::SetTimeScale(1);
  EXPECT_EQ(saves, 6);
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
