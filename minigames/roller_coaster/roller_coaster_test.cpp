// The roller coaster: its speed-band machine, the carts on the track, the ride through its
// overlay and gate, and the speedometer.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "minigames/roller_coaster/roller_coaster.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/content/asset.h"
#include "platform/splines/spline_container.h"
#include "ui/overlays/gameplay_overlays.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/roller_coaster_speedometer.h"

namespace minigames::testing {
namespace {

namespace RC = Kordel::Script::Core::MiniGames::Attractions::RollerCoaster;
namespace FSM = RC::FiniteStateMachine;
namespace UiC = Kordel::Script::UI::Controller;
namespace UI = Kordel::Script::UI;

// Writes each enter and exit to a shared log, so a test can check the order of the calls as well
// as the final state. The log pointer must be set before the machine touches the state, since both
// hooks use it unchecked.
struct Named : FSM::BaseState {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnEnter() override { log->push_back("enter " + name); }
  void OnExit() override { log->push_back("exit " + name); }
};
// Three empty classes rather than three Named objects: the machine keys its nodes by run-time
// type, so objects of one class would all share a single node.
struct A final : Named {};
struct B final : Named {};
struct C final : Named {};

TEST(RollerCoasterStateMachine, AnyTransitionsComeFirstInTheOrderAddedAndOneToTheCurrentStateEndsTheSearch) {
  std::vector<std::string> log;
  A a;
  B b;
  C c;
  a.log = b.log = c.log = &log;
  a.name = "a", b.name = "b", c.name = "c";
  bool toA = false, toB = false, toC = false;
  FSM::StateMachine machine;
  // The order of these two calls matters: a is added before b, so a wins when both conditions
  // hold. They also register the states, without which SetState below would do nothing.
  machine.AddAnyTransition(&a, std::make_unique<FSM::FuncPredicate>([&] { return toA; }));
  machine.AddAnyTransition(&b, std::make_unique<FSM::FuncPredicate>([&] { return toB; }));
  machine.AddTransition(&b, &c, std::make_unique<FSM::FuncPredicate>([&] { return toC; }));
  machine.SetState(&a);
  EXPECT_EQ(machine.CurrentState().Value(), &a);

  toB = true;
  machine.Update();
  EXPECT_EQ(machine.CurrentState().Value(), &b);
  toC = true;
  // The transition from b to c also holds now, but any-transitions are searched first. The hit on
  // b ends the search, and ChangeState then returns early because b is already current.
  machine.Update();  // the any-transition to b (the current state) is found first: no change
  EXPECT_EQ(machine.CurrentState().Value(), &b);
  // With no any-transition left to hold, the search reaches the current state's own list and finds
  // c.
  toB = false;
  machine.Update();
  EXPECT_EQ(machine.CurrentState().Value(), &c);
  toA = toB = true;
  machine.Update();
  EXPECT_EQ(machine.CurrentState().Value(), &a) << "the first any-transition added wins";
  machine.ChangeState(&a);  // already there
  // Neither the blocked update nor the last ChangeState adds an entry: staying in a state runs no
  // hooks, so no state is left and entered again.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter c", "exit c", "enter a"}));
}

// Sets up a straight 30 m track, single carts and a complete ride for the tests below. Tests of
// one cart tick it directly through Drive, while tests of the whole ride go through the gate and
// let the engine steps move the train.
class RollerCoasterTest : public RideFixture {
 protected:
  RollerCoasterTest() {
    auto& trackGo = GameObject::Create("Track");
    track = &trackGo.AddComponent<platform::splines::SplineContainer>();
    track->SetSpline(platform::splines::Spline::Through({{0, 0, 0}, {0, 0, 30}}, false));
  }

  RC::RollerCoasterCart& MakeCart(float initialDistance = 0) {
    auto& go = GameObject::Create("Cart");
    auto& cart = go.AddComponent<RC::RollerCoasterCart>();
    // Set before Init, which the tests call afterwards, so the cart starts from this distance.
    cart._initialDistance = initialDistance;
    // A child of the cart, so the point where the explosion appears moves along with it.
    auto& crush = GameObject::Create("CrushPoint", &go.GetTransform());
    cart._crushEffectPoint = platform::Ref<Transform>(&crush.GetTransform());
    return cart;
  }
  // Base speed 5, middle 14, maximum 35, acceleration 1 and a delay of 1 after a crash. With an
  // acceleration of 1, the seconds of holding equal the speed gained, which keeps the expected
  // values easy to work out.
  RC::RollerCoasterCartParams Params(bool looped = false) const { return {track, 5, 14, 35, 1, 1, looped}; }
  // Ticks the cart as its ride does, one physics step a frame.
  void Drive(RC::RollerCoasterCart& cart, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole step; a quotient that lands just
    // under a whole number would otherwise lose a step.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
      cart.ManualFixedUpdate();
      // The engine step lets time pass for the crash tween too, which the cart's own tick does not
      // advance.
      Steps(1);
    }
  }

