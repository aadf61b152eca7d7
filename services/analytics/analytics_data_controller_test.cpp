#include "services/analytics/analytics_data_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "foundation/save/testing/save_test_fixture.h"
#include "platform/codec/json.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/testing/temp_folder.h"

namespace Kordel::Script::Analytics {
namespace {

using Advertisement::AdsEnum;

class AnalyticsDataTest : public KV::Lumo::SaveSystem::testing::SaveTest {
 protected:
  // A new run: a fresh controller loads what the last one saved.
  std::unique_ptr<AnalyticsDataController> Load() {
    auto controller = std::make_unique<AnalyticsDataController>();
    controller->Load();
    return controller;
  }
  platform::codec::Json Stored() const { return platform::codec::Json::parse(ReadRoot("Analytics"))["data_container"]; }
  float StoredPlayedTime() const { return Stored()["PlayedTime"].get<float>(); }

  platform::ScopedFakeClock clock{platform::DateTime(2024, 5, 1, 20, 0, 0, platform::DateTimeKind::Utc),
                                  platform::TimeSpan(2, 0, 0)};
  platform::LogCapture log{true};
};

TEST_F(AnalyticsDataTest, AFirstRunSavesTheDefaultsAndCountsItsStart) {
  auto data = Load();
  platform::codec::Json stored = Stored();
  std::vector<std::string> keys;
  for (const auto& [key, value] : stored.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"IsFirstLaunch", "IsFirstMap", "IsFirstSpeedUpBooster",
                                            "TotalNumberSessions", "StartGameCount", "SinkInteractionCount", "AdCount",
                                            "AdTypeCount", "AdPlacementCount", "DayInstall", "JoystickDrag",
                                            "JumpClick", "PlayedTime", "NoLoadRemoteConfigCount"}));
  EXPECT_EQ(stored["DayInstall"], "2024-05-01T22:00:00.0000000+02:00");
  EXPECT_TRUE(data->IsFirstLaunch());

  data->TrackStartGame();
  EXPECT_EQ(data->StartGameCount(), 1);
  EXPECT_FALSE(data->IsFirstLaunch());
  EXPECT_FALSE(Stored()["IsFirstLaunch"].get<bool>());
}

// Every counter survives the restart, and a record saved before the ad maps existed reads them
// as empty.
TEST_F(AnalyticsDataTest, CountersSurviveARestart) {
  {
    auto data = Load();
    data->TrackStartGame();
    data->TrackSession();
    data->TrackSession();
    data->TrackSinkInteraction();
    data->TrackJoystickDrag();
    data->SetIsFirstMap(false);
    data->SetIsFirstSpeedUpBooster(false);
    data->SetNoLoadRemoteConfigCount(2);
    data->TrackAd(AdsEnum::Rewarded, "SkipLocation");
  }
  auto data = Load();
  data->TrackStartGame();
  EXPECT_EQ(data->StartGameCount(), 2);
  EXPECT_EQ(data->TotalNumberSession(), 2);
  EXPECT_EQ(data->SinkInteractionCount(), 1);
  EXPECT_TRUE(data->JoystickDrag());
  EXPECT_FALSE(data->JumpClick());
  EXPECT_FALSE(data->IsFirstMap());
  EXPECT_FALSE(data->IsFirstSpeedUpBooster());
  EXPECT_EQ(data->NoLoadRemoteConfigCount(), 2);
  EXPECT_EQ(data->GetCountAdType(AdsEnum::Rewarded), 1);
  EXPECT_EQ(data->GetCountAdPlacement("SkipLocation"), 1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "IsFirstSpeedUpBooster: False"));

  WriteRoot("Analytics", R"({"data_container":{"StartGameCount":5,"AdCount":3}})");
  data = Load();
  EXPECT_EQ(data->StartGameCount(), 5);
  EXPECT_EQ(data->AdCount(), 3);
  EXPECT_TRUE(data->Data.AdTypeCount.empty());
  EXPECT_TRUE(data->Data.AdPlacementCount.empty());
}

// An edited save can put a counter at the largest int: counting on keeps it there.
TEST_F(AnalyticsDataTest, CountersAtTheLargestIntStayThere) {
  WriteRoot("Analytics", R"({"data_container":{"StartGameCount":2147483647,"TotalNumberSessions":2147483647,
    "SinkInteractionCount":2147483647,"AdCount":2147483647,"AdTypeCount":{"1":2147483647},
    "AdPlacementCount":{"CoffeeBreak":2147483647}}})");
  auto data = Load();
  data->TrackStartGame();
  data->TrackSession();
  data->TrackSinkInteraction();
  data->TrackAd(AdsEnum::Interstitial, "CoffeeBreak");
  constexpr int kTop = std::numeric_limits<int>::max();
  EXPECT_EQ(data->StartGameCount(), kTop);
  EXPECT_EQ(data->TotalNumberSession(), kTop);
  EXPECT_EQ(data->SinkInteractionCount(), kTop);
  EXPECT_EQ(data->AdCount(), kTop);
  EXPECT_EQ(data->GetCountAdType(AdsEnum::Interstitial), kTop);
  EXPECT_EQ(data->GetCountAdPlacement("CoffeeBreak"), kTop);
}

