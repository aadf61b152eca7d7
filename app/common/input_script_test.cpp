/*
 * Checks the script parser on text held in memory, then the device on a real engine. The parser
 * tests cover event fields, ordering and the line and reason given for bad input. The device test
 * ticks the engine and compares the key state after each frame with a written-out expectation.
 */
#include "app/common/input_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"

namespace ascendo::app {
namespace {

using platform::input::InputEvent;
using platform::input::KeyCode;

// Lets a test give the script inline; the error is passed through for the caller to inspect.
std::optional<InputScript> Parse(const std::string& text, InputScriptError& error) {
  std::istringstream in(text);
  return ParseInputScript(in, error);
}

// The input is out of order on purpose: the frames are written 90, 30, 0, 30, 31, 32 and must come
// out sorted. It also mixes in a blank line, a trailing comment and extra spaces, which must not
// matter.
TEST(InputScriptTest, ReadsEachKindOfEventInFrameOrder) {
  InputScriptError error;
  auto script = Parse(
      "# a comment line\n"
      "\n"
      "90 key Space down   # jump\n"
      "30 key W down\n"
      "0 axis Vertical 1\n"
      "  30   touch 1 began 10.5 20\n"
      "31 touch 1 moved 12 -3\n"
      "32 touch 1 ended 12 -3\n",
      error);
  // Must be an ASSERT, since the lines below dereference the script.
  ASSERT_TRUE(script) << error.line << ": " << error.message;
  std::vector<long long> frames;
  for (const auto& entry : script->entries) frames.push_back(entry.frame);
  EXPECT_EQ(frames, (std::vector<long long>{0, 30, 30, 31, 32, 90}));
  const auto& e = script->entries;
  EXPECT_EQ(e[0].event.kind, InputEvent::Kind::Axis);
  EXPECT_EQ(e[0].event.name, "Vertical");
  EXPECT_EQ(e[0].event.value, 1.0f);
  // One frame's events keep their line order.
  EXPECT_EQ(e[1].event.kind, InputEvent::Kind::Key);
  EXPECT_EQ(e[1].event.key, KeyCode::W);
  EXPECT_TRUE(e[1].event.pressed);
  EXPECT_EQ(e[2].event.kind, InputEvent::Kind::TouchDown);
  EXPECT_EQ(e[2].event.id, 1);
  EXPECT_EQ(e[2].event.position, (platform::Vector2{10.5f, 20}));
  EXPECT_EQ(e[3].event.kind, InputEvent::Kind::TouchMove);
  EXPECT_EQ(e[4].event.kind, InputEvent::Kind::TouchUp);
  EXPECT_EQ(e[5].event.key, KeyCode::Space);
}

TEST(InputScriptTest, NamesTheFirstMalformedLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Messages are matched by a fragment, so their wording may grow around it. Finger 40 is over the
  // limit of 31, and "nan" is refused although strtod can read it.
  for (Case c : {Case{"30 key Spacebar down", "unknown key \"Spacebar\""},
                 Case{"30 key W pressed", "\"down\" or \"up\""},
                 Case{"30 key W", "expected: <frame> key"},
                 Case{"-1 key W down", "not a whole number"},
                 Case{"1.5 key W down", "not a whole number"},
                 Case{"x key W down", "not a whole number"},
                 Case{"30 touch 1 tapped 0 0", "\"began\", \"moved\" or \"ended\""},
                 Case{"30 touch 40 began 0 0", "finger id"},
                 Case{"30 touch 1 began 0", "expected: <frame> touch"},
                 Case{"30 touch 1 began 0 nan", "not two numbers"},
                 Case{"30 axis Vertical fast", "not a number"},
                 Case{"30 wheel 1", "unknown event \"wheel\""},
                 Case{"30", "unknown event"}}) {
    SCOPED_TRACE(c.line);
    InputScriptError error;
    // The bad line comes third, after a valid line and a comment, so the expected 3 also proves
    // that comment lines are counted. The valid line after it must not rescue the script.
    EXPECT_FALSE(Parse(std::string("0 key W down\n# fine so far\n") + c.line + "\n90 key W up\n", error));
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
  InputScriptError missing;
  EXPECT_FALSE(LoadInputScript("/nonexistent/script.txt", missing));
  EXPECT_EQ(missing.line, 0);
}

// Each event reaches the input system in its own frame (0 = the first frame run), beside what
// the built-in device reports.
TEST(InputScriptTest, TheDeviceFeedsEachFrameItsEvents) {
  InputScriptError error;
  auto script = Parse("0 key W down\n2 key Space down\n3 key Space up\n3 key W up\n", error);
  ASSERT_TRUE(script);
  platform::Engine engine;
  auto& input = engine.Subsystem<platform::input::InputSystem>();
  InputScriptDevice device(*script);
  input.AddDevice(device);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 5; ++frame) {
    // Pressed on the built-in device and never released, so A stays held from frame 1 to the end,
    // whatever the script does.
    if (frame == 1) input.Device().KeyDown(KeyCode::A);
    engine.Tick(1.0 / 60.0);
    // J marks GetKeyDown, which holds only in the frame of the press, while W and A show held
    // keys.
    seen.push_back(std::string(input.GetKey(KeyCode::W) ? "W" : "-") + (input.GetKeyDown(KeyCode::Space) ? "J" : "-") +
                   (input.GetKey(KeyCode::A) ? "A" : "-"));
  }
  // Space shows in frame 2 alone. In frame 3 the script releases both its keys, leaving A.
  EXPECT_EQ(seen, (std::vector<std::string>{"W--", "W-A", "WJA", "--A", "--A"}));
  EXPECT_TRUE(device.Done());
  // The device is declared after the engine and so is destroyed first; it is taken out of the
  // input system before that.
  input.RemoveDevice(device);
}

}  // namespace
}  // namespace ascendo::app
