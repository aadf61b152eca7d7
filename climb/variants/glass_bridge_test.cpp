/*
 * Builds glass tiles from box colliders, a renderer and a hole obstacle, then checks how they
 * crack, break and return, how bots are routed over them and how fallen characters are teleported.
 * The fixture's helpers assemble the scene: Row places tiles made by Tile, and Walker supplies a
 * tagged character to step on them. Tests then drive simulated time with Steps, Seconds and
 * MoveTo, because contacts and break delays need it, or call the components directly where no
 * contact matters. Results are read from component state, from event handlers and from the routes
 * kept by RoutedMember.
 */
#include "climb/variants/glass_bridge.h"

#include <gtest/gtest.h>

#include "characters/kit/q_ragdoll.h"
#include "climb/testing/climb_fixture.h"

namespace climb::testing {
namespace {

namespace Ch = Kordel::Script::Core::Challenge;
namespace GB = Kordel::Script::Core::Ascendo::GlassBridge;
using platform::Ref;

// Records the points it is sent to.
class RoutedMember : public FakeMember {
 public:
  // One entry per call, empty lists included, so a test can tell "sent nowhere" from "not called
  // again".
  std::vector<std::vector<platform::Ref<GameObject>>> routes;
  void SetChallengePoints(const std::vector<platform::Ref<GameObject>>& points) override { routes.push_back(points); }
  // Null covers two cases, no route received yet and a last route that is empty; tests that care
  // which one check `routes` as well.
  GameObject* Target() const { return routes.empty() || routes.back().empty() ? nullptr : routes.back()[0].Get(); }
};

class GlassBridgeTest : public ClimbFixture {
 protected:
  // A 2 x 2 tile at `at`: a trigger volume above a 0.2 m solid slab, with a hole obstacle.
  Ch::FallingPlatform& Tile(Vector3 at, bool restorable = false) {
    // With the tile at y 0, the trigger spans y 0 to 1 and the slab y -0.2 to 0, so the walking
    // surface is exactly at the tile's own height and feet on it are inside the trigger.
    auto& go = GameObject::Create("Tile");
    go.GetTransform().SetPosition(at);
    auto& trigger = go.AddComponent<platform::physics::BoxCollider>();
    trigger.SetSize({2, 1, 2});
    trigger.SetCenter({0, 0.5f, 0});
    trigger.SetIsTrigger(true);
    auto& ground = GameObject::Create("Ground", &go.GetTransform());
    ground.GetTransform().SetLocalPosition({0, -0.1f, 0});
    auto& slab = ground.AddComponent<platform::physics::BoxCollider>();
    slab.SetSize({2, 0.2f, 2});
    auto& renderer = go.AddComponent<platform::render::MeshRenderer>();
    auto& hole = GameObject::Create("Hole", &go.GetTransform());
    // The hole starts inactive because the glass is whole; the break test expects it to be active
    // only while the tile is gone.
    hole.SetActive(false);
    auto& tile = go.AddComponent<Ch::FallingPlatform>();
    tile._renderer = Ref<platform::render::Renderer>(&renderer);
    tile._colliderTrigger = Ref<platform::physics::Collider>(&trigger);
    tile._colliderGround = Ref<platform::physics::Collider>(&slab);
    tile._materialDefault = platform::AssetRef<platform::render::Material>(intact);
    tile._materialDestoyed = platform::AssetRef<platform::render::Material>(cracked);
    tile._destroyedObstacle =
        Ref<platform::navigation::NavMeshObstacle>(&hole.AddComponent<platform::navigation::NavMeshObstacle>());
    tile._canBeRestored = restorable;
    renderer.SetSharedMaterial(intact);
    return tile;
  }

