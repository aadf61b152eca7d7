#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Log, CaptureKeepsMarkupAndUtf8Verbatim) {
  LogCapture capture(true);
  Log::Info("[BootstrapFlow] <color=#008000>Start</color>");
  Log::Warning("[EventBus] Состояние сброшено к начальному.");
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].text, "[BootstrapFlow] <color=#008000>Start</color>");
  EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Entries()[1].text, "[EventBus] Состояние сброшено к начальному.");
}

// On a colour terminal the markup shows as colour and its tags are hidden; anywhere else the
// line is written as it is.
TEST(Log, ConsoleShowsMarkupAsColourOnlyOnAColourTerminal) {
  struct Case {
    const char* text;
    ConsoleColour colour;
    const char* shown;
  };
  const Case cases[] = {
      {"[BootstrapFlow] <color=#008000>Init</color> <color=yellow>[0.5]</color>", ConsoleColour::TrueColour,
       "[BootstrapFlow] \x1b[38;2;0;128;0mInit\x1b[39m \x1b[38;2;255;255;0m[0.5]\x1b[39m"},
      {"<color=yellow>a</color>", ConsoleColour::Palette256, "\x1b[38;5;226ma\x1b[39m"},
      {"<color=#1E90FF>a<color=red>b</color>c</color>", ConsoleColour::TrueColour,
       "\x1b[38;2;30;144;255ma\x1b[38;2;255;0;0mb\x1b[38;2;30;144;255mc\x1b[39m"},
      {"<b>bold</b> <i>it</i> <size=20>big</size>", ConsoleColour::TrueColour,
       "\x1b[1mbold\x1b[22m \x1b[3mit\x1b[23m big"},
      {"<color=#ff000080>left open", ConsoleColour::TrueColour, "\x1b[38;2;255;0;0mleft open\x1b[0m"},
      {"a <none> and <color=nocolour>x</color>", ConsoleColour::TrueColour, "a <none> and <color=nocolour>x</color>"},
      {"[SceneManager] <color=#1E90FF>Start</color>", ConsoleColour::None, "[SceneManager] <color=#1E90FF>Start</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkupToAnsi(c.text, c.colour), c.shown) << c.text;

  EXPECT_EQ(ConsoleLine({LogLevel::Warning, "<color=red>x</color>"}, ConsoleColour::None),
            "Warning: <color=red>x</color>");
  EXPECT_EQ(ConsoleLine({LogLevel::Info, "<color=red>x</color>"}, ConsoleColour::TrueColour),
            "\x1b[38;2;255;0;0mx\x1b[39m");

  struct Terminal {
    bool isTerminal;
    const char* term;
    const char* noColour;
    const char* colourTerm;
    ConsoleColour expected;
  };
  const Terminal terminals[] = {
      {false, "xterm-256color", nullptr, "truecolor", ConsoleColour::None},  // a pipe or a file
      {true, "dumb", nullptr, nullptr, ConsoleColour::None},
      {true, nullptr, nullptr, nullptr, ConsoleColour::None},
      {true, "xterm-256color", "1", "truecolor", ConsoleColour::None},  // NO_COLOR
      {true, "xterm-256color", nullptr, "truecolor", ConsoleColour::TrueColour},
      {true, "xterm", nullptr, "24bit", ConsoleColour::TrueColour},
      {true, "xterm-256color", nullptr, nullptr, ConsoleColour::Palette256},
  };
  for (const Terminal& t : terminals)
    EXPECT_EQ(ConsoleColourFor(t.isTerminal, t.term, t.noColour, t.colourTerm), t.expected)
        << t.isTerminal << " " << (t.term ? t.term : "-");
}

}  // namespace
}  // namespace platform