TEST_F(AnalyticsDataTest, AdsCountByFormatAndByPlacement) {
  auto data = Load();
  data->TrackAd(AdsEnum::Interstitial, "CoffeeBreak");
  EXPECT_EQ(data->AdCount(), 1);
  data->TrackAd(AdsEnum::Interstitial, "CoffeeBreak");
  EXPECT_EQ(data->AdCount(), 2);
  EXPECT_EQ(data->GetCountAdType(AdsEnum::Interstitial), 2);
  EXPECT_EQ(data->GetCountAdPlacement("CoffeeBreak"), 2);
  EXPECT_EQ(data->GetCountAdType(AdsEnum::Banner), 0);
  // A banner has no placement text: counted under its format only.
  data->TrackAd(AdsEnum::Banner, std::nullopt);
  EXPECT_EQ(data->AdCount(), 3);
  EXPECT_EQ(data->GetCountAdType(AdsEnum::Banner), 1);
  EXPECT_EQ(data->Data.AdPlacementCount.size(), 1u);
  EXPECT_EQ(data->GetCountAdPlacement(std::nullopt), 0);
  EXPECT_EQ(Stored()["AdTypeCount"], platform::codec::Json::parse(R"({"1":2,"3":1})"));
}

// A full disk: the counters go on in memory, the failure is logged once, and the next save that
// gets through writes them all.
TEST_F(AnalyticsDataTest, CountersThatCannotBeSavedStayInMemory) {
  auto data = Load();
  {
    platform::testing::ScopedFileSizeLimit full(0);
    EXPECT_NO_THROW(data->TrackStartGame());
    EXPECT_NO_THROW(data->TrackSession());
  }
  EXPECT_EQ(data->StartGameCount(), 1);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "The analytics counters could not be saved"));
  EXPECT_EQ(Stored()["StartGameCount"], 0);
  data->TrackSession();
  EXPECT_EQ(Stored()["StartGameCount"], 1);
  EXPECT_EQ(Stored()["TotalNumberSessions"], 2);
}

TEST_F(AnalyticsDataTest, DaysSinceInstallAreWholeDaysOfTheLocalClock) {
  auto data = Load();
  clock->AdvanceSeconds(23 * 3600);
  EXPECT_EQ(data->NumberDaysAfterInstall(), 0);
  clock->AdvanceSeconds(2 * 3600);
  EXPECT_EQ(data->NumberDaysAfterInstall(), 1);
}

// Played time runs on game time: held in memory, saved on focus changes, and left alone until the
// run's start has loaded the stored total.
TEST_F(AnalyticsDataTest, PlayedTimeIsSavedOnFocusChangesOnly) {
  platform::Engine engine;
  {
    auto data = Load();
    data->TrackStartGame();
    engine.AdvanceSeconds(10, 0.5);
    data->OnApplicationQuit();
  }
  const float afterFirstRun = StoredPlayedTime();
  EXPECT_NEAR(afterFirstRun, 10, 0.6);

  auto data = Load();
  // Before this run's start, a focus change must not write this run's partial total over it.
  engine.AdvanceSeconds(3, 0.5);
  data->OnApplicationQuit();
  EXPECT_EQ(StoredPlayedTime(), afterFirstRun);

  data->TrackStartGame();
  engine.AdvanceSeconds(5, 0.5);
  data->ApplicationPause(true);  // counts, saves nothing
  EXPECT_EQ(StoredPlayedTime(), afterFirstRun);
  EXPECT_NEAR(data->GetTotalTimeSpent(), afterFirstRun + 5, 0.6);

  // Losing focus, pausing, resuming and regaining focus within one second adds at most it.
  data->OnApplicationQuit();
  const float beforeBlink = StoredPlayedTime();
  data->OnApplicationQuit();
  data->ApplicationPause(true);
  engine.Tick(0.5);
  data->ApplicationPause(false);
  data->OnApplicationQuit();
  EXPECT_GE(StoredPlayedTime(), beforeBlink);
  EXPECT_LE(StoredPlayedTime(), beforeBlink + 1);

  // Game time stands still at time scale 0, and so does the played time.
  platform::Time::SetTimeScale(0);
  engine.AdvanceSeconds(30, 0.5);
  data->OnApplicationQuit();
  platform::Time::SetTimeScale(1);
  EXPECT_LE(StoredPlayedTime(), beforeBlink + 1);
}

}  // namespace
}  // namespace Kordel::Script::Analytics
