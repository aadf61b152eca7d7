// The small courses in content, one per map variant, played headless through their own rule:
// the rule's main path catches the player, its other side leaves the player standing.
#include <gtest/gtest.h>

#include "climb/climb_types.h"
#include "climb/testing/climb_fixture.h"
#include "climb/testing/stand_in_player_manager.h"
#include "climb/variants/color_run.h"
#include "climb/variants/glass_bridge.h"
#include "climb/variants/orb_map.h"
#include "climb/variants/tsunami.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/scene_loader.h"

namespace climb::testing {
namespace {

namespace C = Kordel::Script::Core::Ascendo::ColorRun;
namespace Ch = Kordel::Script::Core::Challenge;

// Each test plays its course twice, once for each outcome, and clears up at the end of every pass
// so that the second starts without the first one's scene or player.
class CoursesTest : public ClimbFixture {
 protected:
  CoursesTest() {
    Kordel::Script::RegisterFoundationTypes();
    Kordel::Script::RegisterClimbTypes();
  }

  // Loads the course and starts its location with `player` as the player.
  template <typename Location>
  Location& Play(const std::string& name, FakeMember& player, bool gravity = false) {
    // Gravity is off unless asked for, so in the wave, orb and rope tests the player hangs where
    // it is put and cannot simply drop. The tests about floors giving way pass true.
    player.GetGameObject().GetComponent<platform::physics::Rigidbody>()->SetUseGravity(gravity);
    auto load = platform::LoadScene("Courses/" + name, platform::LoadSceneMode::Additive);
    // The load is finished over these frames, and its result is read only afterwards.
    engine.AdvanceFrames(3);
    // An ASSERT cannot be used here, since it returns without a value and this function returns a
    // reference.
    EXPECT_TRUE(load.Succeeded()) << load.Error();
    scene = load.GetScene();
    auto* location = engine.Find("Location")->GetComponent<Location>();
    players = &GameObject::Create("Players").AddComponent<StandInPlayerManager>();
    // The member is in place before Initialize receives the manager.
    players->member = &player;
    location->Initialize(&account, nullptr, players, nullptr);
    return *location;
  }

  // Gives a point 0.31 above the surface of something halfHeight thick above its centre. The
  // default gives 0.81 above the centre, and a halfHeight of 0 gives 0.31.
  static Vector3 OnTop(const platform::Transform& t, float halfHeight = 0.5f) {
    return t.Position() + Vector3{0, halfHeight + 0.31f, 0};
  }

  void Unload() {
    if (scene) engine.UnloadSceneNow(*scene);
    // Cleared so that a second call does nothing instead of unloading a scene that is gone.
    scene = nullptr;
  }

