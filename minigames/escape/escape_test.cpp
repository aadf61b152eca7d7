// The escape machinery on the ride fixture's player: trigger animations, walk-in buttons and
// their kinds, the moving platform, and the puzzles wired to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/escape/escape_puzzles.h"
#include "minigames/escape/escape_trigger.h"
#include "minigames/escape/trigger_animations.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace minigames::testing {
namespace {

namespace TA = Kordel::Script::Core::TriggerAnimations;
namespace E = Kordel::Script::Core::Escape;
namespace P = Kordel::Script::Core::Escape::Puzzle;
using platform::Ref;

// Shares one TargetPointer between all buttons of a test and adds builders for animated objects
// and for buttons, plus helpers that move the rider. The rider, its body and the player manager
// come from RideFixture. Buttons react to the same pointer event, so a test that builds several
// has to switch off those it has finished with.
class EscapeTest : public RideFixture {
 protected:
  EscapeTest() {
    auto& pointerGo = GameObject::Create("TargetPointer");
    pointer = &pointerGo.AddComponent<Trig::TargetPointer>();
    Steps(1);
  }

  // Puts the animation on a new object. For a plain move the object moves itself from its place to
  // end in time seconds. For another type end and time are ignored, so a lever is made with {} and
  // the caller sets its _lever afterwards.
  template <class A = TA::MoveTriggerAnimation>
  A& Mover(const std::string& name, Vector3 end, float time = 0.5f) {
    auto& go = GameObject::Create(name);
    auto& animation = go.AddComponent<A>();
    if constexpr (std::is_same_v<A, TA::MoveTriggerAnimation>) {
      animation._moveObject = Ref<Transform>(&go.GetTransform());
      animation._endPosition = end;
      animation._animationTime = time;
    }
    return animation;
  }
  // Reads the local position, which equals the world position for the unparented objects that
  // Mover creates.
  static Vector3 At(const platform::Component& c) { return c.GetTransform().LocalPosition(); }

  // Builds a 2x2x2 trigger volume centred on the given point, so a button at x 5 covers x 4 to 6.
  // Fields such as _delay or _isOnlyActivated may still be changed after this returns, because the
  // button reads them only when a press is handled.
  template <class Button = E::EscapeTrigger>
  Button& MakeButton(Vector3 at, TA::TriggerAnimation* main) {
    auto& go = GameObject::Create("Button");
    // The object stays inactive until its collider, pointer and id are set, so the button does not
    // become active half wired.
    go.SetActive(false);
    go.GetTransform().SetPosition(at);
    auto& volume = go.AddComponent<platform::physics::BoxCollider>();
    volume.SetSize({2, 2, 2});
    volume.SetIsTrigger(true);
    auto& button = go.AddComponent<Button>();
    button._targetPointer = Ref<Trig::TargetPointer>(pointer);
    button._id = "escape_button";
    // The platform button derives straight from PlayerTriggerButton and has no _mainObject, so the
    // assignment must be compiled out for it and main is ignored.
    if constexpr (std::is_base_of_v<E::EscapeTrigger, Button>) button._mainObject = Ref<TA::TriggerAnimation>(main);
    go.SetActive(true);
    Steps(1);
    return button;
  }
  // Places the rider slightly above the point with no leftover velocity, then runs three steps so
  // that the physics can report entering or leaving a volume before the test goes on.
  void WalkTo(Vector3 at) {
    rider->GetTransform().SetPosition(at + Vector3{0, 0.1f, 0});
    body->SetVelocity({});
    Steps(3);
  }
  // The point at z -30 lies outside the volumes used here, which sit at z 0 with x 5 or 10, so
  // going there counts as an exit.
  void WalkAway() { WalkTo({0, 0, -30}); }
  // In and pressed through the pointer; false when the button does not offer itself.
  bool PressAt(Trig::PlayerTriggerButton& button) {
    WalkTo(button.GetTransform().Position());
    if (!button.IsPlayerInside() || button.IsButtonPressed()) return false;
    // Raises the shared pointer's event instead of calling the button, so the press takes the same
    // route as one coming from the pointer itself.
    pointer->OnButtonPressed.Invoke();
    return true;
  }

