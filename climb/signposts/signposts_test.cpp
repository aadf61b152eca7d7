// Save-point signposts: the tip board's rhythm, and drones only for items still lying.
#include <gtest/gtest.h>

#include "climb/climb_types.h"
#include "climb/course/challenge_moving_platform.h"
#include "climb/testing/climb_fixture.h"
#include "platform/render/renderer.h"

namespace climb::testing {
namespace {

namespace Anim = Kordel::Script::Core::Ascendo::Animation;
using Kordel::Script::Data::ProgressCollectableItemType;

class SignpostsTest : public ClimbFixture {
 protected:
  // The drone template names its component by a type string, so the climb types are registered
  // before a test spawns from it. The tests tell the two materials apart by pointer.
  SignpostsTest() {
    Kordel::Script::RegisterClimbTypes();
    on->SetIdentity("", "", "on");
    off->SetIdentity("", "", "off");
  }
  // The arrow count may be zero, which leaves the renderer list empty. Renderers and materials are
  // assigned after the component is added, so the two update calls come last and put the starting
  // state, index 0 and sphere on, onto the renderers.
  Anim::TipBoardArrowAnimation& Board(int arrows) {
    auto& go = GameObject::Create("Board");
    auto& board = go.AddComponent<Anim::TipBoardArrowAnimation>();
    for (int i = 0; i < arrows; ++i)
      board._arrowRenderers.emplace_back(&GameObject::Create("Arrow", &go.GetTransform()).AddComponent<platform::render::MeshRenderer>());
    board._sphereRenderer =
        platform::Ref<platform::render::Renderer>(&GameObject::Create("Sphere", &go.GetTransform()).AddComponent<platform::render::MeshRenderer>());
    board._enableArrowMaterial = platform::AssetRef<platform::render::Material>(on);
    board._disableArrowMaterial = platform::AssetRef<platform::render::Material>(off);
    board.UpdateArrowMaterials();
    board.UpdateSphereMaterial();
    return board;
  }
  std::shared_ptr<platform::render::Material> on = std::make_shared<platform::render::Material>();
  std::shared_ptr<platform::render::Material> off = std::make_shared<platform::render::Material>();
};

TEST_F(SignpostsTest, TheTipBoardWalksItsLitArrowAndBlinksItsSphere) {
  struct Case {
    int arrows;
    std::vector<int> lit;       // after each half second
    std::vector<bool> sphere;
  };
  // The arrow index wraps at the arrow count: with three arrows it goes from 0 to 1, 2, back to 0
  // and on to 1. The sphere keeps half that pace, changing between the first and second samples
  // and again between the third and fourth.
  const Case cases[] = {
      {3, {1, 2, 0, 1}, {true, false, false, true}},
      {0, {0, 0, 0, 0}, {true, false, false, true}},  // no arrows: only the sphere blinks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrows);
    auto& board = Board(c.arrows);
    // The board overrides no Update of its own, so its UpdateHandler needs a caller; listing the
    // board with an updater gives it one.
    auto& updater = GameObject::Create("Updater").AddComponent<Kordel::Script::Core::Ascendo::CheckPointUpdater>();
    updater._staticTipBoardArrowAnimation.emplace_back(&board);
    Seconds(0.04);  // samples just after each change, clear of the frames' rounding
    // With the lead-in the samples fall at 0.54, 1.04, 1.54 and 2.04 s, while the arrow is due at
    // multiples of _changeSpeed, 0.5 s.
    for (std::size_t step = 0; step < c.lit.size(); ++step) {
      Seconds(0.5);
      EXPECT_EQ(board.CurrentArrowIndex(), c.lit[step]) << step;
      EXPECT_EQ(board.IsSphereEnabled(), c.sphere[step]) << step;
    }
    // The row without arrows has no renderer to index. In the other row the last lit index is 1,
    // so arrow 1 must hold the lit material and arrow 0 the unlit one; a row ending on index 0
    // would make these two checks contradict each other.
    if (c.arrows > 0) {
      EXPECT_EQ(board._arrowRenderers[static_cast<std::size_t>(c.lit.back())]->SharedMaterial().get(), on.get());
      EXPECT_EQ(board._arrowRenderers[0]->SharedMaterial().get(), off.get());
    }
    platform::Object::DestroyNow(updater.GetGameObject());
    platform::Object::DestroyNow(board.GetGameObject());
  }
}

TEST_F(SignpostsTest, DronesAppearOnlyForItemsStillLyingAndABoardOnlyWhenAsked) {
  // Both icons start inactive, so an active one later shows that the drone switched it on. The
  // refs 2 and 3 match the ids of the children, and the order of the children fixes the GetChild
  // indexes checked at the end.
  auto drone = std::make_shared<platform::Template>(
      "Drone", "Drone.json", "",
      platform::Json::parse(R"({"objects": [{"id": 1, "name": "Drone", "components": [
        {"type": "_Kordel.Script.Core.Ascendo.CheckPointDrone", "fields": {"_iconsOnType": [
          {"ProgressCollectableItemType": "Coin", "Icon": {"ref": 2}},
          {"ProgressCollectableItemType": "Chest", "Icon": {"ref": 3}}]}}],
        "children": [{"id": 2, "name": "CoinIcon", "active": false}, {"id": 3, "name": "ChestIcon", "active": false}]}]})"));
  // Called for the savePoints it fills; entry 0 belongs to challenge 1.
  auto& course = Course(2);
  (void)course;
  auto* savePoint = savePoints[0];
  savePoint->_checkPointArrow = platform::AssetRef<platform::Template>(drone);
  savePoint->_arrowBoardDataProvider.NeedSpawn = false;
  auto& lying = GameObject::Create("ChestPoint");
  GameObject::Create("Chest", &lying.GetTransform());
  auto& taken = GameObject::Create("CoinPoint");
  auto& hover = GameObject::Create("Hover");
  // Both entries share one hover point, so its child count covers both items: a drone for the
  // empty CoinPoint would make it 2.
  savePoint->_progressCollectablePointsData = {
      {ProgressCollectableItemType::Coin, platform::Ref<platform::Transform>(&hover.GetTransform()),
       platform::Ref<platform::Transform>(&taken.GetTransform())},
      {ProgressCollectableItemType::Chest, platform::Ref<platform::Transform>(&hover.GetTransform()),
       platform::Ref<platform::Transform>(&lying.GetTransform())},
  };
  savePoint->ActivateSignposts();
  EXPECT_EQ(savePoint->TipBoard(), nullptr);
  // Asserted rather than expected, because the lines below index into the spawned child.
  ASSERT_EQ(hover.GetTransform().ChildCount(), 1);
  auto& spawned = hover.GetTransform().GetChild(0);
  EXPECT_FALSE(spawned.GetChild(0).GetGameObject().ActiveSelf());  // coin icon
  EXPECT_TRUE(spawned.GetChild(1).GetGameObject().ActiveSelf());   // chest icon
}

