/*
 * Feeds hand-built SDL events through the mapper and compares the resulting input as one readable
 * line of text. The small builders make the events, Describe turns each input event into a word,
 * and Feed joins the words and can collect the signals as well. Tests that need a clean state
 * build a new mapper for each case, while calls that share a mapper carry its finger, keys and
 * focus onwards. The last test goes further and pushes the mapped input into a running engine, to
 * see a button clicked.
 */
#include "app/window/sdl_event_mapper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/selectable.h"

namespace ascendo::window {
namespace {

using platform::Vector2;
using platform::input::InputEvent;
using platform::input::KeyCode;
using Kind = InputEvent::Kind;
using Signal = MappedEvent::Signal;

// SDL_Event is a union, so only the member that belongs to the type is filled in: motion for a
// move, button for a press or release. The button argument is ignored for moves.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

// Only the scancode is set, since the mapper goes by the physical key and never reads the keycode.
SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The two numbers are the new width and height for a size change and stay 0 for the other window
// events.
SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

// The direction is always written, as it alone decides whether the mapper negates the amounts.
SDL_Event Wheel(int x, int y, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.x = x;
  e.wheel.y = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

// Gives one word per event, such as "touch-down@20,20" or "Space-up". A scroll shows its wheel
// amounts after the @, because they travel in the position field.
std::string Describe(const InputEvent& e) {
  std::string s;
  switch (e.kind) {
    case Kind::TouchDown: s = "touch-down"; break;
    case Kind::TouchMove: s = "touch-move"; break;
    case Kind::TouchUp: s = "touch-up"; break;
    case Kind::MouseMove: s = "mouse-move"; break;
    case Kind::MouseButton: s = std::string("mouse-") + std::to_string(e.id) + (e.pressed ? "-down" : "-up"); break;
    case Kind::Scroll: s = "scroll"; break;
    case Kind::Key: s = std::string(platform::input::KeyName(e.key)) + (e.pressed ? "-down" : "-up"); break;
    default: s = "other"; break;
  }
  // Keys have no position, so none is shown. The casts cut off fractions, which is harmless here
  // as the tests use whole-number points and scales.
  if (e.kind != Kind::Key) s += "@" + std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y));
  return s;
}

// Runs the events through the caller's mapper in order, so a second call goes on from the state
// the first one left.
std::string Feed(SdlEventMapper& mapper, const std::vector<SDL_Event>& events, std::vector<Signal>* signals = nullptr) {
  std::string out;
  for (const auto& e : events) {
    MappedEvent m = mapper.Map(e);
    for (const auto& i : m.input) out += (out.empty() ? "" : " ") + Describe(i);
    // None is skipped, so the list holds just the signals the game would act on.
    if (signals && m.signal != Signal::None) signals->push_back(m.signal);
  }
  return out;
}

// A 400-point-high window drawn at two pixels per point: positions double and y flips.
TEST(SdlEventMapperTest, MouseAndKeysBecomeThePhonesInput) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::string expected;
  };
  // With a height of 400 and a scale of 2, a hover at (10, 0) is the top edge, y = (400 - 0) * 2 =
  // 800. In the double press case the second press at (6, 6) vanishes, yet its position is where
  // the release lands: (12, 788).
  const std::vector<Case> cases = {
      {"hover moves only the mouse", {Mouse(SDL_MOUSEMOTION, 10, 0)}, "mouse-move@20,800"},
      {"left drag is finger 0",
       {Mouse(SDL_MOUSEBUTTONDOWN, 10, 390), Mouse(SDL_MOUSEMOTION, 30, 380), Mouse(SDL_MOUSEBUTTONUP, 30, 380)},
       "touch-down@20,20 mouse-move@60,40 touch-move@60,40 touch-up@60,40"},
      {"a stray release or a double press is dropped",
       {Mouse(SDL_MOUSEBUTTONUP, 1, 1), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 6, 6),
        Mouse(SDL_MOUSEBUTTONUP, 6, 6)},
       "touch-down@10,790 touch-up@12,788"},
      {"right and middle stay mouse buttons",
       {Mouse(SDL_MOUSEBUTTONDOWN, 0, 400, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 0, 400, SDL_BUTTON_MIDDLE),
        Mouse(SDL_MOUSEBUTTONDOWN, 0, 400, SDL_BUTTON_X1)},
       "mouse-1-down@0,0 mouse-2-up@0,0"},
      {"wheel scrolls, flipped wheels are turned back", {Wheel(0, 2, false), Wheel(1, 3, true)}, "scroll@0,2 scroll@-1,-3"},
      {"stick keys, jump and back",
       {Key(SDL_KEYDOWN, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
        Key(SDL_KEYUP, SDL_SCANCODE_SPACE), Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)},
       "W-down LeftArrow-down Space-down Space-up Escape-down"},
      {"key repeats and unknown keys are dropped",
       {Key(SDL_KEYDOWN, SDL_SCANCODE_D), Key(SDL_KEYDOWN, SDL_SCANCODE_D, true), Key(SDL_KEYDOWN, SDL_SCANCODE_F13)},
       "D-down"},
  };
  for (const auto& c : cases) {
    // A new mapper for each case, because the right-button or key cases would otherwise inherit a
    // finger or key left down by an earlier one.
    SdlEventMapper mapper;
    mapper.SetWindow(400, 2);
    EXPECT_EQ(Feed(mapper, c.events), c.expected) << c.what;
  }
}