  Trig::TargetPointer* pointer = nullptr;
};

// Runs five kinds of tween one after another and checks the time of the completion callback as
// well as the final pose. The seconds in each row are the full length of that animation.
TEST_F(EscapeTest, TweenAnimationsReachTheirEndsAndReportOnce) {
  struct Case {
    const char* name;
    double seconds;
  };
  auto& move = Mover("Gate", {0, 0, 3});
  auto& plateGo = GameObject::Create("Plate");
  auto& plate = plateGo.AddComponent<TA::PressurePlateTriggerAnimation>();
  plate._pressurePlate = Ref<Transform>(&plateGo.GetTransform());
  plate._endPosition = {0, -0.2f, 0};
  auto& rotateGo = GameObject::Create("Bridge");
  auto& rotate = rotateGo.AddComponent<TA::RotateTriggerAnimation>();
  rotate._rotateObject = Ref<Transform>(&rotateGo.GetTransform());
  rotate._endRotate = {0, 90, 0};
  auto& scaleGo = GameObject::Create("Rung");
  auto& scale = scaleGo.AddComponent<TA::ScaleTriggerAnimation>();
  scale._scaleObject = Ref<Transform>(&scaleGo.GetTransform());
  scale._startScale = {1, 0, 1};
  scale._endScale = {1, 1, 1};
  // The rung is put at its flat start scale by hand, so a final y scale of 1 can only come from
  // the tween.
  scaleGo.GetTransform().SetLocalScale({1, 0, 1});
  auto& leverGo = GameObject::Create("Lever");
  auto& lever = leverGo.AddComponent<TA::LeverTriggerAnimation>();
  lever._lever = Ref<Transform>(&leverGo.GetTransform());

  const std::vector<std::pair<TA::TriggerAnimation*, Case>> cases = {
      {&move, {"move", 0.5}}, {&plate, {"plate", 0.5}}, {&rotate, {"rotate", 0.5}},
      {&scale, {"scale", 0.5}}, {&lever, {"lever", 0.7}}};
  for (auto& [animation, c] : cases) {
    SCOPED_TRACE(c.name);
    // The counter lives for one iteration while the callback holds a reference to it, so the
    // animation has to finish before the iteration ends.
    int reports = 0;
    animation->Activate([&reports] { ++reports; });
    // The two waits bracket the end. For the lever, 0.7 - 0.06 = 0.64 s must show no report, and
    // 0.1 s later, at 0.74 s, there must be exactly one.
    StepSeconds(c.seconds - 0.06);
    EXPECT_EQ(reports, 0) << "not there yet";
    StepSeconds(0.1);
    EXPECT_EQ(reports, 1);
    // The extra second would reveal a second report from a tween that loops or completes twice.
    StepSeconds(1);
    EXPECT_EQ(reports, 1) << "once";
  }
  EXPECT_NEAR(At(move).z, 3, 1e-4);
  EXPECT_NEAR(At(plate).y, -0.2, 1e-4);
  EXPECT_NEAR(rotateGo.GetTransform().LocalEulerAngles().y, 90, 0.01);
  EXPECT_NEAR(scaleGo.GetTransform().LocalScale().y, 1, 1e-4);
  EXPECT_NEAR(leverGo.GetTransform().LocalEulerAngles().x, 30, 0.01) << "past 39 and settled back";

  // Deactivation goes back; a reset snaps to the start at once.
  move.Deactivate(nullptr);
  // Half of the 0.5 s return has passed, so the gate should be about midway between 3 and 0.
  StepSeconds(0.25);
  EXPECT_NEAR(At(move).z, 1.5, 0.1);
  move.ResetAnimation();
  EXPECT_NEAR(At(move).z, 0, 1e-6);
  // A tween that was still running would have moved the gate during this second, so staying at 0
  // shows that the reset also stopped it.
  StepSeconds(1);
  EXPECT_NEAR(At(move).z, 0, 1e-6) << "the reset killed the tween";
}

// Turns a 0.5 s move around after 0.3 s. The callback of the interrupted move must be dropped, and
// the return must report once under its own name.
TEST_F(EscapeTest, ARestartMidwayReplacesTheRunningTweenAndItsReport) {
  auto& gate = Mover("Gate", {0, 0, 2});
  std::vector<std::string> reports;
  gate.Activate([&reports] { reports.push_back("out"); });
  StepSeconds(0.3);
  gate.Deactivate([&reports] { reports.push_back("back"); });
  // The clock is now at 0.55 s. The first tween would have ended at 0.5 s, while the return
  // started at 0.3 s and runs until 0.8 s, so neither may have reported.
  StepSeconds(0.25);
  EXPECT_TRUE(reports.empty()) << "the first tween's end no longer reports";
  EXPECT_LT(At(gate).z, 1.2f) << "only the return tween drives the gate";
  // This brings the clock to 0.85 s, just past the end of the return.
  StepSeconds(0.3);
  EXPECT_EQ(reports, std::vector<std::string>{"back"});
  EXPECT_NEAR(At(gate).z, 0, 1e-4);
}

// Three rungs of 0.5 s each run one after another, so a full pass takes 1.5 s in either direction.
// The ladder's colours and grips switch at the start of the pass and not at its end.
TEST_F(EscapeTest, ALadderRunsItsStepsInOrderAndBackInReverse) {
  std::vector<TA::MoveTriggerAnimation*> steps;
  auto& ladderGo = GameObject::Create("Ladder");
  auto& green = GameObject::Create("Green");
  auto& red = GameObject::Create("Red");
  green.SetActive(false);
  auto& grips = ladderGo.AddComponent<P::PuzzleItemRotationSwitcher>();
  grips._rotationObject = Ref<Transform>(&ladderGo.GetTransform());
  grips._enableRotation = {0, 0, 45};
  auto& ladder = ladderGo.AddComponent<TA::LadderTriggerAnimation>();
  ladder._greenLadder = Ref<GameObject>(&green);
  ladder._redLadder = Ref<GameObject>(&red);
  // The ladder holds the grips through the switcher base type, so any kind of switcher could stand
  // here.
  ladder._gripSwithcer = Ref<P::PuzzleItemSwitcherBase>(&grips);
  for (int i = 0; i < 3; ++i) {
    steps.push_back(&Mover("Rung" + std::to_string(i), {0, 1, 0}));
    ladder._triggerAnimations.emplace_back(steps.back());
  }
  // Encodes the rungs from first to last as one character each: 0 for down, ~ for under way and 1
  // for up. The 0.01 margins absorb rounding at both ends.
  auto moved = [&] {
    std::string out;
    for (auto* s : steps) out += At(*s).y > 0.99f ? '1' : (At(*s).y > 0.01f ? '~' : '0');
    return out;
  };
  int done = 0;
  ladder.Activate([&done] { ++done; });
  EXPECT_TRUE(green.ActiveSelf());
  EXPECT_FALSE(red.ActiveSelf());
  EXPECT_NEAR(ladderGo.GetTransform().LocalEulerAngles().z, 45, 0.01) << "grips on";
  // At 0.7 s the first rung ended at 0.5 s, the second is 0.2 s into its move and the third has
  // not begun, which reads 1~0.
  StepSeconds(0.7);
  EXPECT_EQ(moved(), "1~0");
  // At 1.4 s the third rung is still moving, so the ladder as a whole must not have reported.
  StepSeconds(0.7);
  EXPECT_EQ(done, 0);
  StepSeconds(0.16);
  EXPECT_EQ(moved(), "111");
  EXPECT_EQ(done, 1) << "1.5 s after activation";

  ladder.Deactivate([&done] { ++done; });
  // Going back, the third rung is down by 0.5 s, the second is moving and the first is still up.
  // That gives the same 1~0 as on the way out, although the order is reversed.
  StepSeconds(0.7);
  EXPECT_EQ(moved(), "1~0") << "the last rung goes first";
  StepSeconds(0.9);
  EXPECT_EQ(moved(), "000");
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(green.ActiveSelf());
  EXPECT_TRUE(red.ActiveSelf());

  // Reset right after a full activation: only the first element is touched.
  ladder.Activate(nullptr);
  // Waits past the 1.5 s pass, so no rung is still moving when the reset comes.
  StepSeconds(1.6);
  ladder.ResetAnimation();
  EXPECT_EQ(moved(), "011");
}

// Presses the same button twice and compares where the gate ends up. With a plain toggle the
// second press brings it back to 0, and with _isOnlyActivated it stays at 3.
TEST_F(EscapeTest, ToggleButtonsMoveTheMachineryOutAndBack) {
  struct Case {
    const char* name;
    bool onlyActivated;
    double secondEnd;  // the gate's z after the second press's cycle
  };
  const Case cases[] = {{"toggle", false, 0}, {"only activated", true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& gate = Mover("Gate", {0, 0, 3});
    auto& lever = Mover<TA::LeverTriggerAnimation>("Lever", {});
    lever._lever = Ref<Transform>(&lever.GetTransform());
    // Leaves _activateAfterExit at its default of true, so the button stays pressed until the
    // rider walks out, even after the gate has arrived.
    auto& button = MakeButton({5, 0, 0}, &gate);
    button._triggerButton = Ref<TA::TriggerAnimation>(&lever);
    button._isOnlyActivated = c.onlyActivated;
    ASSERT_TRUE(PressAt(button));
    EXPECT_TRUE(button.IsActivated());
    // The lever needs 0.7 s and starts with the press itself, without waiting for the delay that
    // holds back the gate.
    StepSeconds(0.8);
    EXPECT_NEAR(lever.GetTransform().LocalEulerAngles().x, 30, 0.01) << "the button's own lever";
    // The clock stands at 1.9 s, just short of the 2 s delay.
    StepSeconds(1.1);
    EXPECT_NEAR(At(gate).z, 0, 1e-6) << "still waiting out the 2 s delay";
    // At 2.6 s both the delay and the 0.5 s move are over, since 2 + 0.5 = 2.5.
    StepSeconds(0.7);
    EXPECT_NEAR(At(gate).z, 3, 1e-4);
    EXPECT_FALSE(PressAt(button)) << "still pressed while the player stays";
    WalkAway();
    ASSERT_TRUE(PressAt(button)) << "re-armed by walking out";
    // The flag changes at the press and not after the delay. A toggle goes from true to false
    // here, while an activate-only button sets true again.
    EXPECT_EQ(button.IsActivated(), c.onlyActivated);
    StepSeconds(2.7);
    EXPECT_NEAR(At(gate).z, c.secondEnd, 1e-4);
    WalkAway();
    // The next case puts its button in the same place and on the same pointer, so this one has to
    // be inactive by then.
    button.GetGameObject().SetActive(false);
  }
}

TEST_F(EscapeTest, ReArmingFollowsExitOrCompletionAndTheKinds) {
  // Re-armed when the main object's animation ends, with the player still on the button.
  auto& gate = Mover("Gate", {0, 0, 3});
  auto& onCompletion = MakeButton({5, 0, 0}, &gate);
  // Hands the re-arming over from the rider's exit to the end of the gate's animation.
  onCompletion._activateAfterExit = false;
  onCompletion._delay = 0.5f;
  ASSERT_TRUE(PressAt(onCompletion));
  // The delay takes 0.5 s and the move another 0.5 s, so the cycle ends near 1.0 s. The checks
  // fall at 0.5 s, while the cycle is still running, and at 1.1 s, when it is over.
  StepSeconds(0.5);
  EXPECT_TRUE(onCompletion.IsButtonPressed()) << "moving";
  StepSeconds(0.6);
  EXPECT_FALSE(onCompletion.IsButtonPressed()) << "re-armed at the end of the move";
  // A few more steps let the volume notice the rider again, who has not moved since the press.
  StepSeconds(0.1);
  EXPECT_TRUE(onCompletion.IsPlayerInside()) << "the player standing on it is seen again";
  WalkAway();
  onCompletion.GetGameObject().SetActive(false);

  // A one-time button never reacts again, also after walking out and back in.
  auto& door = Mover("Door", {0, 0, 3});
  auto& once = MakeButton<E::EscapeOneTimeTrigger>({10, 0, 0}, &door);
  ASSERT_TRUE(PressAt(once));
  // Covers the default 2 s delay and the 0.5 s move of the door.
  StepSeconds(2.6);
  EXPECT_NEAR(At(door).z, 3, 1e-4);
  WalkAway();
  EXPECT_FALSE(PressAt(once));
  // A press that got through would have needed 2.5 s to show on the door, so waiting 3 s is enough
  // to rule it out.
  StepSeconds(3);
  EXPECT_NEAR(At(door).z, 3, 1e-4);
  WalkAway();
}

TEST_F(EscapeTest, TheCarButtonHidesTheParkedCarAndOpensTheWayOnce) {
  // The scene's player manager here cannot drive: the switch is refused, the rest goes on.
  auto& gate = Mover("Garage", {0, 3, 0});
  auto& parked = GameObject::Create("ParkedCar");
  auto& point = Point("CarPoint", {0, 0, 50});
  auto& car = MakeButton<E::EscapeCarActivateTrigger>({5, 0, 0}, &gate);
  car._playerManager = players;
  car._carStatic = Ref<GameObject>(&parked);
  car._carPoint = Ref<Transform>(&point);
  ASSERT_TRUE(PressAt(car));
  // The parked car is hidden when the 2 s delay ends and the garage gate needs 0.5 s more, so both
  // are settled at 2.6 s.
  StepSeconds(2.6);
  EXPECT_FALSE(parked.ActiveSelf());
  EXPECT_NEAR(At(gate).y, 3, 1e-4);
  WalkAway();
  EXPECT_FALSE(PressAt(car)) << "one time only";
}

// Follows a single press through the whole cycle. The gate starts at 2 s and is out at 2.5 s, the
// 5 s hold counts from 2 s and ends at 7 s, and the gate is back at 7.5 s.
TEST_F(EscapeTest, ATimerButtonHoldsTheMachineryOutForItsTime) {
  auto& gate = Mover("Gate", {0, 0, 3});
  auto& plateGo = GameObject::Create("Plate");
  auto& plate = plateGo.AddComponent<TA::PressurePlateTriggerAnimation>();
  plate._pressurePlate = Ref<Transform>(&plateGo.GetTransform());
  plate._endPosition = {0, -0.2f, 0};
  auto& timer = MakeButton<E::EscapeTimerTrigger>({5, 0, 0}, &gate);
  timer._triggerButton = Ref<TA::TriggerAnimation>(&plate);
  // With re-arming on exit turned off, the button can become ready only through the end of the
  // timed cycle.
  timer._activateAfterExit = false;
  ASSERT_TRUE(PressAt(timer));
  StepSeconds(1.95);
  EXPECT_NEAR(At(gate).z, 0, 1e-6);
  StepSeconds(0.6);
  EXPECT_NEAR(At(gate).z, 3, 1e-4) << "out from 2 s";
  // The clock reads 1.95 + 0.6 + 4.3 = 6.85 s, just before the hold ends at 7 s.
  StepSeconds(4.3);
  EXPECT_NEAR(At(gate).z, 3, 1e-4) << "held until 7 s";
  EXPECT_TRUE(timer.IsButtonPressed());
  // At 7.25 s the gate is halfway through its return, so it has left 3 but the button must still
  // count as pressed.
  StepSeconds(0.4);
  EXPECT_LT(At(gate).z, 3);
  EXPECT_TRUE(timer.IsButtonPressed()) << "re-armed only when the gate is back";
  // At 7.55 s the return is complete. Its callback clears the activated flag, re-arms the button
  // and resets the plate in one go.
  StepSeconds(0.3);
  EXPECT_NEAR(At(gate).z, 0, 1e-4);
  EXPECT_FALSE(timer.IsActivated());
  EXPECT_NEAR(At(plate).y, 0, 1e-6) << "the button's own animation reset";
  StepSeconds(0.1);
  EXPECT_TRUE(timer.IsPlayerInside() && !timer.IsButtonPressed()) << "ready for another press";
}

// Makes two trips with one button. The first starts at the start marker and takes the rider along,
// the second starts at the end marker and leaves the rider alone. A trip is a 2 s delay followed
// by 1 s of motion.
TEST_F(EscapeTest, ThePlatformCarriesThePlayerOutAndReturnsEmpty) {
  auto& start = Point("PlatformStart", {0, 0, 10});
  auto& end = Point("PlatformEnd", {0, 0, 20});
  auto& platformGo = GameObject::Create("Platform");
  platformGo.GetTransform().SetPosition(start.Position());
  // The seat is a child of the platform, so the teleport target moves along with it.
  auto& seat = Point("Seat", {0, 0.5f, 10}, &platformGo.GetTransform());
  auto& block = GameObject::Create("Block");
  block.SetActive(false);
  auto& lever = Mover<TA::LeverTriggerAnimation>("Lever", {});
  lever._lever = Ref<Transform>(&lever.GetTransform());
  // There is no main object for this kind of button; the platform, markers and lever are set
  // below, before the first press needs them.
  auto& button = MakeButton<E::EscapePlatformTrigger>({5, 0, 0}, nullptr);
  button._playerManager = players;
  button._platform = Ref<Transform>(&platformGo.GetTransform());
  button._startPosition = Ref<Transform>(&start);
  button._endPosition = Ref<Transform>(&end);
  button._triggerAnimation = Ref<TA::TriggerAnimation>(&lever);
  button._parent = Ref<Transform>(&platformGo.GetTransform());
  button._blockExitObject = Ref<GameObject>(&block);
  button._teleportPoint = Ref<Transform>(&seat);

  ASSERT_TRUE(button.IsAtStart());
  ASSERT_TRUE(PressAt(button));
  // The teleport, the new parent and the exit block take effect with the press, long before the
  // platform starts to move.
  ASSERT_EQ(rider->teleports.size(), 1u);
  EXPECT_EQ(rider->GetTransform().Parent(), &platformGo.GetTransform()) << "rides on the platform";
  EXPECT_TRUE(block.ActiveSelf());
  StepSeconds(0.8);
  EXPECT_NEAR(lever.GetTransform().LocalEulerAngles().x, 30, 0.01) << "the press set the lever";
  // At 2.1 s the delay has passed and the platform is on its way from z 10 to z 20.
  StepSeconds(1.3);
  EXPECT_GT(platformGo.GetTransform().Position().z, 10.0f);
  // At 3.1 s the trip that ended at 3 s has also lifted the exit block and re-armed the button,
  // though the rider never walked out of its volume.
  StepSeconds(1.0);
  EXPECT_NEAR(platformGo.GetTransform().Position().z, 20, 1e-4) << "after the delay and one 1 s trip";
  EXPECT_FALSE(block.ActiveSelf()) << "the trip's end opened the platform";
  EXPECT_FALSE(button.IsButtonPressed()) << "and re-armed the button";

  // Pressed at the end: back without the player.
  rider->GetTransform().SetParent(nullptr, true);
  ASSERT_TRUE(PressAt(button));
  EXPECT_EQ(rider->teleports.size(), 1u) << "no teleport from the end";
  EXPECT_FALSE(block.ActiveSelf());
  // One more delay and trip take 3 s, after which the platform must be back on the start marker
  // closely enough for IsAtStart.
  StepSeconds(3.1);
  EXPECT_TRUE(button.IsAtStart());
  // Euler angles are read in the range from 0 to 360, so -30 appears as 330.
  EXPECT_NEAR(lever.GetTransform().LocalEulerAngles().x, 330, 0.01) << "deactivated: -30";
}

// Walking in is enough here, with no press. The toggler starts the gate and an event animation,
// and the event calls the zipline, which teleports the rider.
TEST_F(EscapeTest, ATogglerAndAZiplineActOnTheWalkInAndTheSceneEvent) {
  auto& gate = Mover("Gate", {0, 0, 3});
  auto& landing = Point("Landing", {40, 0, 0});
  auto& zipline = GameObject::Create("Zipline").AddComponent<E::ZiplineTriggerAction>();
  zipline._playerManager = players;
  zipline._teleportPoint = Ref<Transform>(&landing);
  auto& eventGo = GameObject::Create("ZiplineEvent");
  auto& event = eventGo.AddComponent<TA::EventTriggerAnimation>();
  // The call is bound by the method name Activate and passes no argument, as a binding made in a
  // scene would.
  event._onActivate.AddPersistentCall({Ref<platform::Object>(&zipline), "Activate", platform::CallMode::None, {}});

  auto& go = GameObject::Create("Toggler");
  go.SetActive(false);
  go.GetTransform().SetPosition({5, 0, 0});
  auto& volume = go.AddComponent<platform::physics::BoxCollider>();
  volume.SetSize({2, 2, 2});
  volume.SetIsTrigger(true);
  auto& toggler = go.AddComponent<E::PlayerTriggerToggler>();
  toggler._triggerObjects = {Ref<TA::TriggerAnimation>(&gate), Ref<TA::TriggerAnimation>(&event)};
  toggler._disableAfterActivate = true;
  go.SetActive(true);
  Steps(1);

  WalkTo({5, 0, 0});
  // The toggler switched itself off on entry, so a gate that still reaches 3 shows that its move
  // does not depend on the toggler staying active.
  StepSeconds(0.6);
  EXPECT_NEAR(At(gate).z, 3, 1e-4);
  // Stops the test if no teleport was recorded, because back() on an empty vector is undefined.
  ASSERT_FALSE(rider->teleports.empty());
  EXPECT_EQ(rider->teleports.back(), landing.Position()) << "the activation event ran the zipline";
  EXPECT_FALSE(go.ActiveSelf()) << "off after activating";
}

TEST_F(EscapeTest, TheLeverPuzzleIsSolvedOnceByTheRightOrder) {
  // Targets: on, off, on. Each row is a sequence of lever changes and whether the gate opens.
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> changes;
    bool solved;
  };
  // In the third row the states go through off-on-off, on-on-off and on-on-on before the last
  // change gives on-off-on, so only that change may solve it. In the fifth row the final states
  // are off-off-on and the first lever does not match.
  const Case cases[] = {
      {"right levers on", {{0, true}, {2, true}}, true},
      {"other order", {{2, true}, {0, true}}, true},
      {"middle on then off again", {{1, true}, {0, true}, {2, true}, {1, false}}, true},
      {"middle left on", {{0, true}, {1, true}, {2, true}}, false},
      {"first set and taken back", {{0, true}, {0, false}, {2, true}}, false},
      {"already right: solved at the first report", {{1, false}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& gate = Mover("Gate", {0, 3, 0});
    auto& arrows = Mover("Arrows", {0, 1, 0});
    auto& root = GameObject::Create("Puzzle");
    root.SetActive(false);
    std::vector<P::LeverPuzzleItem*> levers;
    auto& controller = root.AddComponent<P::LeverPuzzleController>();
    // The loop order fixes the indices used in the table: levers 0 and 2 must be on and lever 1
    // off.
    for (bool target : {true, false, true}) {
      auto& lever = GameObject::Create("Lever", &root.GetTransform()).AddComponent<P::LeverPuzzleItem>();
      lever._targetState = target;
      levers.push_back(&lever);
      controller._leverPuzzleItems.emplace_back(&lever);
    }
    controller._gateAnimation = Ref<TA::MoveTriggerAnimation>(&gate);
    controller._arrowsAnimation = Ref<TA::MoveTriggerAnimation>(&arrows);
    // Clears the two on targets, so that the untouched levers match from the beginning.
    if (std::string(c.name).starts_with("already right")) {
      // All already right: the puzzle waits for a report, then judges all.
      levers[0]->_targetState = false;
      levers[2]->_targetState = false;
    }
    // The puzzle is activated only now, with its levers, targets and both animations already in
    // place.
    root.SetActive(true);
    Steps(1);
    EXPECT_FALSE(controller.IsSolved()) << "nothing reported yet";
    // The changes follow each other without a step in between, so the puzzle has to judge them as
    // they are reported.
    for (auto [index, state] : c.changes) levers[static_cast<std::size_t>(index)]->ChangeState(state);
    StepSeconds(0.6);
    EXPECT_EQ(controller.IsSolved(), c.solved);
    EXPECT_NEAR(At(gate).y, c.solved ? 3 : 0, 1e-4);
    EXPECT_NEAR(At(arrows).y, c.solved ? 1 : 0, 1e-4);
    if (c.solved) {
      // Where lever 0 had to be on, this breaks the right pattern again, yet the gate must stay
      // open.
      levers[0]->ChangeState(false);
      StepSeconds(0.6);
      EXPECT_NEAR(At(gate).y, 3, 1e-4) << "solved once: later changes only change looks";
    }
    root.SetActive(false);
  }
}

// One lever drives two switchers at once, a material and a rotation. A state change must reach
// both of them and raise one report.
TEST_F(EscapeTest, SwitchersGiveTheItemItsLook) {
  auto on = std::make_shared<platform::render::Material>();
  auto off = std::make_shared<platform::render::Material>();
  auto& go = GameObject::Create("Lamp");
  go.AddComponent<platform::render::MeshFilter>();
  auto& renderer = go.AddComponent<platform::render::MeshRenderer>();
  auto& material = go.AddComponent<P::PuzzleItemMaterialSwitcher>();
  material._mesh = Ref<platform::render::MeshRenderer>(&renderer);
  material._enableMaterial = platform::AssetRef<platform::render::Material>(on);
  material._disableMaterial = platform::AssetRef<platform::render::Material>(off);
  auto& rotation = go.AddComponent<P::PuzzleItemRotationSwitcher>();
  rotation._rotationObject = Ref<Transform>(&go.GetTransform());
  rotation._enableRotation = {0, 0, 40};
  rotation._disableRotation = {0, 0, -40};
  auto& lever = go.AddComponent<P::LeverPuzzleItem>();
  lever._switchers = {Ref<P::PuzzleItemSwitcherBase>(&material), Ref<P::PuzzleItemSwitcherBase>(&rotation)};
  int reports = 0;
  lever.OnLeverStateChanged.Add([&] { ++reports; });
  lever.ChangeState(true);
  EXPECT_EQ(renderer.SharedMaterials(), (std::vector<std::shared_ptr<platform::render::Material>>{on}));
  EXPECT_NEAR(go.GetTransform().LocalEulerAngles().z, 40, 0.01);
  lever.ChangeState(false);
  EXPECT_EQ(renderer.SharedMaterials(), (std::vector<std::shared_ptr<platform::render::Material>>{off}));
  // The disabled angle of -40 reads as 320.
  EXPECT_NEAR(go.GetTransform().LocalEulerAngles().z, 320, 0.01);
  EXPECT_EQ(reports, 2);
  EXPECT_FALSE(lever.CurrentState());
}

TEST_F(EscapeTest, TheCombinerFiresOnceAtItsCount) {
  struct Case {
    int count;
    int increases;
    int firedAfterStart;
    int fired;
  };
  // A count of 2 fires on the second increase and ignores the third to fifth. A count of 0 is
  // reached before any increase, so it fires at the start and never again.
  const Case cases[] = {{2, 1, 0, 0}, {2, 2, 0, 1}, {2, 5, 0, 1}, {0, 0, 1, 1}, {0, 3, 1, 1}};
  for (const auto& c : cases) {
    // Packs the row into one number for the failure message, so 25 stands for a count of 2 with 5
    // increases.
    SCOPED_TRACE(c.count * 10 + c.increases);
    auto& go = GameObject::Create("Combiner");
    // The listener has to be attached before the combiner starts, otherwise the immediate firing
    // at a count of 0 would be missed.
    go.SetActive(false);
    auto& combiner = go.AddComponent<P::TriggerCombiner>();
    combiner._subTriggersCount = c.count;
    int fired = 0;
    combiner._action.AddListener([&fired] { ++fired; });
    go.SetActive(true);
    Steps(1);
    EXPECT_EQ(fired, c.firedAfterStart);
    for (int i = 0; i < c.increases; ++i) combiner.IncreaseTriggeredChildCount();
    EXPECT_EQ(fired, c.fired);
    go.SetActive(false);
  }
}

TEST_F(EscapeTest, PillarsRiseNearestFirstToTheStartPointsHeight) {
  auto& root = GameObject::Create("Bridge");
  root.SetActive(false);
  auto& start = Point("Start", {0, 2, 0}, &root.GetTransform());
  auto& bridge = root.AddComponent<P::PillarsBridgeController>();
  bridge._startPoint = Ref<Transform>(&start);
  std::vector<Transform*> pillars;
  // The pillars are added out of order on purpose. The local vector keeps the order 4, 1, 2, while
  // the bridge has to sort its own list.
  for (float distance : {4.0f, 1.0f, 2.0f}) {
    auto& pillar = GameObject::Create("Pillar" + std::to_string(static_cast<int>(distance)), &root.GetTransform());
    // The factors 0.6 and 0.8 form a unit vector, so the horizontal distance from the start point
    // equals the number: 4 gives x 2.4 and z 3.2, and the root of 5.76 + 10.24 is 4. The height is
    // the same for all, so it cannot change the order.
    pillar.GetTransform().SetPosition({distance * 0.6f, -10, distance * 0.8f});
    pillar.GetTransform().SetLocalScale({1, 2, 1});
    pillar.AddComponent<platform::render::MeshFilter>();
    pillar.AddComponent<platform::render::MeshRenderer>();
    pillars.push_back(&pillar.GetTransform());
    bridge._pillars.emplace_back(&pillar.GetTransform());
  }
  root.SetActive(true);
  // No step has run since the activation, so the sorting must already be done when SetActive
  // returns.
  ASSERT_EQ(bridge.Pillars().size(), 3u);
  EXPECT_EQ(bridge.Pillars()[0]->GetGameObject().Name(), "Pillar1");
  EXPECT_EQ(bridge.Pillars()[1]->GetGameObject().Name(), "Pillar2");
  EXPECT_EQ(bridge.Pillars()[2]->GetGameObject().Name(), "Pillar4");
  bridge.AnimateBuilding();
  // The height is taken from the renderer's bounds, twice the extent, so the check does not assume
  // a mesh size. A risen pillar sits that much below the start point's y of 2.
  const float height = pillars[0]->GetGameObject().GetComponent<platform::render::Renderer>()->GetBounds().extents.y * 2;
  auto risen = [&](Transform* t) { return std::abs(t->Position().y - (2 - height)) < 1e-3f; };
  // One pillar takes 0.5 s and the next waits for it, so the checks at 0.56, 1.06 and 1.56 s each
  // find one more pillar in place.
  StepSeconds(0.56);
  EXPECT_TRUE(risen(pillars[1]));
  EXPECT_FALSE(risen(pillars[2]));
  StepSeconds(0.5);
  EXPECT_TRUE(risen(pillars[2]));
  EXPECT_FALSE(risen(pillars[0]));
  StepSeconds(0.5);
  EXPECT_TRUE(risen(pillars[0])) << "the top sits at the start point's height";
}

TEST_F(EscapeTest, TheHintPulsesFromTheFirstEntryUntilStopped) {
  auto& go = GameObject::Create("Hint");
  go.AddComponent<platform::render::MeshFilter>();
  auto& renderer = go.AddComponent<platform::render::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<platform::render::Material>());
  auto& hint = go.AddComponent<P::MaterialFadeOutIndicator>();
  hint._mesh = Ref<platform::render::MeshRenderer>(&renderer);
  hint.Stop();  // idle: nothing to stop
  hint.OnPlayerEnter();
  auto intensity = [&] { return renderer.GetMaterial()->GetFloat("_ColorIntensity"); };
  // The checks at 0.78, 1.53 and 2.28 s fall just after the turning points at 0.75, 1.5 and 2.25
  // s, where the value is close to an extreme.
  StepSeconds(0.78);
  EXPECT_NEAR(intensity(), 3, 0.05);
  StepSeconds(0.75);
  EXPECT_NEAR(intensity(), 1.5, 0.05);
  StepSeconds(0.75);
  EXPECT_NEAR(intensity(), 3, 0.05) << "back and forth";
  hint.OnPlayerEnter();  // ignored while active
  hint.Stop();
  EXPECT_FALSE(hint.IsActive());
  EXPECT_FLOAT_EQ(intensity(), 1.5f);
  // A pulse that was still alive would have moved the value during this second.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(intensity(), 1.5f);

  auto& brazierGo = GameObject::Create("Brazier");
  auto& fire = GameObject::Create("Fire", &brazierGo.GetTransform());
  auto& brazier = brazierGo.AddComponent<P::BrazierController>();
  brazier._fireVFX = Ref<GameObject>(&fire);
  brazier.ToggleFire();
  EXPECT_TRUE(fire.ActiveSelf());
  brazier.ToggleFire();
  EXPECT_FALSE(fire.ActiveSelf());
}

}  // namespace
}  // namespace minigames::testing