  // A train of two carts on a 60 m track, its seat, gate and points; held, it crashes after
  // 1.5 s and about 30 m.
  RC::RollerCoasterController& MakeRide() {
    // The crash comes after (35 - 5) / 20 = 1.5 s at an average speed of 20, so 30 m on. From its
    // start at 2 the lead cart gets to about 32, well short of the end at 62, so a held ride
    // crashes before it can finish.
    track->SetSpline(platform::splines::Spline::Through({{0, 0, 0}, {0, 0, 60}}, false));
    auto& go = GameObject::Create("Coaster");
    // Kept inactive until the fields and listeners are in place, so the ride does not come to life
    // half assembled.
    go.SetActive(false);
    auto& model = go.AddComponent<RC::RollerCoasterAttraction>();
    auto& lead = MakeCart(2);
    auto& second = MakeCart(0);
    model._carts = {platform::Ref<RC::RollerCoasterCart>(&lead), platform::Ref<RC::RollerCoasterCart>(&second)};
    // The seat hangs under the lead cart, so the rider is carried along by it.
    auto& seat = Point("Seat", {0, 1, 2}, &lead.GetTransform());
    model._places = {Seat(seat)};
    auto& rest = GameObject::Create("TrackCollider", &go.GetTransform());
    model._defaultCollider = platform::Ref<GameObject>(&rest);
    auto& controller = go.AddComponent<RC::RollerCoasterController>();
    controller._splineContainer = platform::Ref<platform::splines::SplineContainer>(track);
    controller._cartsAcceleration = 20;
    controller._attraction = platform::Ref<RC::RollerCoasterAttraction>(&model);
    controller._playerStartPoint = platform::Ref<Transform>(&Point("Start", {3, 0, 0}));
    controller._playerEndPoint = platform::Ref<Transform>(&Point("End", {3, 0, 70}));
    controller._panelManager = &panels;
    controller._playerManager = players;
    controller._explosionVFX = platform::AssetRef<platform::Template>(explosion);
    controller.OnAttractionComplete.AddListener([this] { ++completions; });
    controller.OnAttractionStart.Add([this](bool started) { starts.push_back(started); });
    go.SetActive(true);
    Steps(1);
    // Made last because the gate needs the finished controller, which in turn refers back to the
    // gate.
    controller._attractionAdvBooster = platform::Ref<G::AttractionAdvBooster>(&MakeGate(controller, false, "RollerCoaster"));
    return controller;
  }
  UI::View::Component::ButtonExtension::ButtonOnHold& Button() {
    return *panels.LoadPanel<UiC::RollerCoasterOverlayController>()->AccelerationButton();
  }
  // Rides through the gate until the ride has ended and the player is put down.
  void RideUntilDown(RC::RollerCoasterController& ride, double limit = 40) {
    // Both flags must clear, since the ride can have ended while the player is still waiting to be
    // put down. The limit stops a ride that never ends from hanging the test; the expectations
    // after the call then fail instead.
    for (int i = 0; i < static_cast<int>(limit / kStep) && (ride.IsStarted() || ride.IsInitialized()); ++i) Steps(1);
  }

