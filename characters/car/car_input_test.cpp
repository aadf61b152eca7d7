/*
 * Checks the car input from single button flags up to the on-screen controls and the car member.
 * The plain tests set flags or keyboard keys directly and read the axes back. The fixture tests
 * wire real touch buttons through a handler to a manager, so one ButtonDown exercises the whole
 * chain, including the idle pulse. Timing is checked just before and just after the two-second
 * limit.
 */
#include <gtest/gtest.h>

#include "characters/car/car_input.h"
#include "characters/testing/character_fixture.h"
#include "platform/engine/time.h"

namespace characters::testing {
namespace {

using namespace Kordel::Script::Core::Car;

// The axes and the idle tests over every combination that matters, both-pressed ones included.
TEST(CarInputTest, AxesAndIdleTestsFollowTheButtons) {
  using B = CarButtonType;
  // The buttons to press, then the expected axes and the expected answer of each idle test.
  struct Case {
    std::vector<B> pressed;
    float vertical, horizontal;
    bool noDrive, noTurn, handbrakeUp;
  };
  const Case cases[] = {
      {{}, 0, 0, true, true, true},
      {{B::Throttle}, 1, 0, false, true, true},
      {{B::Reverse}, -1, 0, false, true, true},
      {{B::Throttle, B::Reverse}, 1, 0, false, true, true},
      {{B::TurnLeft}, 0, -1, true, false, true},
      {{B::TurnRight}, 0, 1, true, false, true},
      {{B::TurnLeft, B::TurnRight}, 0, -1, true, false, true},
      {{B::Handbrake}, 0, 0, true, true, false},
  };
  for (const auto& c : cases) {
    // A fresh input for each case, so no flag carries over from the one before.
    CarInputMobile input;
    int updates = 0;
    input.OnInputUpdated.Add([&] { ++updates; });
    for (B b : c.pressed) input.SetButtonPressed(b, true);
    EXPECT_EQ(updates, static_cast<int>(c.pressed.size()));
    EXPECT_EQ(input.GetVerticalInput(), c.vertical);
    EXPECT_EQ(input.GetHorizontalInput(), c.horizontal);
    EXPECT_EQ(input.IsNoThrottleOrReversePressed(), c.noDrive);
    EXPECT_EQ(input.IsNoTurnInput(), c.noTurn);
    EXPECT_EQ(input.IsHandbrakeReleased(), c.handbrakeUp);
    // Overall idleness needs all three: a held handbrake leaves both axes at 0 but still counts as
    // a press.
    EXPECT_EQ(input.IsInputNoPressed(), c.noDrive && c.noTurn && c.handbrakeUp);
  }
  CarInputMobile input;
  EXPECT_FALSE(input.GetButtonPressedValue(static_cast<B>(9))) << "no handler: not pressed";
}

// The keyboard: five updates per poll, in button order.
class CarKeyboardTest : public CharacterFixture {};

TEST_F(CarKeyboardTest, TheKeyboardUpdatesEveryButtonInOrder) {
  CarInputPC input;
  int updates = 0;
  input.OnInputUpdated.Add([&] { ++updates; });
  // One arrow and one letter key, so both halves of the key pairs are covered.
  platform::input::Input::Device().KeyDown(platform::input::KeyCode::UpArrow);
  platform::input::Input::Device().KeyDown(platform::input::KeyCode::A);
  Steps(1);
  input.UpdateInput();
  // Two keys are down, yet the unpressed buttons are updated too.
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(input.GetVerticalInput(), 1);
  EXPECT_EQ(input.GetHorizontalInput(), -1);
  EXPECT_TRUE(input.IsHandbrakeReleased());
}

// Three touch buttons under one handler, which a manager uses. Tests rely on their order: index 0
// is throttle, 1 is reverse and 2 is the handbrake. The manager has no input until a test calls
// GetInput or binds its own to the handler.
class CarControlsTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    auto& controls = GameObject::Create("CarControls");
    handler = &controls.AddComponent<CarMobileInputHandler>();
    for (auto type : {CarButtonType::Throttle, CarButtonType::Reverse, CarButtonType::Handbrake}) {
      auto& button = GameObject::Create("Button", &controls.GetTransform()).AddComponent<CarTouchInput>();
      button.buttonType = type;
      // Off by default; without it the pressed scale of 0.85 would not show.
      button.changeScaleOnPressed = true;
      buttons.push_back(&button);
      handler->_carInputButtons.push_back(&button);
    }
    manager = &GameObject::Create("CarInput").AddComponent<CarInputManager>();
    manager->_mobileInputHandler = handler;
    Steps(1);
  }
  bool AllPumping() const {
    for (auto* button : buttons)
      if (!button->IsPumping()) return false;
    return true;
  }
  // Not the opposite of AllPumping: with only some buttons pulsing, both return false.
  bool NonePumping() const {
    for (auto* button : buttons)
      if (button->IsPumping()) return false;
    return true;
  }

