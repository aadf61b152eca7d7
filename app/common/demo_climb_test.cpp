// The shipped demo climb as a first launch plays it: its baked navmesh and the bots on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/common/game_startup.h"
#include "characters/bots/bot_game_member_base.h"
#include "characters/player/player_game_member_base.h"
#include "climb/bots/ascendo_bots_manager.h"
#include "climb/course/ascendo_challenge.h"
#include "climb/course/ascendo_location.h"
#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/stored_settings.h"
#include "platform/input/input_system.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/testing/temp_folder.h"
#include "ui/results/stage_and_quest_overlays.h"
#include "ui/widgets/texts.h"

namespace ascendo::app {
namespace {

namespace A = Kordel::Script::Core::Ascendo;
namespace nav = platform::navigation;
constexpr const char* kNavMeshAsset = "Maps/DemoClimb/NavMesh";

// A fresh account's first launch, which goes straight into the demo climb.
class DemoClimb : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::SetPersistentDataPath(folder.Path());
    platform::StoredSettings::Reload();
    for (int frame = 0; frame < 1200 && !Location(); ++frame) engine.Tick(1.0 / 60.0);
    ASSERT_NE(Location(), nullptr) << "the first launch did not reach the climb";
  }
  void TearDown() override {
    session.Stop();
    platform::StoredSettings::DeleteAll();
  }
  A::AscendoLocation* Location() {
    return engine.ActiveScene().Name() == "DemoClimb" ? engine.FindFirstObjectOfType<A::AscendoLocation>() : nullptr;
  }
  platform::Vector3 StartPoint(int challenge) { return Location()->GetChallengeSavePoint(challenge)->Position(); }

  platform::testing::TempFolder folder;
  platform::LogCapture capture{true};
  platform::Engine engine;
  GameSession session{engine, LaunchOptions{}};
};

// The course's navmesh is baked from its own static geometry, and a bot reaches each challenge's
// start from the one before; only jump links cross the gaps and the spinning bar's hub. Run
// with ASCENDO_BAKE_NAVMESH=1 to write the bake again after the course changed.
TEST_F(DemoClimb, TheBakedNavMeshIsTheCoursesOwnAndLinksItsGaps) {
  auto* surface = engine.FindFirstObjectOfType<nav::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  const std::string baked = surface->Data().Serialize();
  surface->BuildNavMesh();
  const std::string built = surface->Data().Serialize();
  if (std::getenv("ASCENDO_BAKE_NAVMESH")) {
    std::ofstream(platform::Content::Root() / (std::string(kNavMeshAsset) + ".json"))
        << nav::NavMeshDataAsset::ToJson(surface->Data(), "b6f1f0c4-3d0e-5f55-9d35-0a6c4d1e7a21").dump(1) << "\n";
  }
  EXPECT_EQ(surface->BakedData().Path(), kNavMeshAsset);
  EXPECT_TRUE(baked == built) << "the bake is stale: run this test with ASCENDO_BAKE_NAVMESH=1";

  struct Case {
    int from;
    int mask;
    bool complete;
  };
  const int walkOnly = 1 << nav::NavMeshAreas::Walkable;
  const Case cases[] = {
      {1, nav::NavMesh::AllAreas, true}, {2, nav::NavMesh::AllAreas, true}, {3, nav::NavMesh::AllAreas, true},
      {4, nav::NavMesh::AllAreas, true}, {1, walkOnly, false},              {2, walkOnly, false},
      {3, walkOnly, true},               {4, walkOnly, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from challenge " + std::to_string(c.from) + (c.mask == walkOnly ? " walking only" : ""));
    nav::NavMeshPath path;
    nav::NavMesh::CalculatePath(StartPoint(c.from), StartPoint(c.from + 1), c.mask, path);
    EXPECT_EQ(path.status == nav::NavMeshPathStatus::PathComplete, c.complete);
  }
}

// Bots appear on the allowed challenges (the first while the loading scene is still the active
// one), climb from save point to save point, and those that reach the last one are replaced.
TEST_F(DemoClimb, BotsClimbTheCourse) {
  auto* bots = engine.FindFirstObjectOfType<A::Bots::AscendoBotsManager>();
  ASSERT_NE(bots, nullptr);
  ASSERT_GT(bots->_maxBotsCount, 0);
  int highest = 0;
  bool finished = false;
  for (int second = 0; second < 90; ++second) {
    engine.AdvanceFrames(60, 1.0 / 60.0);
    if (second == 3) {
      EXPECT_EQ(engine.FindObjectsOfType<Kordel::Script::Core::GameMember::BotGameMemberBase>().size(),
                static_cast<std::size_t>(bots->_maxBotsCount));
    }
    for (const auto& [bot, challenge] : bots->SpawnedBots) highest = std::max(highest, challenge);
    finished |= bots->FinishedCount() > 0;
  }
  EXPECT_GE(highest, 4) << "no bot got past the second gap";
  EXPECT_TRUE(finished) << "no bot reached the last save point";
  EXPECT_GE(bots->SpawnedBots.size() + 1, static_cast<std::size_t>(bots->_maxBotsCount)) << "finished bots are replaced";
  EXPECT_EQ(capture.Count(platform::LogLevel::Exception), 0u);
}

// The third save point completes the course's stage: its overlay opens with the stage's data and
// its Continue, where the play-through taps it, closes it.
TEST_F(DemoClimb, TheThirdSavePointShowsTheStageAndContinueClosesIt) {
  using Kordel::Script::Core::GameMember::PlayerGameMemberBase;
  auto& device = platform::input::Input::Device();
  PlayerGameMemberBase* player = nullptr;
  for (int frame = 0; frame < 600 && !player; ++frame) {
    engine.Tick(1.0 / 60.0);
    player = engine.FindFirstObjectOfType<PlayerGameMemberBase>();
  }
  ASSERT_NE(player, nullptr);
  engine.AdvanceFrames(60, 1.0 / 60.0);
  device.KeyDown(platform::input::KeyCode::Return);  // the starter skin
  engine.Tick(1.0 / 60.0);
  device.KeyUp(platform::input::KeyCode::Return);
  engine.AdvanceFrames(30, 1.0 / 60.0);
  auto* stage = dynamic_cast<Kordel::Script::UI::Controller::CompleteStageOverlayController*>(
      Location()->GetScreens()->Get<A::Screens::ICompleteStageOverlay>());
  ASSERT_NE(stage, nullptr) << "the UI layer's overlay";
  EXPECT_FALSE(stage->IsOpened());

  player->Teleport(*Location()->GetChallengeSavePoint(3), true);
  engine.AdvanceFrames(10, 1.0 / 60.0);
  ASSERT_TRUE(stage->IsOpened());
  auto& view = stage->Panel();
  ASSERT_NE(view._stageTitle.Get(), nullptr);
  EXPECT_EQ(view._stageTitle->GetText(), "Stage 1 complete!");
  engine.AdvanceFrames(60, 1.0 / 60.0);  // its buttons answer once it has come in
  device.Press({1160, 310});
  engine.Tick(1.0 / 60.0);
  device.Release({1160, 310});
  engine.AdvanceFrames(30, 1.0 / 60.0);
  EXPECT_FALSE(stage->IsOpened());
}

}  // namespace
}  // namespace ascendo::app