  platform::splines::SplineContainer* track = nullptr;
  std::shared_ptr<platform::Template> explosion = std::make_shared<platform::Template>(
      "Boom", "", "", platform::Json{{"objects", platform::Json::array({platform::Json{{"name", "Boom"}}})}});
  int completions = 0;
  std::vector<bool> starts;
};


TEST_F(RollerCoasterTest, HeldTheCartReachesTheMaximumInThirtySecondsAndCrashesThereReleasedItFallsBack) {
  auto& cart = MakeCart();
  // Looped, so the cart does not stop at the end of the 30 m track long before it reaches its
  // maximum.
  cart.Init(Params(true));
  int crashes = 0;
  cart.OnCartCrush.Add([&] { ++crashes; });
  cart.ApplyAcceleration(true);
  // 5 + 29.9 * 1 = 34.9, just under the maximum; the next 0.2 s carries it past the 30 s mark.
  Drive(cart, 29.9);
  EXPECT_EQ(crashes, 0);
  EXPECT_NEAR(cart.currentSpeed.Value(), 34.9f, 0.05f);
  Drive(cart, 0.2);
  EXPECT_EQ(crashes, 1) << "once, on reaching 35";
  Drive(cart, 0.5);
  EXPECT_EQ(crashes, 1);
  EXPECT_LT(cart.currentSpeed.Value(), 34.0f) << "slowing down";

  auto& other = MakeCart();
  other.Init(Params(true));
  other.ApplyAcceleration(true);
  // Five seconds held gives 5 + 5 = 10, and two released bring it back to 8. Ten more would take
  // it to -2 if the base speed did not hold it at 5.
  Drive(other, 5);
  other.ApplyAcceleration(false);
  Drive(other, 2);
  EXPECT_NEAR(other.currentSpeed.Value(), 8.0f, 0.05f) << "down 1 m/s per second";
  Drive(other, 10);
  EXPECT_FLOAT_EQ(other.currentSpeed.Value(), 5.0f) << "no lower than the base speed";
}

TEST_F(RollerCoasterTest, TheSpeedBandsStyleTheButton) {
  auto& cart = MakeCart();
  cart.Init(Params(true));
  auto& button = Button();
  struct Case {
    float speed;
    const std::type_info& band;
    bool safe, warning;
  };
  // The pairs sit on either side of each border: 5.49 and 5.5 for the first, 13.9 and 14.0 for the
  // second. Both borders belong to the higher band.
  const Case cases[] = {
      {5.0f, typeid(RC::States::RollerCoasterNormalState), false, false},
      {5.49f, typeid(RC::States::RollerCoasterNormalState), false, false},
      {5.5f, typeid(RC::States::RollerCoasterStartAccelerationState), true, false},
      {13.9f, typeid(RC::States::RollerCoasterStartAccelerationState), true, false},
      {14.0f, typeid(RC::States::RollerCoasterMidAccelerationState), false, true},
      {30.0f, typeid(RC::States::RollerCoasterMidAccelerationState), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    cart.currentSpeed.SetValue(c.speed);
    // Writing the speed does not switch the band by itself; the conditions are evaluated in
    // Update.
    cart.StateMachine()->Update();
    auto* state = cart.StateMachine()->CurrentState().Value();
    EXPECT_EQ(typeid(*state), c.band);
    // The machine exposes plain IState pointers. The cast holds because each band in the table
    // derives from RollerCoasterState.
    static_cast<RC::States::RollerCoasterState*>(state)->Apply(button);
    EXPECT_EQ(button.IsSafe(), c.safe);
    EXPECT_EQ(button.IsWarning(), c.warning);
  }
}

TEST_F(RollerCoasterTest, AOneLapTrackEndsOnceAtTheInitialDistancePlusItsLengthALoopedOneNever) {
  auto& cart = MakeCart(4);
  cart.Init(Params());
  int stops = 0;
  cart.OnCartStopped.Add([&] { ++stops; });
  // At 5 m/s the 30 m take 6 s. After 5.9 s the cart is at 4 + 29.5 = 33.5, and the next 0.2 s
  // would overshoot to 34.5, but the distance is held at 34.
  Drive(cart, 5.9);
  EXPECT_EQ(stops, 0);
  Drive(cart, 0.2);
  EXPECT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(cart.CurrentDistance(), 34.0f);
  Drive(cart, 2);
  EXPECT_EQ(stops, 1);

  auto& looped = MakeCart(4);
  looped.Init(Params(true));
  int loopedStops = 0;
  looped.OnCartStopped.Add([&] { ++loopedStops; });
  // 20 s at 5 m/s is 100 m, more than three laps, so the distance must have wrapped to stay within
  // 0 and 30.
  Drive(looped, 20);
  EXPECT_EQ(loopedStops, 0);
  EXPECT_GE(looped.CurrentDistance(), 0.0f);
  EXPECT_LE(looped.CurrentDistance(), 30.0f);
}

TEST_F(RollerCoasterTest, ALapIsASuccessAndACrashBeforeTheFirstWinMakesTheNextRideFree) {
  auto& ride = MakeRide();
  auto& gate = *ride._attractionAdvBooster;

  // A crash first: back at the start, and the next ride is free again.
  gate.StartAttraction();
  EXPECT_TRUE(ride.IsStarted());
  // The ride counts as started at once, but the test gives it two steps before it expects the
  // carts and the overlay to be ready.
  Steps(2);
  EXPECT_TRUE(ride.IsInitialized());
  EXPECT_TRUE(panels.LoadPanel<UiC::RollerCoasterOverlayController>()->IsOpened());
  Button().OnKeyDown.Execute();
  RideUntilDown(ride);
  EXPECT_EQ(starts, (std::vector<bool>{true, false}));
  EXPECT_LT(Vector3::Distance(RiderPosition(), ride._playerStartPoint->Position()), 0.01f);
  EXPECT_FALSE(panels.LoadPanel<UiC::RollerCoasterOverlayController>()->IsOpened());
  EXPECT_TRUE(gate.IsFree());
  // Kept only to compare addresses with the explosion of the last ride.
  auto* firstBoom = ride.CurrentExplosion();
  ASSERT_NE(firstBoom, nullptr);
  EXPECT_EQ(completions, 0);

  // Straight away again (the crashed cart is still slowing down): a calm lap ends the ride.
  gate.StartAttraction();
  Steps(2);
  // The first ride never let go of the button, so it is released here. At the base speed the lap
  // takes 60 / 5 = 12 s, well within the limit of RideUntilDown.
  Button().OnKeyUp.Execute();
  RideUntilDown(ride);
  EXPECT_EQ(starts, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(completions, 1);
  EXPECT_LT(Vector3::Distance(RiderPosition(), ride._playerEndPoint->Position()), 0.01f);
  EXPECT_FALSE(gate.IsFree());
  EXPECT_TRUE(Names("activation_booster").empty()) << "both rides were free";

  // After a win a crash puts the player at the end, and the next ride costs an ad.
  gate.ResetToFree();
  gate.StartAttraction();
  Steps(2);
  Button().OnKeyDown.Execute();
  RideUntilDown(ride);
  EXPECT_LT(Vector3::Distance(RiderPosition(), ride._playerEndPoint->Position()), 0.01f);
  EXPECT_FALSE(gate.IsFree());
  EXPECT_EQ(completions, 1) << "raised once";
  Steps(2);
  EXPECT_NE(ride.CurrentExplosion(), firstBoom);
  EXPECT_EQ(ride._attraction->Carts()[0]->CrushEffectPoint()->ChildCount(), 1) << "one explosion at a time";
}

TEST_F(RollerCoasterTest, TheSpeedometerPointerIsClampedToItsMarks) {
  auto& go = GameObject::Create("Speedometer");
  auto& meter = go.AddComponent<UI::View::Component::RollerCoasterSpeedometer>();
  meter._startPoint = platform::Ref<Transform>(&Point("From", {0, 0, 0}));
  meter._endPoint = platform::Ref<Transform>(&Point("To", {100, 0, 0}));
  // Placed off both marks, so that reading 0 after Init proves the pointer was moved.
  meter._pointer = platform::Ref<Transform>(&Point("Pointer", {50, 50, 0}));
  platform::reactive::ReactiveProperty<float> speed(3.0f);
  meter.Init(speed, 5, 35);
  EXPECT_FLOAT_EQ(meter._pointer->Position().x, 0.0f) << "the current value at once";
  // The pointer's share of the way is (speed - 5) / 30: at 20 that is 0.5, so x is 50. A speed of
  // 60 would give 183 and is held at 100, just as the 3 above was held at 0.
  for (const auto& [value, x] : std::vector<std::pair<float, float>>{{5, 0}, {20, 50}, {35, 100}, {60, 100}}) {
    speed.SetValue(value);
    EXPECT_FLOAT_EQ(meter._pointer->Position().x, x) << value;
  }
  // Equal limits leave a range of zero to divide by. The speed is still 60 here, yet the pointer
  // goes to the start mark.
  meter.Init(speed, 5, 5);
  EXPECT_FLOAT_EQ(meter._pointer->Position().x, 0.0f) << "no range";
}

}  // namespace
}  // namespace minigames::testing