  StandInPlayerManager* players = nullptr;
  platform::Scene* scene = nullptr;
};

TEST_F(CoursesTest, TheWaveCatchesAPlayerInItsPathOnly) {
  // At x 0 the player is in the wave's way, at x 40 beside it.
  for (const auto& [x, falls] : {std::pair{0.0f, 1}, std::pair{40.0f, 0}}) {
    SCOPED_TRACE(x);
    auto& player = Member("Player", true, {x, 1, 25});
    auto& location = Play<Kordel::Script::Core::Tsunami::AscendoTsunamiLocation>("Tsunami", player);
    Seconds(8 + 5 + 7);  // the longest wait, the countdown, the sweep
    EXPECT_EQ(location.PlayerFallCount(), falls);
    if (falls) {
      EXPECT_EQ(player.teleports.at(0), location.GetChallengeSavePoint(1)->Position());
    }
    // The location belongs to the scene, so it is disposed while the scene is still loaded. The
    // reference must not be used after Unload.
    location.Dispose();
    Unload();
    platform::Object::Destroy(player.GetGameObject());
    Steps(2);
  }
}

TEST_F(CoursesTest, AColourRoundDropsThePlayerOffAWrongColourOnly) {
  for (bool onSafe : {false, true}) {
    SCOPED_TRACE(onSafe);
    // Height 50 keeps the player clear of the course while it loads. The safe colour is known only
    // after Play, so the platform is chosen and the player moved there afterwards.
    auto& player = Member("Player", true, {0, 50, 0});
    auto& location = Play<C::ColorRunLocation>("ColorRun", player, true);
    C::ColorRunPlatform* stand = nullptr;
    // Takes the first platform whose colour is safe when onSafe is true, or the first whose colour
    // is not when it is false.
    for (auto& line : location._lines)
      for (auto& p : line->_platforms)
        if (!stand && (p->Color() == location.SafeColor()) == onSafe) stand = p.Get();
    ASSERT_NE(stand, nullptr);
    player.GetGameObject().GetTransform().SetPosition(OnTop(stand->GetTransform()));
    // Five seconds of warning and three of drop make one whole round.
    Seconds(5 + 3);
    EXPECT_EQ(location.PlayerFallCount(), onSafe ? 0 : 1);
    location.Dispose();
    Unload();
    platform::Object::Destroy(player.GetGameObject());
    Steps(2);
  }
}

TEST_F(CoursesTest, ATileBreaksUnderThePlayerAndTheCatcherPutsItBackUnlessItIsTheSolidOne) {
  for (bool solid : {false, true}) {
    SCOPED_TRACE(solid);
    auto& player = Member("Player", true, {0, 50, -30});
    // Without this tag a tile ignores whoever steps on it, and the breaking pass would fail.
    player.GetGameObject().SetTag(Ch::FallingPlatform::TRIGGER_TAG);
    Play<Kordel::Script::Core::Ascendo::GlassBridge::GlassBridgeLocation>("GlassBridge", player, true);
    Ch::FallingPlatform* stand = nullptr;
    // Solid tiles are those that cannot fall, so the first pass finds a breakable tile and the
    // second the one that Initialize drew to stay.
    for (auto* tile : engine.Find("Bridge")->GetComponentsInChildren<Ch::FallingPlatform>())
      if (!stand && tile->CanBeFalling() != solid) stand = tile;
    ASSERT_NE(stand, nullptr);
    player.GetGameObject().GetTransform().SetPosition(OnTop(stand->GetTransform(), 0));
    // Time enough for the tile to crack, break and let the player reach the catcher, which must
    // act exactly once.
    Seconds(3);
    EXPECT_EQ(stand->IsDeactivate(), !solid);
    EXPECT_EQ(player.teleports.size(), solid ? 0u : 1u);
    if (!solid) {
      EXPECT_EQ(player.teleports[0], engine.Find("CatchPoint")->GetTransform().Position());
    }
    Unload();
    platform::Object::Destroy(player.GetGameObject());
    Steps(2);
  }
}

TEST_F(CoursesTest, AnOrbRollingDownItsTrackKnocksOffAPlayerOnIt) {
  // At x 0 the player is on the orb's track, at x -20 well away from it.
  for (const auto& [x, falls] : {std::pair{0.0f, 1}, std::pair{-20.0f, 0}}) {
    SCOPED_TRACE(x);
    auto& player = Member("Player", true, {x, 3, 45});
    auto& location = Play<Kordel::Script::Core::MiniGames::OrbMap::BallRunLocation>("OrbMap", player);
    Seconds(10);
    EXPECT_EQ(location.PlayerFallCount(), falls);
    location.Dispose();
    Unload();
    platform::Object::Destroy(player.GetGameObject());
    Steps(2);
  }
}

TEST_F(CoursesTest, TheRopeSendsThePlayerBackToTheRopesOwnPointAndLeavesTheAccountAlone) {
  for (bool underRope : {true, false}) {
    SCOPED_TRACE(underRope);
    auto& player = Member("Player", true, {20, 0, 0});
    auto& location = Play<Kordel::Script::Core::MiniGames::OrbMap::JumpRopeLocation>("JumpRope", player);
    // Read after Play, so whatever starting the location stores is already part of the value
    // compared at the end.
    const int stored = StoredId();
    MoveTo(player, {0, 0.5f, 14});  // the zone past save point 2
    // The current save point moves on in the location, while the stored id must stay the same,
    // both here and after the fall.
    EXPECT_EQ(location.CurrentSavePointInfo().Id, 20);
    // At z 17 the rope reaches the player, at z 24 it does not.
    MoveTo(player, {0, 0.5f, underRope ? 17.0f : 24.0f});
    Seconds(3.5);
    EXPECT_EQ(location.PlayerFallCount(), underRope ? 1 : 0);
    if (underRope) {
      EXPECT_EQ(player.teleports.at(0), engine.Find("RopePoint")->GetTransform().Position());
    }
    EXPECT_EQ(StoredId(), stored);
    location.Dispose();
    Unload();
    platform::Object::Destroy(player.GetGameObject());
    Steps(2);
  }
}

}  // namespace
}  // namespace climb::testing
