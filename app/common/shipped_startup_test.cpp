#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/common/game_startup.h"
#include "platform/codec/json.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/stored_settings.h"
#include "platform/testing/temp_folder.h"

namespace ascendo::app {
namespace {

// The shipped game from its bootstrap scene, in a scratch data folder.
class ShippedStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::SetPersistentDataPath(folder.Path());
    platform::StoredSettings::Reload();
  }
  void TearDown() override { platform::StoredSettings::DeleteAll(); }

  // Runs one launch until the menu is up and a little longer; whether the loading screen showed.
  bool Launch() {
    platform::Engine engine;
    GameSession session(engine, LaunchOptions{});
    bool sawLoadingScreen = false;
    for (int frame = 0; frame < 1200 && engine.ActiveScene().Name() != "1.MetaScene"; ++frame) {
      engine.Tick(1.0 / 60.0);
      sawLoadingScreen |= engine.Find("LoadingOverlay") != nullptr || engine.Find("LoadingOverlay(Clone)") != nullptr;
    }
    engine.AdvanceFrames(120);
    scene = engine.ActiveScene().Name();
    session.Stop();
    return sawLoadingScreen;
  }

  std::vector<platform::codec::Json> Events(const std::string& name) const {
    std::vector<platform::codec::Json> out;
    std::ifstream in(std::filesystem::path(folder.Path()) / "analytics" / "events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      auto json = platform::codec::Json::parse(line);
      if (json["event"] == name) out.push_back(json);
    }
    return out;
  }

  platform::testing::TempFolder folder;
  platform::LogCapture capture{true};
  std::string scene;
};

TEST_F(ShippedStartUp, ReachesTheMenuBehindTheLoadingScreen) {
  EXPECT_TRUE(Launch());
  EXPECT_EQ(scene, "1.MetaScene");
  EXPECT_EQ(capture.Count(platform::LogLevel::Exception), 0u) << capture.Lines(platform::LogLevel::Exception)[0];
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 0u) << capture.Lines(platform::LogLevel::Error)[0];
}

// The hub writes one line per start-up step, with the step's end text, its time and the running
// total as two-decimal texts, after the common keys; the remote configuration's variant is known
// from its own step on.
TEST_F(ShippedStartUp, WritesTheEightLoadingStepsAndTheFirstLaunchReport) {
  Launch();
  const auto steps = Events("game_loading");
  const std::vector<std::string> names = {"End init AnalyticsManager",
                                          "End init GameEventsAnalytics",
                                          "End init Remote Config default",
                                          "End init AdvertisementManager",
                                          "End init configs",
                                          "End init MemoryManager",
                                          "End init vibration",
                                          "End load first scene"};
  ASSERT_EQ(steps.size(), names.size());
  double previousTotal = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const auto& params = steps[i]["params"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : params.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"days_since_reg", "a_b_test_variant", "step_name", "step_time",
                                              "loading_time"}));
    EXPECT_EQ(params["days_since_reg"], 0);
    EXPECT_EQ(params["a_b_test_variant"], i < 2 ? "not_loaded" : "default");
    EXPECT_EQ(params["step_name"], names[i]);
    for (const char* time : {"step_time", "loading_time"}) {
      ASSERT_TRUE(params[time].is_string());
      const std::string text = params[time];
      ASSERT_GE(text.size(), 4u);
      EXPECT_EQ(text[text.size() - 3], '.') << text;
    }
    const double total = std::stod(params["loading_time"].get<std::string>());
    EXPECT_GE(total, previousTotal);
    previousTotal = total;
    EXPECT_TRUE(steps[i]["time"].is_number_float());
  }

  // The first launch reports its first-time step once; the next launch does not.
  auto ftue = Events("FTUE");
  ASSERT_EQ(ftue.size(), 1u);
  EXPECT_EQ(ftue[0]["params"]["status"], "await_game_start");
  Launch();
  EXPECT_EQ(Events("FTUE").size(), 1u);
  EXPECT_EQ(Events("game_loading").size(), 16u);
}

}  // namespace
}  // namespace ascendo::app