  CarMobileInputHandler* handler = nullptr;
  CarInputManager* manager = nullptr;
  std::vector<CarTouchInput*> buttons;
};

// Two seconds without a press pulse every button, paused game or not; a press stops the pulse at
// once with the scale back at one, and the next idle waits two seconds again.
TEST_F(CarControlsTest, IdleButtonsPulseUntilPressed) {
  // Making the input also starts the idle countdown, so the times below count from here.
  auto* input = manager->GetInput();
  platform::Time::SetTimeScale(0);
  Seconds(1.9);
  EXPECT_TRUE(NonePumping());
  Seconds(0.2);
  EXPECT_TRUE(AllPumping());
  // About 2.35 s in, the pulse is some 0.35 s into its 0.5 s growth phase, so the scale is above
  // 1.
  Seconds(0.25);
  EXPECT_GT(buttons[0]->GetTransform().LocalScale().x, 1.0f);

  buttons[0]->ButtonDown();
  EXPECT_EQ(input->GetVerticalInput(), 1);
  // The press reaches the manager inside ButtonDown, so the pulse has ended without a further
  // step. Button 1 falls back to 1, while button 0 takes its pressed scale after that reset.
  EXPECT_TRUE(NonePumping());
  EXPECT_FLOAT_EQ(buttons[1]->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(buttons[0]->GetTransform().LocalScale().x, 0.85f);
  // The release leaves nothing pressed, which starts a new countdown: still quiet after 1.9 s,
  // pulsing by 2.1 s.
  buttons[0]->ButtonUp();
  EXPECT_FLOAT_EQ(buttons[0]->GetTransform().LocalScale().x, 1.0f);
  Seconds(1.9);
  EXPECT_TRUE(NonePumping());
  Seconds(0.2);
  EXPECT_TRUE(AllPumping());
  platform::Time::SetTimeScale(1);
}

// A new input on the handler leaves no subscription of the old one on the buttons.
TEST_F(CarControlsTest, ANewInputReplacesTheOld) {
  CarInputMobile first, second;
  handler->SetInput(&first);
  handler->SetInput(&second);
  buttons[1]->ButtonDown();
  EXPECT_EQ(second.GetVerticalInput(), -1);
  // Had the first subscription stayed, this would read -1 as well.
  EXPECT_EQ(first.GetVerticalInput(), 0);
  EXPECT_EQ(buttons[1]->OnButtonPressed.Count(), 1u);
}

// Counts the Brake calls that the member passes on to its car.
class CountingCar : public CarBase {
 public:
  void Brake() override { ++brakes; }
  int brakes = 0;
};

// The car member: a player, teleported with its camera exactly at the point, braking on a stop;
// the character-only parts are empty.
TEST_F(CarControlsTest, TheCarMemberMovesItsCameraAndBrakes) {
  auto& carObject = GameObject::Create("Car");
  auto& car = carObject.AddComponent<CountingCar>();
  auto& member = carObject.AddComponent<PlayerCarGameMember>();
  member._carController = &car;
  auto& camera = GameObject::Create("CarCamera").AddComponent<CarCameraBase>();
  member.SetCamera(&camera);
  member.SetInput(manager->GetInput());
  // The second GetInput returns the same object, since the manager makes it just once.
  EXPECT_EQ(car.Input(), manager->GetInput());

  auto& point = GameObject::Create("Point");
  point.GetTransform().SetPositionAndRotation({4, 1, -2}, platform::Quaternion::Euler(0, 90, 0));
  member.Teleport(point.GetTransform(), true);
  EXPECT_EQ(carObject.GetTransform().Position(), (Vector3{4, 1, -2}));
  EXPECT_EQ(camera.GetTransform().Position(), (Vector3{4, 1, -2}));
  // Rotations are compared by the angle between them, which tolerates rounding.
  EXPECT_LT(platform::Quaternion::Angle(camera.GetTransform().Rotation(), point.GetTransform().Rotation()), 0.01f);
  member.StopCharacter();
  // Exactly one, so the teleport before it did not brake.
  EXPECT_EQ(car.brakes, 1);
  EXPECT_TRUE(member.IsPlayer());
  EXPECT_FALSE(member.HasReachedDestination());
  EXPECT_EQ(member.Ragdoll(), nullptr);
  EXPECT_EQ(member.ThrowStates(), nullptr);
}

}  // namespace
}  // namespace characters::testing
