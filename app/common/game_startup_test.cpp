#include "app/common/game_startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/testing/temp_folder.h"

namespace ascendo::app {
namespace {

std::vector<std::string>* journal = nullptr;

class SignalRecorder : public platform::Behaviour {
 public:
  void OnApplicationPause(bool paused) override { journal->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { journal->push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { journal->push_back("quit"); }
};

// The window reports minimise and focus loss together, and closing may come while minimised:
// the game hears each change once, and always leaves for the background before it quits.
TEST(GameSessionTest, SignalsEachChangeOnceAndLeavesBeforeQuitting) {
  auto dir = std::filesystem::temp_directory_path() / ("game_session_test_" + std::to_string(::getpid()));
  platform::Application::SetPersistentDataPath(dir.string());
  platform::LogCapture capture(/*muteConsole=*/true);
  struct Case {
    const char* what;
    std::vector<bool> changes;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"quit from the foreground", {}, {"blur", "pause", "quit"}},
      {"quit while minimised", {true, true}, {"blur", "pause", "quit"}},
      {"away and back, then quit", {true, false, false}, {"blur", "pause", "resume", "focus", "blur", "pause", "quit"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> seen;
    journal = &seen;
    platform::Engine engine;
    {
      GameSession session(engine, LaunchOptions{});
      // Kept across the game's own scene loads.
      auto& recorder = platform::GameObject::Create("Recorder");
      recorder.AddComponent<SignalRecorder>();
      engine.MakePersistent(recorder);
      engine.Tick(1.0 / 60.0);
      for (bool away : c.changes) session.SetBackground(away);
      session.Stop();
      session.Stop();
    }
    EXPECT_EQ(seen, c.expected) << c.what;
    journal = nullptr;
  }
  std::filesystem::remove_all(dir);
}

// A data folder that takes no byte (a full disk): the game starts all the same, says which save
// root failed and why, and leaves what is on disk as it was.
TEST(GameSessionTest, StartsOnStorageThatCannotBeWritten) {
  platform::testing::TempFolder folder;
  const std::string dir = folder / "data";
  platform::Application::SetPersistentDataPath(dir);
  const std::string account = dir + "/QuickSave/AccountData.json";
  const std::string saved =
      R"({"data_container":{"AccountName":"Player_5","Currency":777,"StarCurrency":3,"Tickets":1,"LeaguePoint":0,)"
      R"("TimeWhenTicketsShouldBeAdded":"2026-01-02T13:10:00.0000000+03:00",)"
      R"("CurrentEmotion":"ab81136d-a3ad-424d-8c2f-ca0c844777d7","IsSoundOn":true,"CurrentCharacterSkinId":null,)"
      R"("OpenedCharacterSkins":[],"LeagueRewardsForPointCollected":[],)"
      R"("OpenedEmotion":["ab81136d-a3ad-424d-8c2f-ca0c844777d7"],"AscendoMapsData":null,"ShowRateUsPopup":true,)"
      R"("RateUsCanceled":false,"AdsStatus":0,"Quests":null,"QuestSteps":[],"PersistentTimers":[]}})";
  for (bool firstStart : {true, false}) {
    SCOPED_TRACE(firstStart ? "first start" : "saved account");
    std::filesystem::remove_all(dir);
    if (!firstStart) platform::testing::WriteTestFile(account, saved);
    platform::LogCapture capture(/*muteConsole=*/true);
    {
      platform::Engine engine;
      platform::testing::ScopedFileSizeLimit full(0);
      GameSession session(engine, LaunchOptions{});
      engine.AdvanceFrames(900, 1.0 / 60.0);
      // No launch was ever counted, so each is a first launch: into the start map.
      EXPECT_EQ(engine.ActiveScene().Name(), "DemoClimb");
      session.Stop();
    }
    if (firstStart) {
      EXPECT_FALSE(std::filesystem::exists(account));
      EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Save root 'AccountData' could not be written: "));
    } else {
      EXPECT_EQ(platform::testing::ReadTestFile(account), saved);
      EXPECT_FALSE(capture.Contains("corrupt"));
      EXPECT_TRUE(capture.Contains("Failed to write to file"));
    }
  }
}

}  // namespace
}  // namespace ascendo::app
