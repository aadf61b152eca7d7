/*
 * Tests the chest scene on a model built in code, with the engine ticked by hand so that tween
 * times can be checked exactly. The tests call the animations manager and the keyframe player as a
 * window and the clips would, then look at the recorded triggers, the camera's transform and the
 * bursts that play. The default animation speed of 2 halves the times, and the expected numbers
 * follow from that.
 */
#include <gtest/gtest.h>

#include "meta/chest/chest_scene.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Chest {
namespace {

using Meta::Chest::ChestRewardRarity;
using platform::animation::Animator;
using platform::animation::AnimatorCall;

// Epic and Legendary rank above Rare and still get the common scene, so the mapping is an equality
// test and not a threshold.
TEST(ChestViewRarityTest, OnlyRarePacksGetTheRareScene) {
  const std::pair<ChestRewardRarity, ChestViewRarity> rows[] = {
      {ChestRewardRarity::None, ChestViewRarity::Common},      {ChestRewardRarity::Common, ChestViewRarity::Common},
      {ChestRewardRarity::Rare, ChestViewRarity::Rare},        {ChestRewardRarity::Epic, ChestViewRarity::Common},
      {ChestRewardRarity::Legendary, ChestViewRarity::Common},
  };
  for (auto [pack, view] : rows) EXPECT_EQ(ChestRewardPackDataExtensions::ToChestViewRarity(pack), view);
}

// A chest model: an animator with the two clips, the camera with its rest point, six bursts.
class ChestSceneTest : public ::testing::Test {
 protected:
  ChestSceneTest() {
    auto controller = std::make_shared<platform::animation::AnimatorController>();
    // Lengths are at normal speed; at the chest's speed of 2 they become 0.8 s and 1.2 s.
    controller->animationClips.push_back({"ChestDropInAnimation", 1.6f, {}});
    controller->animationClips.push_back({"DefaultChestOpenAnimation", 2.4f, {}});
    controller->parameters.push_back({"DropChest", platform::animation::AnimatorControllerParameterType::Trigger});
    controller->parameters.push_back({"OpenChest", platform::animation::AnimatorControllerParameterType::Trigger});
    auto& root = platform::GameObject::Create("Chest");
    auto& model = platform::GameObject::Create("Model", &root.GetTransform());
    // Starts hidden, so that a test can see DropChest switch it on.
    model.SetActive(false);
    animator = &model.AddComponent<Animator>();
    animator->SetController(controller);
    auto& cameraObject = platform::GameObject::Create("Camera", &root.GetTransform());
    auto& rest = platform::GameObject::Create("CameraRest", &root.GetTransform());
    // Away from the origin, so that a camera brought back here can be told from one that never
    // moved.
    rest.GetTransform().SetPosition({0, 2, -5});
    camera = &cameraObject.GetTransform();
    tweener = &root.AddComponent<ChestCameraTweener>();
    tweener->cameraTransform = camera;
    tweener->startCameraPosition = &rest.GetTransform();
    particles = &root.AddComponent<ChestParticleManager>();
    // The loop runs over the addresses of the six references, so each slot gets its own particle
    // system.
    for (auto* slot : {&particles->defaultChestOpenParticleSystem, &particles->defaultExplodeParticleSystem,
                       &particles->defaultRewardParticle, &particles->rareChestOpenParticleSystem,
                       &particles->rareChestExplodeParticleSystem, &particles->rareRewardParticle}) {
      auto& burst = platform::GameObject::Create("Burst", &root.GetTransform());
      auto& system = burst.AddComponent<platform::render::ParticleSystem>();
      // With play on awake off and the system stopped, IsPlaying can turn true only through a
      // later Play.
      system.main.playOnAwake = false;
      system.Stop();
      *slot = &system;
    }
    keyframes = &root.AddComponent<ChestKeyframePlayer>();
    keyframes->chestCameraTweener = tweener;
    keyframes->chestParticleManager = particles;
    chest = &root.AddComponent<ChestAnimationsManager>();
    chest->chestAnimator = animator;
    chest->chestCameraTweener = tweener;
    chest->chestParticleManager = particles;
    engine.Tick(0);
  }

  // Keeps just the trigger calls out of what the animator recorded, in the order they were made.
  std::vector<std::string> Triggers() const {
    std::vector<std::string> out;
    for (const AnimatorCall& call : animator->Calls())
      if (call.kind == AnimatorCall::Kind::SetTrigger) out.push_back(call.Name());
    return out;
  }
  void Advance(double seconds) {
    // Small steps let a sequence pass from its wait into its tween as it would frame by frame. The
    // 1e-9 margin absorbs the rounding of the summed steps, which could otherwise add one tick too
    // many.
    for (double t = 0; t < seconds - 1e-9; t += 0.01) engine.Tick(0.01);
  }

