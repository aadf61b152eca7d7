/*
 * Tests the wave generator, its weighted draw and the wave's hit rules on an eight-challenge
 * course. The fixture wires generator, wave, obstacle and awaiter by hand; the Location helper
 * then adds a player and initializes the course, which starts the first random wait. Most tests
 * step until the announcement shows and measure the countdown and the sweep from there, since the
 * wait before it varies. The shield test leaves the location out and puts a recording manager
 * behind the obstacle, so it can count falls one by one.
 */
#include "climb/variants/tsunami.h"

#include <gtest/gtest.h>

#include "climb/testing/climb_fixture.h"
#include "climb/testing/stand_in_player_manager.h"
#include "climb/variants/variant_screens.h"

namespace climb::testing {
namespace {

namespace Ts = Kordel::Script::Core::Tsunami;
namespace S = Kordel::Script::Core::Ascendo::Screens;
using platform::Ref;
using platform::Transform;

TEST(TsunamiPick, TheFirstKindWhoseRunningSumReachesTheDrawElseTheGreatest) {
  auto kinds = [](std::initializer_list<float> chances) {
    std::vector<Ts::TsunamiInfo> out;
    for (float c : chances) out.push_back({c, 1, "", {}});
    return out;
  };
  struct Case {
    std::vector<Ts::TsunamiInfo> infos;
    float r;
    std::size_t kind;
  };
  // With {1, 3} the running sums are 1 and 4, so draws of 0 and 1 give kind 0, while 1.5 and 4
  // give kind 1. A draw of 9 is past both totals and goes to the greatest chance: index 0 for the
  // tie {2, 2}, index 1 for {1, 3, 2}.
  const Case cases[] = {
      {kinds({1, 3}), 0.0f, 0}, {kinds({1, 3}), 1.0f, 0}, {kinds({1, 3}), 1.5f, 1},
      {kinds({1, 3}), 4.0f, 1}, {kinds({2, 2}), 9.0f, 0}, {kinds({1, 3, 2}), 9.0f, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Ts::TsunamiGenerator::PickTsunami(c.infos, c.r), c.kind) << c.r;
}

// An eight-challenge course with a wave generator: start at z -5, stop at z 80.
class TsunamiTest : public ClimbFixture {
 protected:
  TsunamiTest() {
    config->_tsunamiInfos = {{1, 4, "Small wave", {}}, {3, 6, "Big wave", {}}};
    auto& root = GameObject::Create("Generator");
    generator = &root.AddComponent<Ts::TsunamiGenerator>();
    generator->_startPoint = Point("Start", {2, 1, -5});
    generator->_stopPoint = Point("Stop", {2, 1, 80});
    generator->_tsunamiWaveConfig = platform::AssetRef<Ts::TsunamiWaveConfig>(config);
    // The volume is 40 wide around x 2, so it covers x -18 to 22 and a member at x 30 stands clear
    // of it.
    auto& waveGo = Box("Wave", {2, 1, -5}, {40, 6, 2}, nullptr);
    wave = &waveGo.AddComponent<Ts::TsunamiWave>();
    wave->_wave = Point("Body", {}, &waveGo.GetTransform());
    obstacle = &waveGo.AddComponent<Ts::TsunamiWaveObstacle>();
    // With the push off, a touch runs through the shield and the fall without asking the member
    // for a ragdoll.
    obstacle->_addPushForce = false;
    wave->_obstacle = Ref<Ts::TsunamiWaveObstacle>(obstacle);
    auto& awaiterGo = GameObject::Create("Awaiter", &waveGo.GetTransform());
    obstacle->_awaiter = Ref<Ts::TriggerAwaiter>(&awaiterGo.AddComponent<Ts::TriggerAwaiter>());
    generator->_tsunami = Ref<Ts::TsunamiWave>(wave);
  }

  static Ref<Transform> Point(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.GetTransform().SetLocalPosition(at);
    return Ref<Transform>(&go.GetTransform());
  }

  Ts::AscendoTsunamiLocation& Location(Vector3 playerAt) {
    auto& location = Course<Ts::AscendoTsunamiLocation>(8);
    location._tsunamiGenerator = Ref<Ts::TsunamiGenerator>(generator);
    // The obstacle gets its manager here, so the generator's own fallback for an obstacle without
    // one is not used.
    obstacle->Init(&location);
    player = &Member("Player", true, playerAt);
    players = &GameObject::Create("Players").AddComponent<StandInPlayerManager>();
    players->member = player;
    Steps(1);
    location.Initialize(&account, nullptr, players, nullptr);
    overlay = location.GetScreens()->StandIn<S::ITsunamiOverlay>();
    return location;
  }

  // Steps until the announcement shows; the seconds it took.
  double UntilAnnounced() {
    // The bound keeps a lost announcement from looping forever. The -1 returned then fails the
    // lower limits that the cycle test puts on the wait.
    for (int i = 1; i <= 500; ++i) {
      Steps(1);
      if (overlay->InfoShown()) return i * kStep;
    }
    return -1;
  }

  std::shared_ptr<Ts::TsunamiWaveConfig> config = std::make_shared<Ts::TsunamiWaveConfig>();
  Ts::TsunamiGenerator* generator = nullptr;
  Ts::TsunamiWave* wave = nullptr;
  Ts::TsunamiWaveObstacle* obstacle = nullptr;
  FakeMember* player = nullptr;
  StandInPlayerManager* players = nullptr;
  S::HeadlessTsunamiOverlay* overlay = nullptr;
};

TEST_F(TsunamiTest, AWaveIsAnnouncedCountedDownSweptAndHiddenThenTheCycleRepeats) {
  auto& location = Location({30, 0, 0});  // off the wave's path
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsOpen());
  EXPECT_EQ(overlay->Generator(), generator);
  EXPECT_FALSE(wave->GetGameObject().ActiveSelf());
  const double waited = UntilAnnounced();
  EXPECT_GE(waited, 5.0);
  EXPECT_LE(waited, 8.05);
  const bool big = overlay->Info() == "Big wave";
  EXPECT_TRUE(big || overlay->Info() == "Small wave") << overlay->Info();
  const float height = big ? 6.0f : 4.0f;
  EXPECT_EQ(wave->_wave->LocalPosition().y, height / 2);
  EXPECT_EQ(wave->_wave->LocalScale(), (Vector3{1, height, height}));
  // Save point 1: the wave starts at challenge 4's start, three ahead.
  EXPECT_EQ(wave->GetTransform().Position(), (Vector3{2, 1, location.GetChallengeSavePoint(4)->Position().z}));
  std::vector<int> ticks;
  // Stores a value only when it differs from the last one, which reduces many steps per second to
  // one entry each. The loop ends when the text is hidden; the same timer event starts the sweep,
  // so the wave is active and moving straight after.
  for (int i = 0; i < 250 && overlay->InfoShown(); ++i) {
    Steps(1);
    if (ticks.empty() || ticks.back() != overlay->Time()) ticks.push_back(overlay->Time());
  }
  EXPECT_EQ(ticks, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_TRUE(wave->GetGameObject().ActiveSelf());
  EXPECT_TRUE(generator->IsMoving());
  // Half of the 10 s sweep. The movement is linear, so the wave is midway between its start and z
  // 80, which is beyond 40 for a start above z 0.
  Seconds(5);
  EXPECT_GT(wave->GetTransform().Position().z, 40);
  Seconds(5.1);
  EXPECT_NEAR(wave->GetTransform().Position().z, 80, 1e-3f);
  EXPECT_FALSE(wave->GetGameObject().ActiveSelf());
  EXPECT_TRUE(generator->IsWaiting());
  // The sweep ended up to 0.1 s before this count began, so the shortest wait of 5 s can measure
  // slightly less here.
  EXPECT_GT(UntilAnnounced(), 4.9);
}

TEST_F(TsunamiTest, TheStartIsThreeSavePointsAheadUnlessThePlayerIsBeyondItOrTheCourseEndsFirst) {
  auto& location = Location({30, 0, 0});
  struct Case {
    int savePoint;
    float playerZ;
    float startZ;
  };
  const float ahead4 = location.GetChallengeSavePoint(4)->Position().z;
  // The cases are the point ahead, a player 1 unit past it, a course that ends too soon (4 + 3 =
  // 7), and point 6 for save point 3. The last case's start of 0 is not used, because its expected
  // value is looked up below.
  for (const Case& c : {Case{1, 0, ahead4}, Case{1, ahead4 + 1, -5}, Case{4, 0, -5}, Case{3, 0, 0}}) {
    const float expected = c.savePoint == 3 ? location.GetChallengeSavePoint(6)->Position().z : c.startZ;
    // Save point ids start at 1 and the list at 0, hence the minus one.
    location.SetCurrentSavePointInfo(challenges[static_cast<std::size_t>(c.savePoint - 1)]->SavePointInfo());
    player->GetGameObject().GetTransform().SetPosition({30, 0, c.playerZ});
    EXPECT_EQ(generator->GetStartPoint(), (Vector3{2, 1, expected})) << c.savePoint << " " << c.playerZ;
  }
}

TEST_F(TsunamiTest, TheWaveKnocksThePlayerBackToTheSavePoint) {
  auto& location = Location({2, 1, 35});  // in the wave's path
  UntilAnnounced();
  Seconds(5.5);  // countdown over, the wave on its way
  // The two waits make 11.5 s, of which the countdown takes 5. A wave from the default start at z
  // -5 covers 8.5 units a second and reaches z 35 about 4.7 s into its sweep, which leaves time
  // for the respawn.
  Seconds(6);
  EXPECT_EQ(location.PlayerFallCount(), 1);
  ASSERT_FALSE(player->teleports.empty());
  EXPECT_EQ(player->teleports.back(), course.Spawn(1));
}

TEST_F(TsunamiTest, ThePlayerIsShieldedAfterAHitWhileBotsFallOnEveryTouch) {
  player = &Member("Player", true, {30, 0, 10});
  struct Recorder : A::IAscendoTriggerManager {
    std::vector<GMI::IGameMember*> falls;
    void GameMemberFall(GMI::IGameMember* m) override { falls.push_back(m); }
    void PlayerTriggerEnter(GMI::IGameMember*, A::IAscendoTrigger*) override {}
  } manager;
  obstacle->Init(&manager);
  wave->GetGameObject().SetActive(true);
  auto& bot = Member("Bot", false, {30, 0, 10});
  Steps(1);
  const Vector3 in = wave->GetTransform().Position();
  // Moves the member out before moving it in, so that each call makes a fresh contact even if the
  // member was already inside the wave.
  auto touch = [&](FakeMember& m) {
    MoveTo(m, {30, 0, 10});
    MoveTo(m, in);
  };
  touch(*player);
  touch(bot);
  EXPECT_EQ(manager.falls, (std::vector<GMI::IGameMember*>{player, &bot}));
  EXPECT_EQ(obstacle->_awaiter->GetTransform().Parent(), nullptr);  // waits apart from the wave
  Seconds(1);
  touch(*player);
  touch(bot);
  EXPECT_EQ(manager.falls.size(), 3u);  // only the bot
  // About 3.1 s after the first hit the 3 s shield is over. Had the ignored touch in between
  // restarted the wait, the player would still be shielded.
  Seconds(2.1);
  EXPECT_EQ(obstacle->_awaiter->GetTransform().Parent(), &wave->GetTransform());
  touch(*player);
  EXPECT_EQ(manager.falls.size(), 4u);
  // A chest window during the shield keeps the player ignored until it closes.
  generator->SetWaveIgnorePlayer(true);
  // Longer than the shield from the last hit. That wait was cancelled by the call above, so it
  // cannot end the ignore window.
  Seconds(4);
  touch(*player);
  EXPECT_EQ(manager.falls.size(), 4u);
  generator->SetWaveIgnorePlayer(false);
  touch(*player);
  EXPECT_EQ(manager.falls.size(), 5u);
}

TEST_F(TsunamiTest, FinishingDuringTheAnnouncementClosesTheOverlayAndNoWaveMoves) {
  auto& location = Location({30, 0, 0});
  UntilAnnounced();
  Seconds(2);
  location.CompleteAscendo();
  EXPECT_FALSE(overlay->IsOpen());
  // About 3 s of the countdown were left at completion, so a timer still running would have
  // started the sweep within this time.
  Seconds(20);
  EXPECT_FALSE(wave->GetGameObject().ActiveSelf());
  EXPECT_FALSE(generator->IsMoving());
  EXPECT_FALSE(generator->IsWaiting());
  location.Dispose();  // the session's clean-up disposes it again
  EXPECT_FALSE(overlay->IsOpen());
}

}  // namespace
}  // namespace climb::testing