  // A row of tiles along x at z.
  Ch::FallingPlatformSector& Row(float z, int count) {
    auto& go = GameObject::Create("Row");
    auto& sector = go.AddComponent<Ch::FallingPlatformSector>();
    // Tiles are 3 m apart but 2 m wide, which leaves 1 m gaps: a count of 3 gives centres at x 0,
    // 3 and 6. The order in _platforms is the order along x, and tests index by it.
    for (int i = 0; i < count; ++i) sector._platforms.emplace_back(&Tile({3.0f * static_cast<float>(i), 0, z}));
    return sector;
  }

  // A member whose feet step on tiles.
  FakeMember& Walker(Vector3 at, bool gravity) {
    // Pass gravity as false when the walker has to wait beside a tile, where no ground would hold
    // it up.
    auto& member = Member("Walker", true, at);
    member.GetGameObject().SetTag(Ch::FallingPlatform::TRIGGER_TAG);
    member.GetGameObject().GetComponent<platform::physics::Rigidbody>()->SetUseGravity(gravity);
    return member;
  }

  std::shared_ptr<platform::render::Material> intact = std::make_shared<platform::render::Material>();
  std::shared_ptr<platform::render::Material> cracked = std::make_shared<platform::render::Material>();
};

// Time is checked in stages: the crack within two steps, the break after 0.24 s more, the walker's
// drop a second later and the return after another 30 s. The solid tile gets 40 s, longer than
// that whole sequence, before the test concludes that it never reacts.
TEST_F(GlassBridgeTest, ATileCracksUnderAStepBreaksAndComesBackOnlyWhenRestorable) {
  struct Case {
    const char* name;
    bool restorable;
    bool solid;
  };
  for (const Case& c : {Case{"breaks for good", false, false}, Case{"restorable", true, false},
                        Case{"the solid tile", false, true}}) {
    SCOPED_TRACE(c.name);
    auto& tile = Tile({0, 0, 0}, c.restorable);
    tile.SetFalling(!c.solid);
    std::vector<bool> states;
    int disabled = 0;
    // The handlers hold references to this iteration's locals, so the tile must be destroyed
    // before the iteration ends.
    tile.StateChanged.Subscribe([&](bool s) { states.push_back(s); });
    tile.PlatformDisabled.Subscribe([&] { ++disabled; });
    auto& walker = Walker({0, 0.31f, 0}, true);
    Steps(2);
    auto* renderer = tile._renderer.Get();
    if (c.solid) {
      Seconds(40);
      EXPECT_EQ(disabled, 0);
      EXPECT_TRUE(states.empty());
      EXPECT_NEAR(walker.Transform()->Position().y, 0.3f, 0.05f);
    } else {
      // The crack is reported before the break: PlatformDisabled has already fired and the
      // material has changed, while StateChanged is not examined until the break delay has passed.
      EXPECT_EQ(disabled, 1);
      EXPECT_TRUE(tile.IsDeactivate());
      EXPECT_EQ(renderer->SharedMaterial(), cracked);
      Seconds(0.24);
      EXPECT_EQ(states, std::vector<bool>{true});
      EXPECT_FALSE(renderer->Enabled());
      EXPECT_FALSE(tile._colliderGround->Enabled());
      EXPECT_FALSE(tile._colliderTrigger->Enabled());
      EXPECT_TRUE(tile._destroyedObstacle->GetGameObject().ActiveSelf());
      Seconds(1);
      EXPECT_LT(walker.Transform()->Position().y, -1);  // fell through the hole
      Seconds(30);
      if (c.restorable) {
        EXPECT_EQ(states, (std::vector<bool>{true, false}));
        EXPECT_TRUE(renderer->Enabled());
        EXPECT_TRUE(tile._colliderGround->Enabled());
        EXPECT_EQ(renderer->SharedMaterial(), intact);
        EXPECT_FALSE(tile._destroyedObstacle->GetGameObject().ActiveSelf());
      } else {
        EXPECT_EQ(states, std::vector<bool>{true});
        EXPECT_FALSE(renderer->Enabled());
      }
    }
    // The next case builds its tile and walker at the same spot, so both are removed and one step
    // is run first.
    platform::Object::Destroy(tile.GetGameObject());
    platform::Object::Destroy(walker.GetGameObject());
    Steps(1);
  }
}

TEST_F(GlassBridgeTest, RepeatedStepsDoNotHoldUpTheBreak) {
  auto& tile = Tile({0, 0, 0});
  auto& walker = Walker({10, 0.31f, 0}, false);
  Steps(1);
  // The walker enters and leaves three times. If each step restarted the countdown, the ground
  // could still be enabled when the loop ends.
  for (int i = 0; i < 3; ++i) {
    MoveTo(walker, {0, 0.31f, 0});
    MoveTo(walker, {10, 0.31f, 0});
  }
  EXPECT_TRUE(tile.IsDeactivate());
  EXPECT_FALSE(tile._colliderGround->Enabled());  // broke 0.2 s after the first step
}

TEST_F(GlassBridgeTest, AnExtraRendererTileSwitchesEveryRenderer) {
  auto& go = GameObject::Create("Tile");
  auto& main = go.AddComponent<platform::render::MeshRenderer>();
  auto& extra = GameObject::Create("Edge", &go.GetTransform()).AddComponent<platform::render::MeshRenderer>();
  // Only renderers are assigned here, no colliders, materials or obstacle, and Deactivate is
  // called directly instead of through a step.
  auto& tile = go.AddComponent<Ch::FallingPlatformWithAnyRenderer>();
  tile._renderer = Ref<platform::render::Renderer>(&main);
  tile._renderers.emplace_back(&extra);
  tile.Deactivate(true);
  EXPECT_FALSE(main.Enabled());
  EXPECT_FALSE(extra.Enabled());
  tile.Deactivate(false);
  EXPECT_TRUE(extra.Enabled());
}

TEST_F(GlassBridgeTest, BotsGoToTheNearestIntactTileAndAreSentOnWhenItCracks) {
  auto& row = Row(0, 3);  // tiles at x 0, 3, 6
  auto& trigger = GameObject::Create("BotTrigger").AddComponent<Ch::SetFallingPlatformsTrigger>();
  trigger._fallingPlatformSector = Ref<Ch::FallingPlatformSector>(&row);
  // All tiles share the same y and z, so x alone decides: the bot at 3.5 is 0.5 from tile 1, and
  // the other at -1 is nearest to tile 0. Once tile 1 cracks, the bot is 2.5 from tile 2 and 3.5
  // from tile 0, so it moves on to tile 2.
  auto& bot = course.MakeMember<RoutedMember>("Bot", false, {3.5f, 5, -4});
  auto& other = course.MakeMember<RoutedMember>("Other", false, {-1, 5, -4});
  trigger.RegisterBot(&bot);  // before Initialise: ignored
  EXPECT_TRUE(bot.routes.empty());
  trigger.Initialise();
  trigger.RegisterBot(&bot);
  // The second registration of the same bot must not send it a second route, hence the single
  // entry expected below.
  trigger.RegisterBot(&bot);
  trigger.RegisterBot(&other);
  ASSERT_EQ(bot.routes.size(), 1u);
  EXPECT_EQ(bot.Target(), &row._platforms[1]->GetGameObject());
  EXPECT_EQ(other.Target(), &row._platforms[0]->GetGameObject());
  row._platforms[1]->DeactivatePlate();
  // No simulation step runs between the crack and this check, so the new route has to be sent from
  // within DeactivatePlate.
  ASSERT_EQ(bot.routes.size(), 2u);
  EXPECT_EQ(bot.Target(), &row._platforms[2]->GetGameObject());
  EXPECT_EQ(other.routes.size(), 1u);  // its tile still stands
  row.DeactivateAllPlate();
  Seconds(0.3);
  EXPECT_EQ(bot.Target(), nullptr);  // nothing left: the bot stops
  EXPECT_TRUE(bot.routes.back().empty());
  EXPECT_EQ(row.FindClosestPlatform(*bot.Transform()), nullptr);
  trigger.DisposeSetFallingSectorTrigger();
  EXPECT_TRUE(trigger.MovingData().empty());
}

TEST_F(GlassBridgeTest, TiesGoToTheFirstTile) {
  auto& row = Row(0, 3);
  auto& probe = GameObject::Create("Probe");
  // At x 1.5 the probe is exactly 1.5 from both tile 0 and tile 1, so list order has to settle it.
  probe.GetTransform().SetPosition({1.5f, 0, 0});
  EXPECT_EQ(row.FindClosestPlatform(probe.GetTransform()), row._platforms[0].Get());
}

TEST_F(GlassBridgeTest, TheBridgeKeepsExactlyOneSolidTilePerRow) {
  auto& location = Course<GB::GlassBridgeLocation>(2);
  auto& controller = GameObject::Create("Bridge").AddComponent<Ch::FallingPlatformSectorController>();
  for (int r = 0; r < 4; ++r) controller._fallingPlatformSector.emplace_back(&Row(50.0f + 3.0f * r, 2));
  location._fallingPlatformController = Ref<Ch::FallingPlatformSectorController>(&controller);
  Steps(1);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  for (auto& row : controller._fallingPlatformSector) {
    int solid = 0;
    // Counts tiles that cannot fall. Which of the two is solid is left open; only the number per
    // row is fixed.
    for (auto& tile : row->_platforms) solid += tile->CanBeFalling() ? 0 : 1;
    EXPECT_EQ(solid, 1);
  }
}

TEST_F(GlassBridgeTest, TheCatcherTeleportsMembersAndTheOwnersOfRagdollBones) {
  // The box covers x and z from -10 to 10 and y from -11 to -9. Everything else starts outside it,
  // so no teleport can happen before the moves below.
  auto& catcher = Box("Catcher", {0, -10, 0}, {20, 2, 20}, nullptr);
  auto& point = GameObject::Create("Point");
  point.GetTransform().SetPosition({0, 5, 40});
  catcher.AddComponent<Ch::CharacterTeleportTrigger>()._teleportPoints.emplace_back(&point.GetTransform());
  auto& player = Member("Player", true, {30, 0, 0});
  auto& bot = Member("Bot", false, {-30, 0, 0});
  auto& ragdoll = bot.GetGameObject().AddComponent<Pelorn::qCharacterController::qRagdoll>();
  auto& bone = GameObject::Create("Bone");  // a loose bone of the bot's ragdoll
  bone.GetTransform().SetPosition({-30, 0, 10});
  bone.AddComponent<platform::physics::SphereCollider>().SetRadius(0.2f);
  bone.AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
  bone.AddComponent<Pelorn::qCharacterController::qDamageReceiver>().ragdoll =
      Ref<Pelorn::qCharacterController::qRagdoll>(&ragdoll);
  // The stone has the same collider and body as the bone but no qDamageReceiver, so its entry must
  // add no teleport to either list.
  auto& stone = GameObject::Create("Stone");
  stone.GetTransform().SetPosition({-30, 0, 20});
  stone.AddComponent<platform::physics::SphereCollider>().SetRadius(0.2f);
  stone.AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
  Steps(1);
  MoveTo(player, {0, -10, 0});
  // Only the bone enters; the bot's own body stays at x -30. Its teleport therefore proves that
  // the owner was found through the bone's ragdoll reference.
  bone.GetTransform().SetPosition({1, -10, 0});
  stone.GetTransform().SetPosition({-1, -10, 0});
  Steps(2);
  EXPECT_EQ(player.teleports, std::vector<Vector3>{point.GetTransform().Position()});
  EXPECT_EQ(bot.teleports, std::vector<Vector3>{point.GetTransform().Position()});
}

}  // namespace
}  // namespace climb::testing
