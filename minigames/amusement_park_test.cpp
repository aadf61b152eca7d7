// The amusement park's rides as the map holds them: each is walked into, paid for by its gate
// (the first ride is free) and ridden to its end, headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "climb/boosters/adv_boosters.h"
#include "minigames/air_stream/air_stream.h"
#include "minigames/attractions/attraction_adv_booster.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "minigames/cannons/cannon_guns.h"
#include "minigames/raft/raft.h"
#include "minigames/splines/cart_burn.h"
#include "minigames/splines/spline_path_follower.h"
#include "minigames/roller_coaster/roller_coaster.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/render/particle_system.h"

namespace minigames::testing {
namespace {

namespace AS = Kordel::Script::Core::MiniGames::Attractions::AirStream;
namespace RC = Kordel::Script::Core::MiniGames::Attractions::RollerCoaster;

// Loads the rides from the map's template and supplies by hand what the game would inject. Tests
// find objects by their path under the template's root, so renaming one there breaks the lookup
// here.
class AmusementParkTest : public RideFixture {
 protected:
  AmusementParkTest() {
    auto source = platform::Resources::Load<platform::Template>("Maps/AmusementPark/Rides");
    EXPECT_TRUE(source) << "the rides template";
    if (!source) return;
    auto& holder = GameObject::Create("Map");
    // An inactive parent keeps the rides asleep until the loops below have set their managers;
    // switching it on afterwards starts them with everything in place.
    holder.SetActive(false);
    rides = platform::Instantiate(*source, &holder.GetTransform(), false).Get();
    // What the map's scope injects.
    for (auto* ride : rides->GetComponentsInChildren<AB::AttractionControllerBase>(true)) {
      ride->_panelManager = &panels;
      ride->_playerManager = players;
    }
    // The argument true includes inactive objects. Everything is inactive at this point, so
    // without it these searches would find nothing to fill in.
    for (auto* gate : rides->GetComponentsInChildren<Kordel::Script::Core::Boosters::AdvRewardOverlayActivator>(true))
      gate->Construct(adsManager, panels);
    for (auto* p : rides->GetComponentsInChildren<Trig::TargetPointer>(true)) p->_panelManager = &panels;
    holder.SetActive(true);
    Steps(2);
  }

