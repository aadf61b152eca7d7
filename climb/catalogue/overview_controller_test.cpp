// The course fly-through: the scene load waits only for its start; a skip or the end switches
// back and signals half a second later.
#include <gtest/gtest.h>

#include "climb/catalogue/overview_controller.h"
#include "climb/testing/climb_fixture.h"

namespace climb::testing {
namespace {

class OverviewTest : public ClimbFixture {
 protected:
  // Builds an overview with its own dolly camera and render camera, and keeps the default duration
  // of 20 seconds on which the timings below rest.
  Kordel::Script::Core::Ascendo::OverviewController& Overview() {
    auto& cameraGo = GameObject::Create("OverviewCamera");
    auto& dolly = cameraGo.AddComponent<platform::camera::TrackedDolly>();
    // Points straight at the dolly's field, so a test can read the path position at any moment.
    dollyPosition = &dolly.pathPosition;
    auto& go = GameObject::Create("Overview");
    auto& overview = go.AddComponent<Kordel::Script::Core::Ascendo::OverviewController>();
    overview._camera = platform::Ref<platform::camera::VirtualCamera>(&cameraGo.AddComponent<platform::camera::VirtualCamera>());
    overview._renderCamera = platform::Ref<GameObject>(&GameObject::Create("RenderCamera"));
    overview.OnCompleteCommand.Subscribe([this] { completedAt = platform::Time::GameTime(); });
    return overview;
  }
  float* dollyPosition = nullptr;
  // Game time does not go below zero, so a negative value means that the signal has not come yet.
  double completedAt = -1;
};

TEST_F(OverviewTest, TheRequirementEndsOnceTheFlightStartsAndTheFlightEndsHalfASecondAfterItsPath) {
  auto& overview = Overview();
  bool met = false;
  auto& host = GameObject::Create("Host").AddComponent<platform::Behaviour>();
  // The lambda takes its objects as parameters and captures nothing. The closure is gone after
  // this statement while the coroutine lives on, so captures would dangle.
  host.StartRoutine([](Kordel::Script::Core::Ascendo::OverviewController& o, bool& done) -> platform::Routine {
    co_await o.WaitUntilRequirementMet();
    done = true;
  }(overview, met));
  const double start = platform::Time::GameTime();
  Steps(2);
  EXPECT_TRUE(met);
  Seconds(10);
  EXPECT_NEAR(*dollyPosition, 0.5f, 0.01f);
  // About 20.25 seconds in, the path is finished and the cameras are switched, but the signal due
  // at 20.5 is still to come.
  Seconds(10.25);
  EXPECT_LT(completedAt, 0);
  EXPECT_FALSE(overview._camera->GetGameObject().ActiveSelf());
  // Passes 20.5 seconds, made of 20 for the path and 0.5 for the delay.
  Seconds(0.4);
  EXPECT_NEAR(completedAt - start, 20.5, 0.05);
  EXPECT_FALSE(overview.GetGameObject().ActiveSelf());
}

// Three of 20 seconds leave the dolly near 0.15, well short of its end.
TEST_F(OverviewTest, ASkipStopsTheFlightAndSignalsHalfASecondLater) {
  auto& overview = Overview();
  overview.Play();
  Seconds(3);
  const float at = *dollyPosition;
  overview.SkipOverview();
  const double skippedAt = platform::Time::GameTime();
  Seconds(1);
  // Exact equality is intended: once the tween is killed nothing writes the position again.
  EXPECT_EQ(*dollyPosition, at);
  EXPECT_NEAR(completedAt - skippedAt, 0.5, 0.03);
  EXPECT_FALSE(overview._renderCamera->ActiveSelf());
  EXPECT_FALSE(overview.GetGameObject().ActiveSelf());
}

// Without a flight there is no routine or tween to stop, yet the switch and its delayed signal
// still run; 0.6 seconds is just past the delay.
TEST_F(OverviewTest, ASkipBeforePlayDoesNotFail) {
  auto& overview = Overview();
  overview.SkipOverview();
  Seconds(0.6);
  EXPECT_GT(completedAt, 0);
}

}  // namespace
}  // namespace climb::testing
