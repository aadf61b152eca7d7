// The ferris wheel: upright cabins, throwing from the seat and the pteranodons that keep coming.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/throw/light_throw_manager.h"
#include "minigames/ferris_wheel/ferris_wheel.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/content/asset.h"
#include "platform/ui/ui_driver.h"
#include "ui/overlays/gameplay_overlays.h"

namespace minigames::testing {
namespace {

namespace FW = Kordel::Script::Core::MiniGames::Attractions::FerrisWheel;
namespace PT = Kordel::Script::Core::MiniGames::Attractions::Pteranodon;
namespace Throw = Kordel::Script::Core::Throw;

// Builds a template in memory: one root object carrying a single component. The type string
// selects that component, so a caller must pass its full dotted name.
std::shared_ptr<platform::Template> OneComponentTemplate(const std::string& name, const std::string& type) {
  platform::Json root = {{"name", name}, {"id", 1}, {"components", platform::Json::array({platform::Json{{"type", type}}})}};
  return std::make_shared<platform::Template>(name, "", "", platform::Json{{"objects", platform::Json::array({root})}});
}

// Puts a throw manager under the rider; MakeWheel then adds a one-cabin wheel. The spawner, hub
// and cabin pointers stay null until MakeWheel has run.
class FerrisWheelTest : public RideFixture {
 protected:
  FerrisWheelTest() {
    auto& hand = GameObject::Create("ThrowManager", &rider->GetTransform());
    throws = &hand.AddComponent<Throw::LightThrowManager>();
    // ThrowFades counts animation fades by this same name, so the two strings must stay equal.
    throws->_settings._throwAnimationName = "Throw";
  }

  FW::FerrisWheelController& MakeWheel() {
    auto& go = GameObject::Create("Wheel");
    // Kept inactive until every reference below is filled in, so that the components do not start
    // up on a half-wired wheel.
    go.SetActive(false);
    hub = &Point("Hub", {0, 10, 0}, &go.GetTransform());
    cabin = &Point("Cabin", {0, 0, 0}, hub);
    auto& part = cabin->GetGameObject().AddComponent<FW::FerrisWheelCabin>();
    part._rotator = platform::Ref<Transform>(hub);
    auto& model = go.AddComponent<FW::FerrisWheelAttraction>();
    model._parts = {platform::Ref<FW::FerrisWheelCabin>(&part)};
    model._places = {Seat(*cabin)};
    spawner = &go.AddComponent<PT::PteranodonSpawner>();
    spawner->_pteranodon = platform::AssetRef<platform::Template>(
        OneComponentTemplate("Pteranodon", "_Kordel.Script.Core.MiniGames.Attractions.Pteranodon.PteranodonEnemy"));
    auto& controller = go.AddComponent<FW::FerrisWheelController>();
    controller._rotationObject = platform::Ref<Transform>(hub);
    controller._rotationAxis = {0, 0, 1};
    controller._attraction = platform::Ref<AB::AttractionBase>(&model);
    controller._playerStartPoint = platform::Ref<Transform>(&Point("Start", {0, 0, 0}));
    controller._playerEndPoint = platform::Ref<Transform>(&Point("End", {4, 0, 0}));
    // One turn makes a whole ride. A turn takes about 10 s, so a test can outlast the ride by
    // stepping a little further.
    controller._circleCount = 1;
    controller._throwableObject = platform::AssetRef<platform::Template>(
        OneComponentTemplate("Ball", "_Kordel.Script.Core.Throw.ThrowableObject"));
    controller.enemySpawner = platform::Ref<PT::PteranodonSpawner>(spawner);
    controller._panelManager = &panels;
    controller._playerManager = players;
    go.SetActive(true);
    Steps(1);
    return controller;
  }
  int ThrowFades() const {
    int n = 0;
    for (const auto& name : Fades()) n += name == "Throw";
    return n;
  }