  // The name may be a path, such as "Raft/Body". T may be a base class: the rides are fetched as
  // AttractionControllerBase whatever their own type.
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
    // The gate's name is only a prefix: "Carousel" leads to "CarouselGate/Button".
    WalkTo(*rides->GetTransform().Find(gate + "Gate/Button"));
    // The first pointer found serves every gate, so a gate that left it locked would make the next
    // ride in the loop fail at the check that it shows.
    auto* pointer = rides->GetComponentsInChildren<Trig::TargetPointer>(true).front();
    auto* button = rides->GetTransform().Find(gate + "Gate/Button")->GetGameObject().GetComponent<Trig::PlayerTriggerButton>();
    ASSERT_NE(button, nullptr);
    auto* box = button->GetGameObject().GetComponent<platform::physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(button->IsPlayerInside()) << gate;
    ASSERT_TRUE(pointer->GetGameObject().ActiveSelf()) << gate << ": the pointer shows";
    // Raises the press event directly, without simulating a click on the screen.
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
  // The seconds are upper estimates of each ride's length, not exact times; the loop below allows
  // 3 s more.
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
    // One false, the HUD being hidden at the start. The true that shows it again must come only
    // with the end of the ride.
    EXPECT_EQ(rider->huds, (std::vector<bool>{false}));
    int frames = 0;
    // The frame limit turns a ride that never ends into a failed check instead of a hang. The
    // carousel, at 12 s, gets 15 s worth of steps.
    while (ride.IsStarted() && frames < static_cast<int>((c.seconds + 3) / kStep)) {
      Steps(1);
      ++frames;
    }
    EXPECT_FALSE(ride.IsStarted());
    // A ride that started and ended at once would satisfy the other checks, so it must also have
    // lasted over a second.
    EXPECT_GT(frames * kStep, 1.0) << "it rode";
    EXPECT_EQ(starts, (std::vector<bool>{true, false}));
    EXPECT_EQ(rider->huds, (std::vector<bool>{false, true}));
    EXPECT_TRUE(adsManager.rewardedShows.empty()) << "the first ride of each is free";
    StepSeconds(1.5);
    // Each case expects the HUD list to begin empty, so it is cleared after the pause, along with
    // anything added during it.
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
  // Only the presence of a push is checked, as its strength is set in the map's data.
  EXPECT_GT(cc->ResistanceMagnitude(), 0.0f) << "pushed in the stream";
  WalkTo(*rides->GetTransform().Find("AirStream/Shelter"));
  EXPECT_FLOAT_EQ(cc->ResistanceMagnitude(), 0.0f) << "sheltered";
  WalkTo(*rides->GetTransform().Find("AirStream/Deactivate"));
  EXPECT_EQ(stream.StateMachine(), nullptr);
}

TEST_F(AmusementParkTest, TheRaftCarriesThePlayerFromItsPadToItsLanding) {
  namespace R = Kordel::Script::Core::MiniGames::Attractions::Raft;
  auto& controller = Named<R::RaftController>("Raft");
  // Set before the rider steps on the pad, since boarding is what the next lines exercise.
  controller._playerManager = players;
  auto& raft = Named<R::Raft>("Raft/Body");
  WalkTo(*rides->GetTransform().Find("Raft/Activate"));
  EXPECT_TRUE(controller.PlayerInRaft());
  // This comes to 0.6 + 4 + 0.2 = 4.8 s, the last part being slack.
  StepSeconds(0.6 + 20 / 5.0 + 0.2);  // the start delay, then 20 m at 5 m/s
  EXPECT_NEAR(raft.CurrentDistance(), raft.SplineLength(), 0.15f);
  // Without this, a spline of length zero would pass the check above, with the raft at 0 of 0.
  EXPECT_GT(raft.SplineLength(), 19.0f);
  controller.PlayerOutRaft();
  EXPECT_FALSE(controller.PlayerInRaft());
}

TEST_F(AmusementParkTest, TheDivePlatformSinksUnderThePlayer) {
  auto& dive = Named<Kordel::Script::Core::MiniGames::Attractions::DivePlatformPlayerTrigger>("DivePlatform/Trigger");
  auto* slab = rides->GetTransform().Find("DivePlatform/Platform");
  WalkTo(*rides->GetTransform().Find("DivePlatform/Trigger"));
  EXPECT_TRUE(dive.IsDiving());
  StepSeconds(1.6);
  // This is a height in world space, so raising the platform in the template would call for
  // another bound.
  EXPECT_LT(slab->Position().y, -0.5f);
}

TEST_F(AmusementParkTest, TheStageCheckpointCelebratesOnce) {
  auto* burst = rides->GetTransform().Find("StageCheckpoint/Burst")->GetGameObject().GetComponent<platform::render::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  // Checked before the walk, so that the playing burst afterwards can't be left over from loading
  // the map.
  EXPECT_FALSE(burst->GetGameObject().ActiveSelf());
  WalkTo(*rides->GetTransform().Find("StageCheckpoint"));
  EXPECT_TRUE(burst->IsPlaying());
}

TEST_F(AmusementParkTest, TheCannonLaneFiresWhileThePlayerIsInIt) {
  namespace C = Kordel::Script::Core::MiniGames::Cannons;
  auto& cannons = Named<C::CannonGunsController>("Cannons");
  // Adds one for each launched ball. Inactive balls are left out by the false argument.
  auto flying = [&] {
    int n = 0;
    for (auto* ball : rides->GetTransform().Find("Cannons")->GetComponentsInChildren<C::CannonBall>(false)) n += ball->IsLaunched();
    return n;
  };
  // A second with the rider outside the lane shows that the guns don't fire unprompted.
  StepSeconds(1);
  EXPECT_EQ(flying(), 0);
  WalkTo(*rides->GetTransform().Find("Cannons/StartFire"));
  EXPECT_TRUE(cannons._isFiring);
  StepSeconds(1.5);
  EXPECT_GT(flying(), 0);
  WalkTo(*rides->GetTransform().Find("Cannons/StopFire"));
  // Only the firing flag is checked here, because balls already in the air may still be flying.
  EXPECT_FALSE(cannons._isFiring);
}

TEST_F(AmusementParkTest, TheCrazyCartSlowsInTheBendsAndBurnsOnTheStraights) {
  auto& cart = Named<Kordel::Script::Splines::Core::SplinePathFollower>("CrazyCart/Cart");
  auto& burn = Named<Kordel::Script::CrazyCart::CartBurnOnSpline>("CrazyCart/Cart");
  // Starting from the base speed and from zero lets the samples pull the two values apart in
  // either direction.
  float slowest = cart.BaseSpeed, fastest = 0;
  bool burned = false, cooled = false;
  std::size_t marks = 0;
  for (int i = 0; i < static_cast<int>(15 / kStep); ++i) {
    Steps(1);
    slowest = std::min(slowest, cart.Speed);
    fastest = std::max(fastest, cart.Speed);
    burned = burned || burn.IsBurning();
    // Cooling counts only after a burn has been seen, so the cart's unlit start doesn't pass for
    // it. Off, on, off sets it at the third sample.
    cooled = cooled || (burned && !burn.IsBurning());
    // Keeps the largest number of active marks seen at one time, so marks that have vanished by
    // the end of the run still count.
    marks = std::max(marks, rides->GetTransform().Find("CrazyCart/Scorches")->GetComponentsInChildren<Kordel::Script::CrazyCart::ScorchMark>(false).size());
  }
  EXPECT_LT(slowest, 4.0f);
  EXPECT_GT(fastest, 4.0f);
  EXPECT_TRUE(burned);
  EXPECT_TRUE(cooled);
  EXPECT_GT(marks, 0u);
}

}  // namespace
}  // namespace minigames::testing
