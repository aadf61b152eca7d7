// The shipped lava map as the game plays it: entered by its scene, won on a platform's safe point,
// replayed on the next level through the victory overlay, and lost in the lava.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/common/game_startup.h"
#include "characters/bots/bot_game_member_base.h"
#include "characters/player/player_game_member_base.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/scenes/scene_manager.h"
#include "minigames/lava/lava_game_manager.h"
#include "platform/core/log.h"
#include "platform/di/lifetime_scope.h"
#include "platform/di/scene_scope.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/stored_settings.h"
#include "platform/input/input_system.h"
#include "platform/testing/temp_folder.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/texts.h"

namespace ascendo::app {
namespace {

namespace L = Kordel::Script::Core::MiniGames::Lava;
using Stage = L::LavaGameManager::Stage;
using Kordel::Script::Core::GameMember::BotGameMemberBase;
using Kordel::Script::Core::GameMember::PlayerGameMemberBase;

class LavaLevel : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    platform::Application::SetPersistentDataPath(folder.Path());
    platform::StoredSettings::Reload();
    ApplyLaunchOptions(LaunchOptions{});  // as the front ends do: every layer's types
    session.emplace(engine, LaunchOptions{});
    // The first launch goes into the demo climb, where the starter skin is chosen.
    PlayerGameMemberBase* player = nullptr;
    for (int frame = 0; frame < 1800 && !player; ++frame) {
      engine.Tick(kFrame);
      if (engine.ActiveScene().Name() == "DemoClimb") player = engine.FindFirstObjectOfType<PlayerGameMemberBase>();
    }
    ASSERT_NE(player, nullptr) << "the first launch did not reach the climb";
    engine.AdvanceFrames(60, kFrame);
    auto& device = platform::input::Input::Device();
    device.KeyDown(platform::input::KeyCode::Return);
    engine.Tick(kFrame);
    device.KeyUp(platform::input::KeyCode::Return);
    engine.AdvanceFrames(30, kFrame);
    auto* scenes = engine.FindFirstObjectOfType<KV::SomeProject::Infrastructure::SceneManager::SceneManager>();
    ASSERT_NE(scenes, nullptr);
    scenes->LoadScene("Lava", false);
    ASSERT_TRUE(WaitForSession()) << Logs();
  }
  void TearDown() override {
    if (session) session->Stop();
    platform::StoredSettings::DeleteAll();
  }

  // A lava session has started (a finished one is never in its start stage again).
  bool WaitForSession() {
    for (int frame = 0; frame < 1800; ++frame) {
      engine.Tick(kFrame);
      auto* found = engine.ActiveScene().Name() == "Lava" ? engine.FindFirstObjectOfType<L::LavaGameManager>() : nullptr;
      if (found && found->CurrentStage() == Stage::AwaitStart && found->Player()) {
        manager = found;
        return true;
      }
    }
    return false;
  }
  std::string Logs() const {
    std::string out = "scene " + std::string(const_cast<platform::Engine&>(engine).ActiveScene().Name()) + "\n";
    for (const auto& line : capture.Lines(platform::LogLevel::Error)) out += line + "\n";
    for (const auto& line : capture.Lines(platform::LogLevel::Exception)) out += line + "\n";
    return out;
  }
  double RunWhile(Stage stage, double limit) {
    double ran = 0;
    while (manager->CurrentStage() == stage && ran < limit) {
      engine.Tick(kFrame);
      ran += kFrame;
    }
    return ran;
  }
  std::string LevelText() { return manager->Window()->Panel()._levelText->GetText(); }
  int SavedLevel() { return Account().GetAscendoLocationData("Lava").CurrentAscendoChallengeId; }
  Kordel::Script::Data::AccountDataController& Account() {
    return platform::di::SceneScope(engine.ActiveScene())->Resolve<Kordel::Script::Data::AccountDataController>();
  }

  platform::testing::TempFolder folder;
  platform::LogCapture capture{true};
  platform::Engine engine;
  std::optional<GameSession> session;
  L::LavaGameManager* manager = nullptr;
};

TEST_F(LavaLevel, ASafePlatformWinsAndNextPlaysTheNextLevel) {
  EXPECT_EQ(LevelText(), "Level 1");
  EXPECT_EQ(engine.FindObjectsOfType<BotGameMemberBase>().size(), 4u);
  RunWhile(Stage::AwaitStart, 4);
  ASSERT_EQ(manager->CurrentStage(), Stage::AwaitLava);
  // The bots set off for the platforms.
  std::vector<platform::Vector3> starts;
  for (auto* bot : engine.FindObjectsOfType<BotGameMemberBase>()) starts.push_back(bot->GetTransform().Position());
  engine.AdvanceFrames(5 * 60, kFrame);
  int moved = 0;
  auto bots = engine.FindObjectsOfType<BotGameMemberBase>();
  for (std::size_t i = 0; i < bots.size() && i < starts.size(); ++i)
    moved += (bots[i]->GetTransform().Position() - starts[i]).Magnitude() > 1.0f;
  EXPECT_GT(moved, 0) << "no bot walked";

  // Onto the first platform: its safe point cuts the wait short.
  auto* location = engine.FindFirstObjectOfType<L::LavaLocation>();
  ASSERT_NE(location, nullptr);
  const int coins = Account().Currency();
  manager->Player()->Teleport(location->SaveZones().front()->GetTransform(), false);
  engine.AdvanceFrames(30, kFrame);
  ASSERT_EQ(manager->CurrentStage(), Stage::InterruptedMoveLava);
  RunWhile(Stage::InterruptedMoveLava, 7);
  ASSERT_EQ(manager->CurrentStage(), Stage::Victory);
  EXPECT_EQ(SavedLevel(), 2);
  EXPECT_GE(Account().Currency(), coins + 100);

  auto* victory = engine.FindFirstObjectOfType<L::LavaGameVictoryOverlay>();
  ASSERT_NE(victory, nullptr);
  engine.AdvanceFrames(30, kFrame);
  victory->_nextButton->OnClick.Execute();
  ASSERT_TRUE(WaitForSession()) << "the replay after the interstitial";
  EXPECT_EQ(LevelText(), "Level 2");
  EXPECT_EQ(capture.Count(platform::LogLevel::Exception), 0u);
}

TEST_F(LavaLevel, TheGroundIsLostToTheLavaAndExitLeadsToTheMenu) {
  RunWhile(Stage::AwaitStart, 4);
  RunWhile(Stage::AwaitLava, 11);
  ASSERT_EQ(manager->CurrentStage(), Stage::MoveLava);
  const double ran = RunWhile(Stage::MoveLava, 21);
  ASSERT_EQ(manager->CurrentStage(), Stage::Defeat) << "the player on the ground survived the lava";
  EXPECT_LT(ran, 18);
  EXPECT_EQ(SavedLevel(), 0);
  auto* defeat = engine.FindFirstObjectOfType<L::LavaGameDefeatOverlay>();
  ASSERT_NE(defeat, nullptr);
  engine.AdvanceFrames(30, kFrame);
  defeat->_exitButton->OnClick.Execute();
  bool menu = false;
  for (int frame = 0; frame < 1800 && !menu; ++frame) {
    engine.Tick(kFrame);
    menu = engine.ActiveScene().Name() == "1.MetaScene";
  }
  EXPECT_TRUE(menu);
  EXPECT_EQ(capture.Count(platform::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace ascendo::app
