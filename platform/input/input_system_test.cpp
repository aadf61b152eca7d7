#include "platform/input/input_system.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace platform::input {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  InputSystem& In() { return engine.Subsystem<InputSystem>(); }
  QueuedInputDevice& Device() { return In().Device(); }
  void Frame(double dt = 0.1) { engine.Tick(dt); }
  Engine engine;
};

TEST_F(InputSystemTest, KeysAndButtonsAreDownAndUpForExactlyOneFrame) {
  struct Step {
    const char* action;  // "down", "up" or "" for a quiet frame
    bool held, down, up;
  };
  const Step steps[] = {
      {"down", true, true, false}, {"", true, false, false}, {"up", false, false, true}, {"", false, false, false}};
  for (const Step& s : steps) {
    if (std::string(s.action) == "down") {
      Device().KeyDown(KeyCode::Space);
      Device().MouseDown(1);
    } else if (std::string(s.action) == "up") {
      Device().KeyUp(KeyCode::Space);
      Device().MouseUp(1);
    }
    Frame();
    EXPECT_EQ(In().GetKey(KeyCode::Space), s.held) << s.action;
    EXPECT_EQ(In().GetKeyDown(KeyCode::Space), s.down) << s.action;
    EXPECT_EQ(In().GetKeyUp(KeyCode::Space), s.up) << s.action;
    EXPECT_EQ(In().GetButton("Jump"), s.held) << s.action;
    EXPECT_EQ(In().GetButtonDown("Jump"), s.down) << s.action;
    EXPECT_EQ(In().GetButtonUp("Jump"), s.up) << s.action;
    EXPECT_EQ(In().GetMouseButton(1), s.held) << s.action;
    EXPECT_EQ(In().GetMouseButtonDown(1), s.down) << s.action;
  }
}

TEST_F(InputSystemTest, EventsWaitForTheNextFrameAndATapInsideOneFrameIsSeen) {
  Device().Press({100, 200});
  Device().Move({110, 230});
  Device().Release({110, 230});
  EXPECT_EQ(In().TouchCount(), 0);  // nothing before the frame samples it
  Frame();
  ASSERT_EQ(In().TouchCount(), 1);
  const Touch& t = In().GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_TRUE(t.downThisFrame && t.upThisFrame);
  EXPECT_EQ(t.deltaPosition, (Vector2{10, 30}));
  PrimaryPointer p = In().Primary();
  EXPECT_TRUE(p.down && p.up && p.isTouch);
  EXPECT_EQ(p.position, (Vector2{110, 230}));
  Frame();
  EXPECT_EQ(In().TouchCount(), 0);
  // Without touches the mouse is the primary pointer.
  Device().MouseMove({5, 6});
  Device().MouseDown(0);
  Frame();
  p = In().Primary();
  EXPECT_TRUE(p.down && p.held && !p.isTouch);
  EXPECT_EQ(p.position, (Vector2{5, 6}));
}

TEST_F(InputSystemTest, KeyAxesSmoothTowardTheirTargetWhileRawAxesJump) {
  Device().KeyDown(KeyCode::D);
  Frame(0.1);
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Horizontal"), 1);
  EXPECT_NEAR(In().GetAxis("Horizontal"), 0.3f, 1e-5f);  // 3 units per second
  Frame(0.5);
  EXPECT_FLOAT_EQ(In().GetAxis("Horizontal"), 1);
  // Reversing snaps through zero first.
  Device().KeyUp(KeyCode::D);
  Device().KeyDown(KeyCode::LeftArrow);
  Frame(0.1);
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Horizontal"), -1);
  EXPECT_NEAR(In().GetAxis("Horizontal"), -0.3f, 1e-5f);
  Device().KeyUp(KeyCode::LeftArrow);
  Frame(0.05);
  EXPECT_NEAR(In().GetAxis("Horizontal"), -0.15f, 1e-5f);  // gravity back to rest
}

TEST_F(InputSystemTest, MouseAndCodeDrivenAxes) {
  Frame();
  Device().MouseMove({0, 0});
  Frame();
  Device().MouseMove({50, -20});
  Device().SetAxis("LeftAnalogHorizontal", 0.7f);
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxis("Mouse X"), 5);
  EXPECT_FLOAT_EQ(In().GetAxis("Mouse Y"), -2);
  EXPECT_FLOAT_EQ(In().GetAxis("LeftAnalogHorizontal"), 0.7f);
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(In().GetAxis("LeftAnalogHorizontal"), 0.7f);  // held until changed
  // A stick value adds to the keys, within -1..1.
  In().SetAxis("Horizontal", 0.5f);
  Device().KeyDown(KeyCode::D);
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Horizontal"), 1);
}

TEST_F(InputSystemTest, RegisteringAKnownNameKeepsTheFirstAndUnknownNamesLogOnce) {
  AxisDefinition replacement;
  replacement.name = "Horizontal";
  replacement.positiveKey = KeyCode::E;
  In().RegisterAxis(replacement);
  Device().KeyDown(KeyCode::E);
  Frame();
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Horizontal"), 0);
  LogCapture capture(true);
  EXPECT_FLOAT_EQ(In().GetAxis("Nope"), 0);
  EXPECT_FLOAT_EQ(In().GetAxisRaw("Nope"), 0);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace platform::input
