// The ride lifecycle, the gate in front of a ride, the rotating rides and their moving parts.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "minigames/attractions/attraction_adv_booster.h"
#include "minigames/attractions/attraction_base.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace minigames::testing {
namespace {

namespace AC = Kordel::Script::Core::MiniGames::Attractions::Carousel;
namespace G = Kordel::Script::Core::Ascendo::Boosters;
namespace Trig = Kordel::Script::Core::Ascendo::Triggers::Base;
using platform::physics::RigidbodyConstraints;

// A rotating ride built in code: a turning hub with two seats, start and end points.
struct Ride {
  // The parts a test needs to reach, with what the ride reported in `starts`: true for each start,
  // false for each end.
  GameObject* root = nullptr;
  AB::RotationAttractionControllerBase* controller = nullptr;
  AB::AttractionBase* model = nullptr;
  Transform* hub = nullptr;
  Transform* seatA = nullptr;
  Transform* seatB = nullptr;
  Transform* end = nullptr;
  std::vector<bool> starts;
  std::vector<std::string> journal;
};

class AttractionsTest : public RideFixture {
 protected:
  // The controller and model types are parameters so that the carousel can use the same layout. By
  // default a ride has two laps, at the controller's own 10 s each.
  template <class Controller = AB::RotationAttractionControllerBase, class Model = AB::AttractionBase>
  Ride& MakeRide(int circles = 2) {
    auto& ride = rides_.emplace_back();
    auto& go = GameObject::Create("Ride");
    // Inactive while the components are added and wired, so the ride wakes up with its references
    // in place.
    go.SetActive(false);
    ride.root = &go;
    ride.hub = &Point("Hub", {0, 0, 0}, &go.GetTransform());
    ride.seatA = &Point("SeatA", {3, 0, 0}, ride.hub);
    ride.seatB = &Point("SeatB", {-3, 0, 0}, ride.hub);
    auto& start = Point("Start", {4, 0, 0}, &go.GetTransform());
    ride.end = &Point("End", {0, 0, 8}, &go.GetTransform());
    auto& model = go.AddComponent<Model>();
    // The far seat is listed first on purpose. From the start point at x = 4, seat A at x = 3 is 1
    // away and seat B at x = -3 is 7 away, so a choice that just took the first entry would fail
    // the test.
    model._places = {Seat(*ride.seatB), Seat(*ride.seatA)};
    ride.model = &model;
    auto& controller = go.AddComponent<Controller>();
    controller._rotationObject = platform::Ref<Transform>(ride.hub);
    controller._attraction = platform::Ref<AB::AttractionBase>(&model);
    controller._playerStartPoint = platform::Ref<Transform>(&start);
    controller._playerEndPoint = platform::Ref<Transform>(ride.end);
    controller._circleCount = circles;
    controller._panelManager = &panels;
    controller._playerManager = players;
    controller.OnAttractionStart.Add([&ride](bool started) { ride.starts.push_back(started); });
    ride.controller = &controller;
    go.SetActive(true);
    // One step lets Start run, which works out the turning speed.
    Steps(1);
    return ride;
  }

