// The drop tower: its climb and drop, the seat changes, the obstacle rows and a hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/free_fall/free_fall.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/content/asset.h"
#include "ui/overlays/gameplay_overlays.h"

namespace minigames::testing {
namespace {

namespace FF = Kordel::Script::Core::MiniGames::Attractions::FreeFall;
namespace UiC = Kordel::Script::UI::Controller;

// The obstacle template: a root tagged "obstacle" with its model.
std::shared_ptr<platform::Template> ObstacleTemplate() {
  platform::Json model = {{"name", "Model"}};
  platform::Json root = {{"name", "Obstacle"},
                         {"tag", "obstacle"},
                         {"components", platform::Json::array({platform::Json{
                                            {"type", "_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallObstacle"},
                                            {"fields", {{"_model", {{"ref", 2}}}}}}})},
                         {"children", platform::Json::array({model})}};
  // The numbers tie the parts together: the model gets id 2, which is what the component's _model
  // reference names.
  root["id"] = 1;
  root["children"][0]["id"] = 2;
  return std::make_shared<platform::Template>("Obstacle", "", "", platform::Json{{"objects", platform::Json::array({root})}});
}

// Builds a complete tower and records what it reports: starts gets true when a ride begins and
// false when it ends, and victories counts the victory event.
class FreeFallTest : public RideFixture {
 protected:
  // A tower of three seats; each row of `rows` holds one obstacle point in front of that seat.
  FF::FreeFallAttractionController& MakeTower(std::vector<int> rows = {}) {
    auto& go = GameObject::Create("Tower");
    // Inactive while it is being wired, so that the components start up with their references in
    // place.
    go.SetActive(false);
    carriage = &Point("Carriage", {0, 0, 0}, &go.GetTransform());
    auto& placements = go.AddComponent<FF::PlacementsController>();
    // Puts the seats at x = -1, 0 and 1, so the starting index 1 is the middle one with a free
    // seat on either side.
    for (int i = 0; i < 3; ++i)
      placements._places.push_back(Seat(Point("Seat" + std::to_string(i), {-1.0f + i, 0, 0}, carriage)));
    trigger = &carriage->GetGameObject().AddComponent<FF::FreeFallTrigger>();
    auto& obstacles = go.AddComponent<FF::FreeFallObstacleController>();
    obstacles._obstacles = {platform::AssetRef<platform::Template>(ObstacleTemplate())};
    // Every line has one point and there is one template, so the random picks have a single
    // outcome. Rows {0, 1} always give an obstacle in column 0 at height 3 and one in column 1 at
    // height 4.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      auto& line = GameObject::Create("Row" + std::to_string(r), &go.GetTransform()).AddComponent<FF::FreeFallObstacleLines>();
      auto& point = Point("P", {-1.0f + rows[r], 3.0f + static_cast<float>(r), 1}, &line.GetTransform())
                        .GetGameObject()
                        .AddComponent<FF::FreeFallObstaclePoint>();
      point._pointIndex = rows[r];
      line._points = {platform::Ref<FF::FreeFallObstaclePoint>(&point)};
      obstacles._lines.emplace_back(&line);
    }
    auto& controller = go.AddComponent<FF::FreeFallAttractionController>();
    controller._placementsController = platform::Ref<FF::PlacementsController>(&placements);
    controller._attraction = platform::Ref<Transform>(carriage);
    controller._attractionUpPoint = platform::Ref<Transform>(&Point("Up", {0, 10, 0}));
    controller._attractionDownPoint = platform::Ref<Transform>(&Point("Down", {0, 0, 0}));
    controller._endPoint = platform::Ref<Transform>(&Point("End", {5, 0, 5}));
    controller._controller = platform::Ref<FF::FreeFallObstacleController>(&obstacles);
    controller._freeFallTrigger = platform::Ref<FF::FreeFallTrigger>(trigger);
    controller._panelManager = &panels;
    controller._playerManager = players;
    controller._onVictory.AddListener([this] { ++victories; });
    controller.OnAttractionStart.Add([this](bool started) { starts.push_back(started); });
    go.SetActive(true);
    Steps(1);
    controller._attractionAdvBooster = platform::Ref<G::AttractionAdvBooster>(&MakeGate(controller, false, "FreeFall"));
    tower = &controller;
    obstacleController = &obstacles;
    return controller;
  }
  bool OverlayOpen() { return panels.LoadPanel<UiC::FreeFallOverlayController>()->IsOpened(); }
  // The carriage meets the live obstacle of that row.
  void Meet(std::size_t index) {
    // A copy, because the call below erases the entry from the live list and a reference into it
    // would dangle. Later obstacles move down one index after each hit.
    auto obstacle = obstacleController->LiveObstacles().at(index);
    // Raises the event directly, so the tests choose the moment of a hit without depending on
    // physics or on the tag check.
    trigger->OnObstacleTriggered.Invoke(&obstacle->GetTransform());
  }

