/*
 * Tests the shared skin model pool with three preview cameras, and the menu viewer on top of it.
 * The fixture gives the skins a small animated template, fills the pool and builds a stage per
 * camera with its own point and target texture. The pool tests then borrow and return in a chosen
 * order and look at the owner, the model's parent and the buffers on the cameras. The last test
 * goes through the viewer instead and steps engine time for the emotion delay.
 */
#include <gtest/gtest.h>

#include "meta/skin_view/character_skin_viewers.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/content/type_registry.h"
#include "platform/render/texture.h"

namespace Kordel::Script::Meta {
namespace {

using platform::render::Camera;
using platform::render::CameraEvent;
using platform::render::RenderTexture;

// Three skins with a model each, a hidden cache and three preview stages.
class SkinViewTest : public testing::MetaTest {
 protected:
  SkinViewTest() {
    platform::animation::RegisterAnimationContentTypes();
    view = std::make_shared<platform::Template>(
        "Test/SkinView", "Test/SkinView.json", "",
        platform::Json::parse(R"({"objects": [{"id": 1, "name": "SkinView",
                                  "components": [{"type": "Platform.Animation.Animator"}]}]})"));
    // Templates must be in place before the pool is initialized, since it builds its models once
    // and skips skins that have none.
    for (auto& skin : skinsConfig->_skins) skin->_viewTemplate = platform::AssetRef<platform::Template>(view);
    MakeSkinManager();
    cache = &platform::GameObject::Create("Cache").GetTransform();
    pool = std::make_unique<CharacterSkinViewService>(*skins, cache);
    pool->Initialize();
    a = MakeStage("MenuCamera", pointA);
    b = MakeStage("ShopCamera", pointB);
    c = MakeStage("OfferCamera", pointC);
  }
  // The pool refers to the skin manager of the base fixture, so it goes while that one still
  // exists.
  ~SkinViewTest() override { pool.reset(); }

  Camera* MakeStage(const char* name, platform::Transform*& point) {
    auto& stage = platform::GameObject::Create(std::string(name) + "Stage");
    point = &platform::GameObject::Create("Point", &stage.GetTransform()).GetTransform();
    // Away from the origin, so that the zero local position checked after the last return shows a
    // real reset and not a pose that never changed.
    point->SetPosition({10, 0, 0});
    auto& camera = platform::GameObject::Create(name, &stage.GetTransform()).AddComponent<Camera>();
    camera.SetTargetTexture(std::make_shared<RenderTexture>(64, 64, 0));
    return &camera;
  }
  platform::Transform* ModelParent(const std::string& guid) { return pool->ModelOf(guid)->GetTransform().Parent(); }
  // Null stands for both no copy and an empty one; otherwise it is the texture that the first
  // recorded command reads from.
  std::shared_ptr<platform::render::Texture> CopySource(const std::string& guid, Camera* cam) {
    auto copy = pool->CopyCommandOf(guid, cam);
    return copy && !copy->Commands().empty() ? copy->Commands()[0].source : nullptr;
  }

  std::shared_ptr<platform::Template> view;
  platform::Transform* cache = nullptr;
  std::unique_ptr<CharacterSkinViewService> pool;
  platform::Transform *pointA = nullptr, *pointB = nullptr, *pointC = nullptr;
  Camera *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(SkinViewTest, TheFirstCameraRendersTheModelAndTheOthersCopyItsPicture) {
  auto* animator = pool->Borrow(PirateId, pointA, a);
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(pool->OwnerOf(PirateId), a);
  EXPECT_EQ(ModelParent(PirateId), pointA);
  EXPECT_TRUE(pool->ModelOf(PirateId)->ActiveSelf());
  // The owner renders the model directly and needs no buffer.
  EXPECT_EQ(a->CommandBufferCount(), 0);

  // Both cameras get the same animator, because there is only one model to animate.
  EXPECT_EQ(pool->Borrow(PirateId, pointB, b), animator);
  auto copy = pool->CopyCommandOf(PirateId, b);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name, std::string("Blit ") + PirateId + " to ShopCamera");
  EXPECT_EQ(b->GetCommandBuffers(CameraEvent::AfterEverything), (std::vector{copy}));
  EXPECT_EQ(CopySource(PirateId, b), a->TargetTexture());
  EXPECT_EQ(pool->Borrow("00000000-0000-4000-8000-00000000dead", pointC, c), nullptr);
}