  Throw::LightThrowManager* throws = nullptr;
  PT::PteranodonSpawner* spawner = nullptr;
  Transform* hub = nullptr;
  Transform* cabin = nullptr;
};

// The three clicks come with no step between them, so they share one moment of game time and must
// give a single throw.
TEST_F(FerrisWheelTest, TheRiderAimsInManualModeAndManyClicksWithinASecondThrowOnce) {
  auto& wheel = MakeWheel();
  wheel.StartAttraction();
  EXPECT_EQ(Fades().front(), "Aim");
  EXPECT_TRUE(throws->UseManualShooting());
  EXPECT_TRUE(throws->InEnterThrowMode()) << "holding a throwable";
  platform::ui::UIDriver driver(*engine);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Click("ThrowButton"));
  StepSeconds(0.4);
  EXPECT_EQ(ThrowFades(), 1);
  // With the 0.4 s before it, this puts the fourth click 1.4 s after the first ones, outside their
  // one-second window.
  StepSeconds(1);
  ASSERT_TRUE(driver.Click("ThrowButton"));
  StepSeconds(0.4);
  EXPECT_EQ(ThrowFades(), 2) << "a new window";

  // Brings the total to 0.4 + 1 + 0.4 + 10 = 11.8 s, more than the single turn the ride lasts.
  StepSeconds(10);
  EXPECT_FALSE(wheel.IsStarted());
  EXPECT_FALSE(throws->UseManualShooting()) << "automatic again after the ride";
  EXPECT_FALSE(throws->InEnterThrowMode());
  EXPECT_FALSE(panels.LoadPanel<Kordel::Script::UI::Controller::FerrisWheelOverlayController>()->IsOpened());
}

// Each pass checks where an enemy appears, removes it and counts the frames until its successor.
// Six passes sample the random direction several times.
TEST_F(FerrisWheelTest, PteranodonsComeFromAheadAndAHitOneIsReplacedASecondLater) {
  auto& wheel = MakeWheel();
  wheel.StartAttraction();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    auto* enemy = spawner->CurrentEnemy();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetTransform().Parent(), cabin) << "rides along with the cabin";
    const Vector3 offset = enemy->GetTransform().Position() - cabin->Position();
    EXPECT_NEAR(offset.y, 5.0f, 1e-3f);
    // Height is dropped because the 20 units and the 15 degrees are both measured in the
    // horizontal plane; the 5 units of height are checked separately.
    const Vector3 flat{offset.x, 0, offset.z};
    EXPECT_NEAR(flat.Magnitude(), 20.0f, 1e-3f);
    EXPECT_LE(Vector3::Angle(flat, {cabin->Forward().x, 0, cabin->Forward().z}), 15.0f + 1e-3f);
    enemy->Deactivate();  // hit
    int frames = 0;
    // The cap of 100 frames ends the loop if no enemy comes. At 50 steps a second, the expected
    // delay is 50 frames.
    while (!spawner->CurrentEnemy() && frames < 100) {
      Steps(1);
      ++frames;
    }
    EXPECT_NEAR(frames, 50, 1) << "the next one a second later";
  }
  auto* last = spawner->CurrentEnemy();
  ASSERT_NE(last, nullptr);
  wheel.StopAttraction();
  // Twice the respawn delay, so a replacement still pending when the ride stopped would have
  // appeared by now.
  StepSeconds(2);
  EXPECT_EQ(spawner->CurrentEnemy(), nullptr) << "the ride's end is not replaced";
}

TEST_F(FerrisWheelTest, CabinsStayUprightThroughAFullTurn) {
  auto& wheel = MakeWheel();
  (void)wheel;
  for (int step = 0; step < 500; ++step) {  // 10 s: one turn of the wheel
    Steps(1);
    // Comparing with the identity rotation catches a tilt about any axis, not just the wheel's.
    // ASSERT stops at the first bad step instead of reporting up to 500.
    ASSERT_LT(platform::Quaternion::Angle(cabin->Rotation(), platform::Quaternion::Identity()), 0.5f) << step;
  }
}

}  // namespace
}  // namespace minigames::testing
