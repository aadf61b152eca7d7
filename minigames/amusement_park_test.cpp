// The amusement park's rides as the map holds them: each is walked into, paid for by its gate
// (the first ride is free) and ridden to its end, headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "climb/boosters/adv_boosters.h"
#include "minigames/air_stream/air_stream.h"
#include "minigames/attractions/attraction_adv_booster.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "minigames/roller_coaster/roller_coaster.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"

namespace minigames::testing {
namespace {

namespace AS = Kordel::Script::Core::MiniGames::Attractions::AirStream;
namespace RC = Kordel::Script::Core::MiniGames::Attractions::RollerCoaster;

class AmusementParkTest : public RideFixture {
 protected:
  AmusementParkTest() {
    auto source = platform::Resources::Load<platform::Template>("Maps/AmusementPark/Rides");
    EXPECT_TRUE(source) << "the rides template";
    if (!source) return;
    auto& holder = GameObject::Create("Map");
    holder.SetActive(false);
    rides = platform::Instantiate(*source, &holder.GetTransform(), false).Get();
    // What the map's scope injects.
    for (auto* ride : rides->GetComponentsInChildren<AB::AttractionControllerBase>(true)) {
      ride->_panelManager = &panels;
      ride->_playerManager = players;
    }
    for (auto* gate : rides->GetComponentsInChildren<Kordel::Script::Core::Boosters::AdvRewardOverlayActivator>(true))
      gate->Construct(adsManager, panels);
    for (auto* p : rides->GetComponentsInChildren<Trig::TargetPointer>(true)) p->_panelManager = &panels;
    holder.SetActive(true);
    Steps(2);
  }

  template <class T>
  T& Named(const std::string& name) {
    auto* go = rides->GetTransform().Find(name);
    EXPECT_NE(go, nullptr) << name;
    auto* component = go ? go->GetGameObject().GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return *component;
  }
  void WalkTo(const Transform& at) {
    if (ragdoll->isActive()) ragdoll->RestoreRagdoll();
    rider->GetTransform().SetPosition(at.Position() + Vector3{0, 0.1f, 0});
    body->SetVelocity({});
    Steps(3);
  }
  // Into the ride's walk-in button, then a press of the pointer that shows over it.
  void WalkInAndPress(const std::string& gate) {
    WalkTo(*rides->GetTransform().Find(gate + "Gate/Button"));
    auto* pointer = rides->GetComponentsInChildren<Trig::TargetPointer>(true).front();
    auto* button = rides->GetTransform().Find(gate + "Gate/Button")->GetGameObject().GetComponent<Trig::PlayerTriggerButton>();
    ASSERT_NE(button, nullptr);
    auto* box = button->GetGameObject().GetComponent<platform::physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(button->IsPlayerInside()) << gate;
    ASSERT_TRUE(pointer->GetGameObject().ActiveSelf()) << gate << ": the pointer shows";
    pointer->OnButtonPressed.Invoke();
  }

  GameObject* rides = nullptr;
};

TEST_F(AmusementParkTest, EachRideRunsFromItsWalkInButtonToItsEnd) {
  ASSERT_NE(rides, nullptr);
  struct Case {
    const char* gate;
    const char* controller;
    double seconds;
  };
  const Case cases[] = {
      {"Carousel", "Carousel", 12},         {"Airplane", "Airplane", 8},     {"RollerCoaster", "RollerCoaster", 40},
      {"FreeFall", "FreeFall", 9},          {"FerrisWheel", "FerrisWheel", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gate);
    auto& ride = Named<AB::AttractionControllerBase>(c.controller);
    std::vector<bool> starts;
    ride.OnAttractionStart.Add([&starts](bool started) { starts.push_back(started); });
    WalkInAndPress(c.gate);
    EXPECT_TRUE(ride.IsStarted());
    EXPECT_EQ(rider->huds, (std::vector<bool>{false}));
    int frames = 0;
    while (ride.IsStarted() && frames < static_cast<int>((c.seconds + 3) / kStep)) {
      Steps(1);
      ++frames;
    }
    EXPECT_FALSE(ride.IsStarted());
    EXPECT_GT(frames * kStep, 1.0) << "it rode";
    EXPECT_EQ(starts, (std::vector<bool>{true, false}));
    EXPECT_EQ(rider->huds, (std::vector<bool>{false, true}));
    EXPECT_TRUE(adsManager.rewardedShows.empty()) << "the first ride of each is free";
    StepSeconds(1.5);
    rider->huds.clear();
  }
  EXPECT_TRUE(Names("activation_booster").empty());
}

TEST_F(AmusementParkTest, TheAirStreamRunsFromItsEntryAndStopsPastItsFarSide) {
  auto& stream = Named<AS::AirStreamController>("AirStream");
  EXPECT_EQ(stream.StateMachine(), nullptr);
  WalkTo(*rides->GetTransform().Find("AirStream/Activate"));
  ASSERT_NE(stream.StateMachine(), nullptr);
  WalkTo(*rides->GetTransform().Find("AirStream/Stream"));
  StepSeconds(3.2);  // the small phase
  EXPECT_GT(cc->ResistanceMagnitude(), 0.0f) << "pushed in the stream";
  WalkTo(*rides->GetTransform().Find("AirStream/Shelter"));
  EXPECT_FLOAT_EQ(cc->ResistanceMagnitude(), 0.0f) << "sheltered";
  WalkTo(*rides->GetTransform().Find("AirStream/Deactivate"));
  EXPECT_EQ(stream.StateMachine(), nullptr);
}

}  // namespace
}  // namespace minigames::testing
