#include "climb/variants/color_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "climb/testing/climb_fixture.h"
#include "climb/variants/variant_screens.h"

namespace climb::testing {
namespace {

namespace C = Kordel::Script::Core::Ascendo::ColorRun;
namespace S = Kordel::Script::Core::Ascendo::Screens;
using C::PlatformColor;
using platform::Ref;

TEST(ColorRunCoins, EveryTwentyFifthLineAndTheLastGetACoin) {
  struct Case {
    int lines;
    std::vector<int> coins;
  };
  for (const Case& c : {Case{60, {25, 50, 59}}, Case{51, {25, 50}}, Case{26, {25}}, Case{10, {9}}})
    EXPECT_EQ(C::ColorRunLocation::CoinLines(c.lines), c.coins) << c.lines;
}

// A three-challenge course with a field of lines along z from 40, two apart; blue platforms at
// x -2, red ones at x 2.
class ColorRunTest : public ClimbFixture {
 protected:
  ColorRunTest() {
    // The member initialisers run before this body, so config and both meshes already exist here.
    config->_platformSettings = {{PlatformColor::Blue, {0, 0, 1, 1}, platform::AssetRef<platform::render::Mesh>(blueMesh)},
                                 {PlatformColor::Red, {1, 0, 0, 1}, platform::AssetRef<platform::render::Mesh>(redMesh)}};
  }

  // Returns a location that is filled in but not started. The round test places its player by
  // colour at a fixed x, so it passes a chance of 0 and relies on the platforms staying where they
  // are built here.
  C::ColorRunLocation& Field(int lineCount, int platformsPerLine, float chanceToChange) {
    auto& location = Course<C::ColorRunLocation>(3);
    location._platformConfig = platform::AssetRef<C::ColorRunPlatformsConfig>(config);
    location._coinCollectableItem = CoinTemplate();
    for (int k = 0; k < lineCount; ++k) {
      auto& lineGo = GameObject::Create("Line" + std::to_string(k));
      lineGo.GetTransform().SetPosition({0, 0, LineZ(k)});
      auto& line = lineGo.AddComponent<C::ColorRunLine>();
      line._chanceToChangeColor = chanceToChange;
      for (int p = 0; p < platformsPerLine; ++p) {
        const bool blue = p % 2 == 0;
        auto& go = GameObject::Create("Platform", &lineGo.GetTransform());
        // Colours alternate and each platform lies one unit further out than the last: p 0 is blue
        // at x -2, p 1 red at 3, p 2 blue at -4, p 3 red at 5.
        go.GetTransform().SetPosition({blue ? -2.0f - p : 2.0f + p, 0, LineZ(k)});
        auto& box = go.AddComponent<platform::physics::BoxCollider>();
        // Narrower than the spacing of 2 along z and along one side, so neighbouring boxes do not
        // overlap. The top is at y 0.5, which the player's starting height depends on.
        box.SetSize({1.5f, 1, 1.8f});
        auto& filter = go.AddComponent<platform::render::MeshFilter>();
        auto& platform = go.AddComponent<C::ColorRunPlatform>();
        platform._color = blue ? PlatformColor::Blue : PlatformColor::Red;
        platform._collider = Ref<platform::physics::Collider>(&box);
        platform._platformRenderer = Ref<platform::render::MeshFilter>(&filter);
        line._platforms.emplace_back(&platform);
      }
      location._lines.emplace_back(&line);
    }
    return location;
  }
  void Start(C::ColorRunLocation& location) {
    Steps(1);
    location.Initialize(&account, nullptr, nullptr, nullptr);
    // The overlay comes from the location's own screens, so the pointer is null until Start has
    // run.
    overlay = location.GetScreens()->StandIn<S::IColorRunOverlay>();
  }

  static float LineZ(int k) { return 40.0f + 2.0f * static_cast<float>(k); }
  static int LineOf(float z) { return static_cast<int>(std::lround((z - 40.0f) / 2.0f)); }

  static platform::AssetRef<platform::Template> CoinTemplate() {
    return platform::AssetRef<platform::Template>(std::make_shared<platform::Template>(
        "Coin", "Coin.json", "",
        platform::Json::parse(R"({"objects": [{"id": 1, "name": "Coin", "transform": {}}]})")));
  }

  std::vector<C::ColorRunPlatform*> Platforms(C::ColorRunLocation& location) {
    std::vector<C::ColorRunPlatform*> out;
    for (auto& line : location._lines)
      for (auto& p : line->_platforms) out.push_back(p.Get());
    return out;
  }