  platform::LogCapture log{true};
  // Declared before the pointers and built before the constructor body, so the engine exists when
  // the first object is created.
  platform::Engine engine;
  Animator* animator = nullptr;
  platform::Transform* camera = nullptr;
  ChestCameraTweener* tweener = nullptr;
  ChestParticleManager* particles = nullptr;
  ChestKeyframePlayer* keyframes = nullptr;
  ChestAnimationsManager* chest = nullptr;
};

TEST_F(ChestSceneTest, ClipLengthsAtTheChestSpeedTimeTheWindow) {
  // 1.6 / 2 = 0.8; the next line is 2.4 / 2 = 1.2.
  EXPECT_FLOAT_EQ(chest->GetAnimationDuration("ChestDropInAnimation"), 0.8f);
  EXPECT_FLOAT_EQ(chest->GetAnimationDuration("DefaultChestOpenAnimation"), 1.2f);
  // The speed is applied once, however often the window asks.
  EXPECT_FLOAT_EQ(animator->speed, 2.0f);
  // A missing clip yields 0, so a window waiting on it would go on at once.
  EXPECT_FLOAT_EQ(chest->GetAnimationDuration("NoSuchClip"), 0.0f);

  EXPECT_FLOAT_EQ(chest->DropChest(), 0.8f);
  EXPECT_TRUE(animator->GetGameObject().ActiveSelf());
  // DropChest has passed the speed on to the camera: 1 / 2 = 0.5.
  EXPECT_FLOAT_EQ(tweener->offsetSpeedTime, 0.5f);
  EXPECT_FLOAT_EQ(chest->OpenChest(), 1.2f);
  EXPECT_EQ(Triggers(), (std::vector<std::string>{"DropChest", "OpenChest"}));
}

TEST_F(ChestSceneTest, OpeningSwingsTheCameraAfterItsWaitAndShakesOnTheKeyframe) {
  chest->DropChest();
  // Taken after the drop-in and before the opening, as only the opening starts the swing.
  const platform::Quaternion before = camera->Rotation();
  chest->OpenChest();
  // 0.5 x 1.15 s of waiting, then 0.5 x 0.6 s of rotation.
  Advance(0.55);
  // 0.55 s is still inside the 0.575 s wait, so the camera must not have turned yet.
  EXPECT_TRUE(platform::Quaternion::Angle(camera->Rotation(), before) < 0.01f);
  // Brings the total to 0.90 s, just past the end of the swing at 0.875 s.
  Advance(0.35);
  EXPECT_TRUE(platform::Quaternion::Angle(camera->Rotation(), platform::Quaternion::Euler({-27.4f, 23.7f, 4.43f})) < 0.5f);
  EXPECT_FALSE(tweener->CameraMoveSequence().IsActive());

  const platform::Quaternion swung = camera->Rotation();
  // Called directly, in place of the clip event that would trigger it.
  keyframes->ShakeCamera();
  // The wait of 0.3 x 0.5 and the shake of 1.5 x 0.5 add up to 0.9 s.
  EXPECT_FLOAT_EQ(tweener->ShakeSequence().Duration(), 0.15f + 0.75f);
  Advance(0.1);
  // 0.1 s falls within the 0.15 s wait, so the camera still holds the swung rotation.
  EXPECT_TRUE(platform::Quaternion::Angle(camera->Rotation(), swung) < 0.01f);
  // 0.95 s in total, past the 0.9 s the shake sequence lasts.
  Advance(0.85);
  EXPECT_FALSE(tweener->ShakeSequence().IsActive());

  chest->ResetChest();
  // The way back takes 0.6 s, 0.3 s for the move and 0.3 s for the turn, so 0.7 s covers both.
  Advance(0.7);
  // The height of the rest point set in the fixture.
  EXPECT_NEAR(camera->Position().y, 2.0f, 1e-3f);
  EXPECT_TRUE(platform::Quaternion::Angle(camera->Rotation(), platform::Quaternion::Euler({7, 0, 0})) < 0.5f);
}

TEST_F(ChestSceneTest, KeyframesPlayTheBurstsOfTheChestsRarity) {
  chest->SetRarity(ChestViewRarity::Rare);
  keyframes->PlayOpenParticle();
  keyframes->PlayRewardParticle();
  EXPECT_TRUE(particles->rareChestOpenParticleSystem->IsPlaying());
  EXPECT_TRUE(particles->rareRewardParticle->IsPlaying());
  EXPECT_FALSE(particles->defaultChestOpenParticleSystem->IsPlaying());
  // Epic maps to the common scene, so this changes the rarity between bursts and the next one must
  // follow it.
  chest->SetRarity(ChestRewardPackDataExtensions::ToChestViewRarity(ChestRewardRarity::Epic));
  keyframes->PlayExplodeParticle();
  EXPECT_TRUE(particles->defaultExplodeParticleSystem->IsPlaying());
  // The rare explosion has not been played before in this test, so a playing one would mean the
  // old rarity was still in use.
  EXPECT_FALSE(particles->rareChestExplodeParticleSystem->IsPlaying());
}

}  // namespace
}  // namespace Kordel::Script::Chest