  std::deque<Ride> rides_;  // stable: the start listeners keep a reference
};

TEST_F(AttractionsTest, ARotatingRideSeatsThePlayerForItsLapsThenPutsItDownAtTheEnd) {
  struct Case {
    int circles;
    double seconds;
  };
  // The seconds are laps times the default 10 s per revolution.
  for (const Case c : {Case{2, 20.0}, Case{1, 10.0}}) {
    SCOPED_TRACE(c.circles);
    auto& ride = MakeRide(c.circles);
    // Both cases share one rider, so what an earlier ride noted about the HUD must go first.
    rider->huds.clear();
    // Begins as true so that an event that is never raised fails the check as well. The listener
    // stores whether the character state was still missing at the start; false therefore means the
    // player was seated by then.
    bool startedInHook = true;
    ride.controller->OnAttractionStart.Add([&](bool started) {
      if (started) startedInHook = ride.controller->CharacterState() == nullptr;
    });
    const float hubAngleBefore = ride.hub->EulerAngles().y;
    ride.controller->StartAttraction();
    EXPECT_FALSE(startedInHook) << "seated before the start is raised";
    EXPECT_TRUE(ride.controller->IsStarted());
    EXPECT_EQ(rider->GetTransform().Parent(), ride.seatA) << "the seat nearest the start point";
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FALSE(input->Enabled());
    EXPECT_TRUE(input->lockInput());
    ride.controller->StartAttraction();  // a second start while riding does nothing

    // Stops 0.1 s short of the end, which is five steps of 0.02 s. The loop below then counts the
    // steps left, and its limit of 20 keeps a ride that never ends from hanging the test.
    StepSeconds(c.seconds - 0.1);
    EXPECT_TRUE(ride.controller->IsStarted());
    int extraSteps = 0;
    while (ride.controller->IsStarted() && extraSteps < 20) {
      Steps(1);
      ++extraSteps;
    }
    EXPECT_NEAR(extraSteps, 5, 1) << "the laps' length";
    // One pair only, although StartAttraction was called twice: the second call raised nothing.
    EXPECT_EQ(ride.starts, (std::vector<bool>{true, false}));
    EXPECT_EQ(rider->huds, (std::vector<bool>{false, true}));
    EXPECT_EQ(rider->GetTransform().Parent(), nullptr);
    EXPECT_LT(Vector3::Distance(RiderPosition(), ride.end->Position()), 0.01f) << "put down (gravity has had one step)";
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_TRUE(body->UseGravity());
    EXPECT_TRUE(input->Enabled());
    EXPECT_FALSE(input->lockInput());
    EXPECT_EQ(Fades(), (std::vector<std::string>{"Sitting", "Falling"}));
    // The next case compares the whole list of fades again, so it has to begin empty.
    animator->ClearCalls();
    // 36 degrees a second, whole turns per lap (the hub keeps turning after the ride).
    EXPECT_FLOAT_EQ(ride.controller->Speed(), 36.0f);
    // DeltaAngle gives the shortest way between two angles, so whole laps cancel out: 20 s at 36
    // degrees a second is 720, which counts as 0. The limit of 2 degrees leaves room for two steps
    // of 0.72.
    const float turned = std::fabs(platform::Mathf::DeltaAngle(hubAngleBefore, ride.hub->EulerAngles().y));
    EXPECT_LT(turned, 2.0f);
    ride.controller->StopAttraction();  // stopping an idle ride does nothing
    ride.controller->FailAttraction();
    EXPECT_EQ(ride.starts.size(), 2u);
    // Removed at once, because its listener refers to a local of this loop pass and its hub would
    // go on turning beside the next ride.
    platform::Object::DestroyNow(ride.root);
  }
}

TEST_F(AttractionsTest, EachRideDrivesTheCurrentPlayerAfterASkinRespawn) {
  auto& ride = MakeRide(1);
  ride.controller->StartAttraction();
  // One lap takes 10 s; the extra 0.2 s makes sure that the ride has ended by itself.
  StepSeconds(10.2);
  auto* oldInput = input;
  auto& oldGo = rider->GetGameObject();
  // The new character is made while the old one still exists, so their input components cannot
  // share an address and the comparison with oldInput means something. After the destroy, oldInput
  // is only compared, not followed.
  MakeRider({0, 0, -30});  // the skin respawn's new character
  platform::Object::DestroyNow(&oldGo);
  ride.controller->StartAttraction();
  EXPECT_EQ(ride.controller->PersonInput(), input);
  EXPECT_NE(ride.controller->PersonInput(), oldInput);
  EXPECT_TRUE(input->lockInput());
  // Just the second ride's fade: the first ride's fades do not show up for the new character.
  EXPECT_EQ(Fades(), (std::vector<std::string>{"Sitting"}));
}

TEST_F(AttractionsTest, TheClosestSeatIsTheFirstOfEqualDistancesAndNoneWithoutSeats) {
  auto& go = GameObject::Create("Model");
  auto& model = go.AddComponent<AB::AttractionBase>();
  // No places at all gives null, which the rotating ride takes as nobody to seat.
  EXPECT_EQ(model.GetClosestPlace({0, 0, 0}), nullptr);
  auto& left = Point("Left", {-1, 0, 0});
  auto& right = Point("Right", {1, 0, 0});
  auto& far = Point("Far", {0, 0, 9});
  // Right and Left are both 1 away from the origin, and Right wins because it comes earlier in the
  // list. From x = -0.5 the distances are 0.5 to Left and 1.5 to Right, so the order no longer
  // matters.
  model._places = {Seat(far), Seat(right), Seat(left)};
  EXPECT_EQ(model.GetClosestPlace({0, 0, 0})->Point.Get(), &right);
  EXPECT_EQ(model.GetClosestPlace({-0.5f, 0, 0})->Point.Get(), &left);
}

TEST_F(AttractionsTest, WithoutAPanelManagerTheRideLogsAndStillRuns) {
  auto& ride = MakeRide(1);
  // MakeRide fills this in, so it is cleared afterwards and before the start.
  ride.controller->_panelManager = nullptr;
  platform::LogCapture log(true);
  ride.controller->StartAttraction();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "PanelManager is null"));
  // The rider's own HUD is still switched off: that happens before the panel manager is looked at.
  EXPECT_EQ(rider->huds, (std::vector<bool>{false}));
  StepSeconds(10.2);
  EXPECT_EQ(ride.starts, (std::vector<bool>{true, false}));
}