  std::shared_ptr<platform::render::Mesh> blueMesh = std::make_shared<platform::render::Mesh>();
  std::shared_ptr<platform::render::Mesh> redMesh = std::make_shared<platform::render::Mesh>();
  std::shared_ptr<C::ColorRunPlatformsConfig> config = std::make_shared<C::ColorRunPlatformsConfig>();
  S::HeadlessColorRunOverlay* overlay = nullptr;
};

TEST_F(ColorRunTest, ARoundWarnsWithTheSafeColourThenDropsTheOthersAndPutsThemBack) {
  auto& location = Field(30, 2, 0);
  std::vector<PlatformColor> safe;
  std::vector<int> ticks;
  location.StartDelayBeforeFallCommand.Subscribe([&](PlatformColor c) { safe.push_back(c); });
  location.BeforeFallTimerChangedCommand.Subscribe([&](int s) { ticks.push_back(s); });
  Start(location);
  ASSERT_EQ(safe.size(), 1u);
  EXPECT_TRUE(overlay->IsOpen());
  EXPECT_TRUE(overlay->InfoShown());
  EXPECT_EQ(overlay->Time(), 5);
  const platform::Color shown = safe[0] == PlatformColor::Blue ? platform::Color{0, 0, 1, 1} : platform::Color{1, 0, 0, 1};
  EXPECT_EQ(overlay->Color(), shown);

  // The player stands on a platform of the other colour.
  const bool onRed = safe[0] == PlatformColor::Blue;
  // At x 3 stands the red platform of a line, at x -2 the blue one. A height of 0.81 is just above
  // the 0.8 at which the player rests on the box.
  auto& player = Member("Player", true, {onRed ? 3.0f : -2.0f, 0.81f, LineZ(5)});
  player.GetGameObject().GetComponent<platform::physics::Rigidbody>()->SetUseGravity(true);
  // Stops just short of the drop at 5 seconds: all five ticks are out, but the platform must still
  // hold.
  Seconds(4.9);
  EXPECT_EQ(ticks, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_NEAR(player.Transform()->Position().y, 0.8f, 0.05f);  // still carried
  Seconds(0.2);
  EXPECT_TRUE(location.IsFalling());
  EXPECT_FALSE(overlay->InfoShown());
  Seconds(1);
  for (auto* p : Platforms(location)) {
    const bool isSafe = p->Color() == safe[0];
    EXPECT_EQ(p->_collider->Enabled(), isSafe);
    EXPECT_NEAR(p->GetTransform().Position().y, isSafe ? 0.0f : -11.0f, 0.6f);  // 1.1 s at 10 a second
  }
  // The clock is now at 8.1 seconds, just past the second warning at 8.
  Seconds(2);
  EXPECT_EQ(location.PlayerFallCount(), 1);  // fell through into the course's fall volume
  ASSERT_FALSE(player.teleports.empty());
  EXPECT_EQ(player.teleports.back(), course.Spawn(1));
  // The next warning: a new draw, everything back in place.
  ASSERT_EQ(safe.size(), 2u);
  EXPECT_FALSE(location.IsFalling());
  EXPECT_TRUE(overlay->InfoShown());
  for (auto* p : Platforms(location)) {
    EXPECT_TRUE(p->_collider->Enabled());
    EXPECT_EQ(p->GetTransform().Position(), p->StartPosition());
  }
}

TEST_F(ColorRunTest, CoinsLieOnARandomPlatformOfTheTwentyFiveLinesBeforeTheirLine) {
  struct Case {
    int lines;
    std::vector<std::pair<int, int>> ranges;
  };
  for (const Case& c : {Case{60, {{0, 24}, {25, 49}, {34, 58}}}, Case{51, {{0, 24}, {25, 49}}}}) {
    SCOPED_TRACE(c.lines);
    for (int seed = 1; seed <= 5; ++seed) {
      // Fixed seeds make a failing draw repeatable, while five of them try different platforms.
      platform::Random::Service().Seed(static_cast<std::uint32_t>(seed));
      auto& location = Field(c.lines, 1, 0);
      Start(location);
      ASSERT_EQ(location.Coins().size(), c.ranges.size());
      for (std::size_t i = 0; i < c.ranges.size(); ++i) {
        const int line = LineOf(location.Coins()[i]->GetTransform().Position().z);
        EXPECT_GE(line, c.ranges[i].first);
        EXPECT_LE(line, c.ranges[i].second);
      }
      // Each pass builds a new field, so the old one has to go first. The lines and coins are
      // still read through location after its object is passed to Destroy, which relies on the
      // component staying alive until the step at the end.
      location.Dispose();
      platform::Object::Destroy(location.GetGameObject());
      for (auto& line : location._lines) platform::Object::Destroy(line->GetGameObject());
      for (auto& coin : location.Coins()) platform::Object::Destroy(coin.Get());
      Steps(1);
    }
  }
}

TEST_F(ColorRunTest, ALineShufflesItsPositionsAndARecolouredPlatformTakesTheEntrysMesh) {
  auto& location = Field(26, 6, 100);
  // A chance of 100 makes the lines change, and six platforms on each of 26 lines make it
  // practically impossible for a shuffle to leave the whole field as it was.
  std::vector<float> before;
  for (auto* p : Platforms(location)) before.push_back(p->GetTransform().Position().x);
  Start(location);
  std::vector<float> after;
  for (auto* p : Platforms(location)) {
    after.push_back(p->GetTransform().Position().x);
    const auto& mesh = p->_platformRenderer->SharedMesh();
    EXPECT_EQ(mesh, p->Color() == PlatformColor::Blue ? blueMesh : redMesh);
    // The shuffled place becomes the start position, so a platform that drops later returns there
    // and not to where it was built.
    EXPECT_EQ(p->StartPosition(), p->GetTransform().Position());
  }
  EXPECT_NE(before, after);
  // Once sorted, the two lists must match: positions are swapped among the platforms, with none
  // lost, repeated or invented.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

// Notes each order instead of moving anything. The orders stay in the sequence given, which is how
// the test tells the near bot's from the far one's.
struct FakeBots : C::IColorRunBots {
  std::vector<GMI::IGameMember*> bots;
  std::vector<std::pair<GMI::IGameMember*, GameObject*>> sent;
  std::vector<GMI::IGameMember*> GetAllBots() const override { return bots; }
  void SetBotMovePoint(GMI::IGameMember* bot, GameObject* point) override { sent.emplace_back(bot, point); }
};

TEST_F(ColorRunTest, BotsAreSentSixToNineLinesAheadOrToTheLastSavePointPastTheField) {
  auto& location = Field(45, 2, 0);
  FakeBots bots;
  auto& near = Member("Near", false, {0, 1, LineZ(2)});
  auto& far = Member("Far", false, {0, 1, LineZ(40)});
  bots.bots = {&near, &far};
  // Set before Start, because the first warning already sends the bots off.
  location.SetColorRunBots(&bots);
  Start(location);
  ASSERT_EQ(bots.sent.size(), 2u);
  auto* target = bots.sent[0].second->GetComponent<C::ColorRunPlatform>();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Color(), location.SafeColor());
  const int line = LineOf(target->GetTransform().Position().z);
  EXPECT_GE(line, 8);
  EXPECT_LE(line, 11);
  EXPECT_EQ(bots.sent[1].second, &savePoints.back()->GetGameObject());
}

// Records the points it is sent to.
class RoutedBot : public FakeMember {
 public:
  std::vector<std::vector<platform::Ref<GameObject>>> routes;
  void SetChallengePoints(const std::vector<platform::Ref<GameObject>>& points) override { routes.push_back(points); }
};

TEST_F(ColorRunTest, TheMapsOwnBotsManagerKeepsItsLiveBotsForTheRoundsToSteer) {
  auto& location = Field(30, 2, 0);
  auto& manager = GameObject::Create("Bots").AddComponent<C::AscendoBotsManagerColorRun>();
  location._botsManager = Ref<A::Bots::AscendoBotsManager>(&manager);
  Start(location);
  // These bots appear after the first warning, so neither has a route until the next one.
  auto& bot = course.MakeMember<RoutedBot>("Bot", false, {0, 1, LineZ(1)});
  auto& gone = course.MakeMember<RoutedBot>("Gone", false, {0, 1, LineZ(1)});
  manager.OnBotCreated(&bot);
  manager.OnBotCreated(&gone);
  manager.OnBotDestroyed(&gone);
  EXPECT_EQ(manager.GetAllBots(), std::vector<GMI::IGameMember*>{&bot});
  // The second warning comes at 8 seconds, and stopping at 8.1 leaves exactly one route to count.
  Seconds(8.1);  // the next warning
  ASSERT_EQ(bot.routes.size(), 1u);
  ASSERT_EQ(bot.routes[0].size(), 1u);
  const int line = LineOf(bot.routes[0][0]->GetTransform().Position().z);
  EXPECT_GE(line, 7);
  EXPECT_LE(line, 10);
  EXPECT_TRUE(gone.routes.empty());
}

TEST_F(ColorRunTest, AFinishDuringTheDropPutsTheFieldBackAndStopsTheCycle) {
  auto& location = Field(26, 2, 0);
  int warnings = 0;
  location.StartDelayBeforeFallCommand.Subscribe([&](PlatformColor) { ++warnings; });
  Start(location);
  // Six seconds is inside the drop, which runs from 5 to 8, so the platforms are down when the
  // location is disposed.
  Seconds(6);
  ASSERT_TRUE(location.IsFalling());
  location.Dispose();
  EXPECT_FALSE(overlay->IsOpen());
  EXPECT_FALSE(location.IsFalling());
  // Long enough for the warning due at 8 seconds to show up if the cycle were still running.
  Seconds(10);
  EXPECT_EQ(warnings, 1);
  for (auto* p : Platforms(location)) {
    EXPECT_TRUE(p->_collider->Enabled());
    EXPECT_EQ(p->GetTransform().Position(), p->StartPosition());
  }
}

}  // namespace
}  // namespace climb::testing