TEST_F(SkinViewTest, WhenTheOwnerLeavesTheNextViewerGetsItsOwnPicture) {
  pool->Borrow(PirateId, pointA, a);
  pool->Borrow(PirateId, pointB, b);
  pool->Borrow(PirateId, pointC, c);
  // Held here so its released state can still be read after the pool has dropped its own
  // reference.
  auto oldCopy = pool->CopyCommandOf(PirateId, b);
  pool->Return(PirateId, a);

  EXPECT_EQ(pool->OwnerOf(PirateId), b);
  // At the new owner's point, not at its camera, and no longer copying over its own picture.
  EXPECT_EQ(ModelParent(PirateId), pointB);
  EXPECT_EQ(b->CommandBufferCount(), 0);
  EXPECT_TRUE(oldCopy->IsReleased());
  EXPECT_EQ(pool->CopyCommandOf(PirateId, b), nullptr);
  // The remaining viewer copies the new owner's picture.
  EXPECT_EQ(c->CommandBufferCount(), 1);
  EXPECT_EQ(CopySource(PirateId, c), b->TargetTexture());
}

TEST_F(SkinViewTest, TheLastReturnPutsTheModelBackIntoTheCache) {
  auto* animator = pool->Borrow(PirateId, pointA, a);
  pool->Borrow(PirateId, pointB, b);
  // The copying camera leaves first, which must not move the model; only the owner's return
  // empties the viewer list.
  pool->Return(PirateId, b);
  EXPECT_EQ(b->CommandBufferCount(), 0);
  pool->Return(PirateId, a);
  pool->Return(PirateId, a);  // not holding it any more: nothing
  EXPECT_EQ(pool->OwnerOf(PirateId), nullptr);
  EXPECT_FALSE(pool->ModelOf(PirateId)->ActiveSelf());
  // The animator pointer is still good, because the model is hidden and kept, not destroyed.
  EXPECT_FALSE(animator->Enabled());
  EXPECT_EQ(ModelParent(PirateId), cache);
  EXPECT_EQ(pool->ModelOf(PirateId)->GetTransform().LocalPosition(), platform::Vector3(0, 0, 0));
}

TEST_F(SkinViewTest, DisposingTakesTheCopiesOffTheLiveCamerasFirst) {
  pool->Borrow(RobotId, pointA, a);
  pool->Borrow(RobotId, pointB, b);
  auto copy = pool->CopyCommandOf(RobotId, b);
  pool->Dispose();
  EXPECT_EQ(b->CommandBufferCount(), 0);
  EXPECT_TRUE(copy->IsReleased());
}

TEST_F(SkinViewTest, AViewerShowsHidesAndFollowsTheWornSkin) {
  auto& object = platform::GameObject::Create("MenuViewer");
  auto& dance = object.AddComponent<Core::Emotions::DanceAnimation>();
  auto& viewer = object.AddComponent<MenuCharacterSkinViewer>();
  viewer._point = pointA;
  viewer._viewerCamera = a;
  // The derived Construct hides the base one, so the base has to be named; both are needed, one
  // for the pool and one for skin changes.
  viewer.CharacterSkinListViewerBase::Construct(*pool);
  viewer.Construct(*skins);
  engine->Tick(0);
  EXPECT_FALSE(object.ActiveSelf());

  // The first ShowSkin also initializes the viewer, and that is when it subscribes to skin
  // changes. SetSkinView below relies on it.
  viewer.ShowSkin(RobotId);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(viewer.CurrentGuid(), RobotId);
  EXPECT_EQ(pool->OwnerOf(RobotId), a);
  skins->SetSkinView(PirateId);
  EXPECT_EQ(viewer.CurrentGuid(), PirateId);
  EXPECT_EQ(pool->OwnerOf(RobotId), nullptr);

  // The delay is 0.5 s and the dance lasts 2 s: at 0.4 s it has not begun, at 0.6 s it runs, and
  // at 2.6 s it is over.
  viewer.PlayEmotionOnName("Dance_Wave", 0.5f, 2);
  engine->AdvanceSeconds(0.4);
  EXPECT_FALSE(dance.IsDancing());
  engine->AdvanceSeconds(0.2);
  EXPECT_TRUE(dance.IsDancing());
  engine->AdvanceSeconds(2.0);
  EXPECT_FALSE(dance.IsDancing());

  // An unknown skin leaves the viewer without a model, the previous one given back.
  viewer.ShowSkin("00000000-0000-4000-8000-00000000dead");
  EXPECT_EQ(viewer.CurrentGuid(), "");
  EXPECT_EQ(pool->OwnerOf(PirateId), nullptr);
  // Nothing is lent at this point, so hiding only switches the object off.
  viewer.HideSkin();
  EXPECT_FALSE(object.ActiveSelf());
}

}  // namespace
}  // namespace Kordel::Script::Meta