// The expected positions treat _speed as the seconds one leg takes: the 10 units from A to B are
// half done after 1 s and finished at 2 s. With a _delay of 1 the way back starts at 3 s and is
// half done at 4 s.
TEST_F(SignpostsTest, AMovingPlatformRunsItsLegsOnThePhysicsStepAndRestsAtEachEnd) {
  auto& a = GameObject::Create("A");
  auto& b = GameObject::Create("B");
  b.GetTransform().SetPosition({0, 0, 10});
  auto& plat = GameObject::Create("Platform");
  plat.GetTransform().SetPosition({5, 5, 5});
  auto& mover = GameObject::Create("Mover").AddComponent<Kordel::Script::Core::Ascendo::ChallengeMovingPlatform>();
  mover._platform = platform::Ref<platform::Transform>(&plat.GetTransform());
  mover._startTransform = platform::Ref<platform::Transform>(&a.GetTransform());
  mover._endTransform = platform::Ref<platform::Transform>(&b.GetTransform());
  mover._speed = 2;
  mover._delay = 1;
  Steps(1);
  auto z = [&] { return plat.GetTransform().Position().z; };
  Seconds(1);
  EXPECT_NEAR(z(), 5, 0.3);
  Seconds(1.5);  // arrived at 2 s, resting
  EXPECT_NEAR(z(), 10, 1e-3);
  Seconds(1.5);  // back on the way from 3 s
  EXPECT_NEAR(z(), 5, 0.3);
  // Disposed halfway along the return leg, where a platform still being driven would be near 0 a
  // second later.
  mover.Dispose();
  const float stopped = z();
  Seconds(1);
  EXPECT_EQ(z(), stopped);
}

}  // namespace
}  // namespace climb::testing