  FF::FreeFallAttractionController* tower = nullptr;
  FF::FreeFallObstacleController* obstacleController = nullptr;
  Transform* carriage = nullptr;
  FF::FreeFallTrigger* trigger = nullptr;
  int victories = 0;
  std::vector<bool> starts;
};

// With the default timings the start delay ends at 1 s, the climb at 6 s, the pause at 7 s and the
// drop at 8 s; the steps below sample each stage.
TEST_F(FreeFallTest, AWholeRideClimbsPausesDropsAndEndsAtTheEndPoint) {
  auto& ride = MakeTower();
  ride._attractionAdvBooster->StartAttraction();
  EXPECT_EQ(rider->GetTransform().Parent(), ride._placementsController->_places[1].Place.Get()) << "seat 1";
  EXPECT_TRUE(OverlayOpen());
  StepSeconds(1.0);
  EXPECT_NEAR(carriage->Position().y, 0.0f, 0.05f) << "the start delay";
  // At 3.5 s the carriage is 2.5 s into a 5 s climb, halfway up the 10 units.
  StepSeconds(2.5);
  EXPECT_NEAR(carriage->Position().y, 5.0f, 0.3f) << "linear climb";
  StepSeconds(2.6);
  EXPECT_NEAR(carriage->Position().y, 10.0f, 1e-3f);
  // At 6.8 s, shortly before the pause ends at 7 s.
  StepSeconds(0.7);
  EXPECT_NEAR(carriage->Position().y, 10.0f, 1e-3f) << "the pause at the top";
  EXPECT_TRUE(ride.IsStarted());
  // At 8.3 s, just after the drop has finished and the ride has stopped itself.
  StepSeconds(1.5);
  EXPECT_FALSE(ride.IsStarted());
  EXPECT_EQ(starts, (std::vector<bool>{true, false}));
  EXPECT_LT(Vector3::Distance(RiderPosition(), ride._endPoint->Position()), 0.01f);
  EXPECT_EQ(rider->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(OverlayOpen());
  EXPECT_EQ(victories, 1);

  StepSeconds(1);
  ride._attractionAdvBooster->ResetToFree();
  ride._attractionAdvBooster->StartAttraction();
  // Longer than the 8 s of a full ride, so the second one also ends and starts holds two true and
  // false pairs.
  StepSeconds(9.5);
  EXPECT_EQ(starts.size(), 4u);
  EXPECT_EQ(victories, 1) << "raised once";
}

TEST_F(FreeFallTest, SeatChangesStopAtTheEndsAndIgnorePressesWhileLeaning) {
  auto& ride = MakeTower();
  ride._attractionAdvBooster->StartAttraction();
  auto& seats = ride._placementsController->_places;
  ride.SetPreviousPlace();
  EXPECT_TRUE(ride.IsChangingPlace());
  ride.SetPreviousPlace();  // ignored: still leaning
  // Had this press counted, the index would end at 1 instead of 0.
  ride.SetNextPlace();
  // Longer than the 0.2 s lean, so its callback has seated the rider before the checks.
  StepSeconds(0.3);
  EXPECT_FALSE(ride.IsChangingPlace());
  EXPECT_EQ(ride._placementsController->CurrentPlaceIndex(), 0);
  EXPECT_EQ(ride.CurrentPlace(), seats[0].Place.Get());
  EXPECT_EQ(rider->GetTransform().Parent(), seats[0].Place.Get());
  ride.SetPreviousPlace();
  EXPECT_FALSE(ride.IsChangingPlace()) << "no seat left of 0";
  ride.SetNextPlace();
  StepSeconds(0.3);
  ride.SetNextPlace();
  StepSeconds(0.3);
  ride.SetNextPlace();
  EXPECT_FALSE(ride.IsChangingPlace()) << "no seat right of the last";
  EXPECT_EQ(ride._placementsController->CurrentPlaceIndex(), 2);
}

// Runs the same two meetings with both values of _failFall: false keeps the body on the seat and
// puts the rider down at the end point, true throws the rider off.
TEST_F(FreeFallTest, AnObstacleInAnotherColumnShrinksAwayAndOneInThePlayersEndsTheRide) {
  struct Case {
    bool failFall;
    std::vector<float> ragdolls;
    bool putDownAtEnd;
  };
  for (const Case& c : {Case{false, {4}, true}, Case{true, {2}, false}}) {
    SCOPED_TRACE(c.failFall);
    auto& ride = MakeTower({0, 1});
    ride._failFall = c.failFall;
    ride._attractionAdvBooster->StartAttraction();
    ASSERT_EQ(obstacleController->LiveObstacles().size(), 2u);
    // Copied so the obstacle can still be followed after it leaves the live list; the reference
    // turns false once the object is destroyed.
    auto harmless = obstacleController->LiveObstacles()[0];
    // One second of delay and one of climbing, so the carriage is on its way up when the first
    // obstacle is met.
    StepSeconds(2);
    Meet(0);  // row of seat 0; the player sits in seat 1
    EXPECT_TRUE(ride.IsStarted());
    EXPECT_TRUE(harmless->IsActivated());
    // Just over the 0.5 s that the shrinking takes.
    StepSeconds(0.6);
    EXPECT_LT(harmless->_model->LocalScale().x, 1e-3f) << "shrunk";
    // About 3.2 units: 1.6 s of climbing at 2 units a second.
    const float heightAtHit = carriage->Position().y;
    Meet(0);  // the other obstacle, in seat 1's column
    EXPECT_FALSE(ride.IsStarted());
    EXPECT_FALSE(OverlayOpen());
    EXPECT_TRUE(obstacleController->LiveObstacles().empty());
    EXPECT_TRUE(ride._attractionAdvBooster->IsFree()) << "never won: the next ride is free";
    EXPECT_EQ(rider->ragdolls, c.ragdolls);
    StepSeconds(0.5);
    EXPECT_NEAR(carriage->Position().y, heightAtHit, 1e-3f) << "the carriage waits 1 s";
    // Makes 2.2 s since the hit, enough for the 1 s wait and the 1 s drop.
    StepSeconds(1.7);
    EXPECT_NEAR(carriage->Position().y, 0.0f, 1e-3f) << "then drops";
    // Comparing the two booleans tests both directions: a thrown rider must not be at the end
    // point.
    EXPECT_EQ(Vector3::Distance(RiderPosition(), ride._endPoint->Position()) < 0.01f, c.putDownAtEnd);
    // The harmless obstacle was passed 0.6 + 0.5 + 1.7 + 5 = 7.8 s ago by then, beyond its 5 s.
    StepSeconds(5);
    EXPECT_FALSE(harmless) << "destroyed 5 s after it was passed";
    // Removes this tower at once, so the next case builds its own without the old one still
    // running beside it.
    platform::Object::DestroyNow(&ride.GetGameObject());
    rider->ragdolls.clear();
    starts.clear();
  }
}

}  // namespace
}  // namespace minigames::testing