TEST(SdlEventMapperTest, ScancodesCoverTheKeysInUse) {
  // Both ends of each run that is mapped by offset are listed, so a shifted range shows up. 0 is
  // separate because it follows 9 in SDL, and Caps Lock stands for the keys that give None.
  const std::pair<SDL_Scancode, KeyCode> cases[] = {
      {SDL_SCANCODE_A, KeyCode::A},          {SDL_SCANCODE_Z, KeyCode::Z},          {SDL_SCANCODE_0, KeyCode::Alpha0},
      {SDL_SCANCODE_1, KeyCode::Alpha1},     {SDL_SCANCODE_9, KeyCode::Alpha9},     {SDL_SCANCODE_F1, KeyCode::F1},
      {SDL_SCANCODE_F12, KeyCode::F12},      {SDL_SCANCODE_UP, KeyCode::UpArrow},   {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
      {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_LALT, KeyCode::LeftAlt}, {SDL_SCANCODE_LGUI, KeyCode::LeftCommand},
      {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_KP_ENTER, KeyCode::Return}, {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
  };
  for (auto [code, key] : cases) EXPECT_EQ(KeyFromScancode(code), key) << SDL_GetScancodeName(code);
}

// Minimise and focus loss usually come together: the game hears one background and one
// foreground signal, and what was held is let go.
TEST(SdlEventMapperTest, WindowStateSendsEachSignalOnce) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Signal> signals;
  };
  // In the second case the minimise alone sends Background; the focus loss adds nothing, and the
  // restore stays silent because the window is still unfocused. Only the return of focus would
  // bring Foreground.
  const std::vector<Case> cases = {
      {"minimise and restore",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
        Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {Signal::Background, Signal::Foreground}},
      {"restored but not yet focused stays in the background",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_RESTORED)},
       {Signal::Background}},
      {"focus only", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {Signal::Background, Signal::Foreground}},
      {"gaining focus while focused says nothing", {Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
      {"resize and close", {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600), Window(SDL_WINDOWEVENT_CLOSE)},
       {Signal::Resize, Signal::Quit}},
  };
  for (const auto& c : cases) {
    SdlEventMapper mapper;
    mapper.SetWindow(400, 1);
    std::vector<Signal> signals;
    // The text is ignored here; this loop compares signals alone.
    Feed(mapper, c.events, &signals);
    EXPECT_EQ(signals, c.signals) << c.what;
  }

  SdlEventMapper mapper;
  mapper.SetWindow(400, 1);
  // A is released before the focus goes, so only Space is still held and let go. The finger goes
  // up first, at its last position, (5, 400 - 395), and the minimise that follows finds the game
  // already in the background and releases nothing again.
  EXPECT_EQ(Feed(mapper, {Mouse(SDL_MOUSEBUTTONDOWN, 5, 395), Key(SDL_KEYDOWN, SDL_SCANCODE_A),
                         Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), Key(SDL_KEYUP, SDL_SCANCODE_A),
                         Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)}),
            "touch-down@5,5 A-down Space-down A-up touch-up@5,5 Space-up");
  // After coming back the old press is gone: a release alone does nothing.
  EXPECT_EQ(Feed(mapper, {Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                         Mouse(SDL_MOUSEBUTTONUP, 5, 395)}),
            "");
}