TEST_F(AttractionsTest, TheGateLetsTheFirstRideGoFreeAndAsksAnAdForTheNext) {
  auto& ride = MakeRide(1);
  auto& gate = MakeGate(*ride.controller);
  EXPECT_TRUE(gate.IsFree());
  EXPECT_FALSE(button->_isAdvTarget);

  gate.StartAttraction();
  EXPECT_TRUE(ride.controller->IsStarted());
  EXPECT_FALSE(gate.GetGameObject().ActiveSelf()) << "hidden while the ride runs";
  // The button changes as soon as the free ride begins, not when it ends.
  EXPECT_TRUE(button->_isAdvTarget);
  // The free ride neither reports a booster activation nor shows an ad.
  EXPECT_TRUE(Names("activation_booster").empty());
  EXPECT_TRUE(adsManager.rewardedShows.empty());
  StepSeconds(10.2);
  EXPECT_TRUE(gate.GetGameObject().ActiveSelf());

  // Paid: the overlay asks; each way it can end.
  struct Outcome {
    const char* name;
    void (*end)(climb::testing::ScriptedAdsManager&, G::AttractionAdvBooster&);
    bool rides;
  };
  // The endings without a ride come first, so the gate is still there to be asked again; the
  // reward comes last because its ride hides the gate.
  const Outcome outcomes[] = {
      {"closed", [](auto&, G::AttractionAdvBooster& g) { g.Overlay()->OnCancel().Execute(); }, false},
      {"failed", [](auto& ads, G::AttractionAdvBooster& g) {
         g.Overlay()->OnStartAds().Execute();
         ads.FailRewarded();
       }, false},
      {"reward", [](auto& ads, G::AttractionAdvBooster& g) {
         g.Overlay()->OnStartAds().Execute();
         ads.Reward();
       }, true},
  };
  for (const auto& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    gate.StartAttraction();
    // The pointer is locked while the overlay waits for an answer, and must be released by each of
    // the three endings.
    EXPECT_TRUE(pointer->IsLocked());
    EXPECT_FALSE(ride.controller->IsStarted()) << "waits for the ad";
    outcome.end(adsManager, gate);
    EXPECT_EQ(ride.controller->IsStarted(), outcome.rides);
    EXPECT_FALSE(pointer->IsLocked()) << "walk-in pointers show again";
    EXPECT_FALSE(gate.IsFree());
  }
  // Two shows for three endings: closing the overlay comes before any ad is asked for.
  EXPECT_EQ(adsManager.rewardedShows, (std::vector<std::string>{"Carousel", "Carousel"}));
  const auto events = Names("activation_booster");
  // Only one of the three endings is reported as an activation, in line with the single ride that
  // started.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("Carousel"), std::string::npos) << events[0];
  EXPECT_NE(events[0].find("Carousel-gate"), std::string::npos) << events[0];
  EXPECT_EQ(adsManager.intervalRestarts, 1);
  // Lets the paid ride run out, which brings the gate back.
  StepSeconds(10.2);
  EXPECT_TRUE(gate.GetGameObject().ActiveSelf());
  EXPECT_FALSE(pointer->IsLocked());

  // After the reset the next start needs no overlay: the ride is running as soon as the call
  // returns.
  gate.ResetToFree();
  EXPECT_FALSE(button->_isAdvTarget);
  gate.StartAttraction();
  EXPECT_TRUE(ride.controller->IsStarted()) << "free again";
}

TEST_F(AttractionsTest, AGateThatStartsWithAnAdAsksEvenForTheFirstRide) {
  auto& ride = MakeRide(1);
  auto& gate = MakeGate(*ride.controller, true);
  // With the second argument true the gate skips the free ride, so its button is an ad target
  // before anybody has used it.
  EXPECT_FALSE(gate.IsFree());
  EXPECT_TRUE(button->_isAdvTarget);
  gate.StartAttraction();
  EXPECT_FALSE(ride.controller->IsStarted());
}

