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

}  // namespace
}  // namespace ascendo::app