TEST(SdlEventMapperTest, ResizeKeepsPositionsFlippedAgainstTheNewHeight) {
  SdlEventMapper mapper;
  mapper.SetWindow(400, 1);
  // No SetWindow call follows, so the new height must come from the event itself. The point y =
  // 100 then maps to 600 - 100 = 500, where the old height would give 300.
  mapper.Map(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
  EXPECT_EQ(Feed(mapper, {Mouse(SDL_MOUSEMOTION, 100, 100)}), "mouse-move@100,500");
}

// The whole way: a click in the window presses a button of an overlay canvas.
TEST(SdlEventMapperTest, AClickInTheWindowClicksAUiButton) {
  int clicks = 0;
  platform::Engine engine;
  // The screen is in pixels and matches the 960 x 540 point window below at two pixels per point.
  platform::ui::Screen::SetSize(1920, 1080);
  platform::GameObject::CreateWith<platform::ui::RectTransform>("EventSystem").AddComponent<platform::ui::EventSystem>();
  auto& canvas = platform::GameObject::CreateWith<platform::ui::RectTransform>("Canvas");
  canvas.AddComponent<platform::ui::Canvas>();
  auto& node = platform::GameObject::CreateWith<platform::ui::RectTransform>("Button", &canvas.GetTransform());
  auto& rect = static_cast<platform::ui::RectTransform&>(node.GetTransform());
  // 200 x 100 px in the lower-left quarter: centre at (300, 250) from the bottom-left.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetSizeDelta({200, 100});
  // The button therefore covers x from 200 to 400 and y from 200 to 300.
  rect.SetAnchoredPosition({300, 250});
  node.AddComponent<platform::ui::Image>();
  node.AddComponent<platform::ui::Button>().onClick.Add([&] { ++clicks; });
  engine.Tick(1.0 / 60.0);

  // A 960 x 540 point window at two pixels per point: (150, 415) points is (300, 250) px.
  SdlEventMapper mapper;
  // The height is given in points, so y = 415 becomes (540 - 415) * 2 = 250, the centre of the
  // button.
  mapper.SetWindow(540, 2);
  auto& device = platform::input::Input::Device();
  for (const auto& e : {Mouse(SDL_MOUSEBUTTONDOWN, 150, 415), Mouse(SDL_MOUSEBUTTONUP, 150, 415)}) {
    for (auto& i : mapper.Map(e).input) device.Push(i);
    // A tick after each event puts press and release into separate frames, as with a real click.
    engine.Tick(1.0 / 60.0);
  }
  EXPECT_EQ(clicks, 1);
  // The same click in the upper half misses it.
  for (const auto& e : {Mouse(SDL_MOUSEBUTTONDOWN, 150, 100), Mouse(SDL_MOUSEBUTTONUP, 150, 100)}) {
    for (auto& i : mapper.Map(e).input) device.Push(i);
    engine.Tick(1.0 / 60.0);
  }
  // Here y is (540 - 100) * 2 = 880, far above the button's top edge at 300, so the count stays at
  // 1.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ascendo::window