TEST_F(AttractionsTest, TheCarouselCarriesItsObjectFromTheStartOnEveryRideAndSwapsColliders) {
  auto& ride = MakeRide<AC::CarouselRotationAttractionController, AC::CarouselAttraction>(1);
  // The casts hold because MakeRide was just given these two types.
  auto& carousel = *static_cast<AC::CarouselAttraction*>(ride.model);
  auto& controller = *static_cast<AC::CarouselRotationAttractionController*>(ride.controller);
  auto& rest = GameObject::Create("Rest");
  auto& riding = GameObject::Create("Riding");
  riding.SetActive(false);
  carousel._defaultCollider = platform::Ref<GameObject>(&rest);
  carousel._animationCollider = platform::Ref<GameObject>(&riding);
  // The object has 10 units to travel in one lap of 10 s, so its z equals the seconds ridden.
  auto& moved = Point("Moved", {0, 0, 0});
  auto& target = Point("Target", {0, 0, 10});
  controller._movementObject = platform::Ref<Transform>(&moved);
  controller._movementEndPoint = platform::Ref<Transform>(&target);
  controller.Start();  // takes the object's resting place

  ride.controller->StartAttraction();
  EXPECT_FALSE(rest.ActiveSelf());
  EXPECT_TRUE(riding.ActiveSelf());
  EXPECT_EQ(Fades(), (std::vector<std::string>{"Horse Riding"}));
  StepSeconds(5);
  EXPECT_NEAR(moved.Position().z, 5.0f, 0.1f) << "linear over the ride's length";
  // Ended by hand at half way, which must swap the colliders back and end the tween along with the
  // ride.
  ride.controller->StopAttraction();
  EXPECT_TRUE(rest.ActiveSelf());
  EXPECT_FALSE(riding.ActiveSelf());
  const float stoppedAt = moved.Position().z;
  // A tween left running would carry the object about one unit further in this second.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(moved.Position().z, stoppedAt) << "stops where it stands";

  ride.controller->StartAttraction();
  // Checked before any step: the start itself moves the object back from about 5 to 0.
  EXPECT_FLOAT_EQ(moved.Position().z, 0.0f) << "back at its start";
  StepSeconds(10.2);
  EXPECT_NEAR(moved.Position().z, 10.0f, 0.05f);
}

TEST_F(AttractionsTest, ASwingingPartFlipsAtItsTargetsAndReturnsToItsMaximumExactly) {
  auto& go = GameObject::Create("Swing");
  auto& part = go.AddComponent<AB::AttractionPartRotate>();
  part._minAngle = -10;
  part._maxAngle = 20;
  part._speed = 15;
  Steps(1);  // Start: the first target is the minimum
  std::vector<float> targets;
  // The steps are 0.02 s, so 300 of them make 6 s. The target flips at about 0.67, 2.67 and 4.67
  // s; the next flip would come at 6.67 s, which leaves three entries.
  for (int i = 0; i < 300; ++i) {
    const float before = part._targetAngle;
    part.ManualFixedUpdate();
    // Exact comparison is fine here, because the target jumps between the two limits instead of
    // being worked out gradually.
    if (part._targetAngle != before) targets.push_back(part._targetAngle);
  }
  EXPECT_EQ(targets, (std::vector<float>{20, -10, 20})) << "0 -> -10 (0.67 s), -> 20 (2 s), -> -10 (2 s)";

  // The two durations tell the calls apart: the first return is over after 0.6 s, while one of 5 s
  // would still be running.
  part.ReturnToDefault(0.5f);
  part.ReturnToDefault(5.0f);  // ignored while a return runs
  EXPECT_TRUE(part.IsReturningToDefault());
  StepSeconds(0.6);
  EXPECT_FALSE(part.IsReturningToDefault());
  EXPECT_NEAR(Kordel::Script::Core::MiniGames::Attractions::SignedAngle(go.GetTransform().LocalEulerAngles().z), 20.0f, 1e-4f);
}

TEST_F(AttractionsTest, AStabilizedPartKeepsItsRollWhileItsParentTurns) {
  auto& hub = GameObject::Create("Hub");
  auto& cabin = GameObject::Create("Cabin", &hub.GetTransform());
  auto& part = cabin.AddComponent<AB::AttractionPartStabilizer>();
  Steps(1);
  hub.GetTransform().Rotate({0, 0, 1}, 70);
  part.ManualFixedUpdate();
  // Reads the world angle, not the local one: the hub has turned by 70 degrees, so the cabin must
  // have turned back by as much against it.
  EXPECT_NEAR(Kordel::Script::Core::MiniGames::Attractions::SignedAngle(cabin.GetTransform().EulerAngles().z), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace minigames::testing
