/*
 * Translates one SDL event at a time into game input and at most one window signal. Map is the
 * entry: it turns window points into screen pixels with ToScreen, keys into key codes with
 * KeyFromScancode, and minimise or focus changes into a signal with Foreground. The pressed
 * finger, the last pointer position and the held keys persist between calls, so events must be fed
 * in the order they came. When the game goes to the background, Map uses that state to release
 * whatever is still down.
 */
#include "app/window/sdl_event_mapper.h"

#include <algorithm>
#include <utility>

namespace ascendo::window {

using platform::Vector2;
using platform::input::InputEvent;
using platform::input::KeyCode;

// Maps the letter, digit and function key runs by offset, which needs KeyCode to list them in the
// same unbroken order as SDL does. For example, SDL_SCANCODE_C is two past A and so gives the code
// two past KeyCode::A.
KeyCode KeyFromScancode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  // Stops at F12; F13 and later are not in this run in SDL and end up as None.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
  // Keys outside the runs are matched one by one. Keypad Enter shares Return and the Android back
  // key shares Escape, so the game handles one code for both.
  switch (scancode) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_LGUI: return KeyCode::LeftCommand;
    case SDL_SCANCODE_RGUI: return KeyCode::RightCommand;
    default: return KeyCode::None;
  }
}

// A scale of zero or less becomes 1, so positions cannot collapse to zero or change sign. Call it
// before the first pointer event, since the height starts at 0 and ToScreen flips y against it.
void SdlEventMapper::SetWindow(int heightPoints, float pixelsPerPoint) {
  heightPoints_ = heightPoints;
  pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

// Flips y before scaling, because the height is in points too. With a height of 400 and two pixels
// per point, (10, 390) becomes (20, 20).
Vector2 SdlEventMapper::ToScreen(int x, int y) const {
  return {static_cast<float>(x) * pixelsPerPoint_, static_cast<float>(heightPoints_ - y) * pixelsPerPoint_};
}

// Stores both flags and reports only a change of the combined state. Losing focus gives
// Background, a minimise after it gives None, a restore without focus gives None, and regaining
// focus gives Foreground.
MappedEvent::Signal SdlEventMapper::Foreground(bool minimised, bool focused) {
  // Must be read before the flags are overwritten, or no change would ever show.
  bool wasBackground = InBackground();
  minimised_ = minimised;
  focused_ = focused;
  bool background = InBackground();
  if (background == wasBackground) return MappedEvent::Signal::None;
  return background ? MappedEvent::Signal::Background : MappedEvent::Signal::Foreground;
}

MappedEvent SdlEventMapper::Map(const SDL_Event& event) {
  MappedEvent out;
  auto push = [&](InputEvent e) { out.input.push_back(std::move(e)); };
  switch (event.type) {
    case SDL_QUIT:
      out.signal = MappedEvent::Signal::Quit;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.signal = MappedEvent::Signal::Quit; break;
        case SDL_WINDOWEVENT_MINIMIZED: out.signal = Foreground(true, focused_); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: out.signal = Foreground(false, focused_); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.signal = Foreground(minimised_, false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.signal = Foreground(minimised_, true); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.signal = MappedEvent::Signal::Resize;
          out.width = event.window.data1;
          out.height = event.window.data2;
          // Later positions flip against this height at once, without waiting for SetWindow; the
          // pixel scale stays as last set.
          heightPoints_ = event.window.data2;
          break;
        default: break;
      }
      // A finger or key held while the window goes away would never be let go.
      if (out.signal == MappedEvent::Signal::Background) {
        // A window event carries no pointer position, so the finger is lifted where the pointer
        // was last seen. Clearing fingerDown_ also makes a later real release count as stray.
        if (fingerDown_) {
          fingerDown_ = false;
          InputEvent up;
          up.kind = InputEvent::Kind::TouchUp;
          up.position = lastPointer_;
          push(up);
        }
        for (KeyCode key : keysHeld_) {
          InputEvent up;
          up.kind = InputEvent::Kind::Key;
          up.key = key;
          push(up);
        }
        keysHeld_.clear();
      }
      break;
    case SDL_MOUSEMOTION: {
      Vector2 p = ToScreen(event.motion.x, event.motion.y);
      lastPointer_ = p;
      InputEvent move;
      move.kind = InputEvent::Kind::MouseMove;
      move.position = p;
      push(move);
      // A drag sends both events, the mouse move first; without a finger down only the mouse
      // moves.
      if (fingerDown_) {
        InputEvent drag;
        drag.kind = InputEvent::Kind::TouchMove;
        drag.position = p;
        push(drag);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      Vector2 p = ToScreen(event.button.x, event.button.y);
      lastPointer_ = p;
      InputEvent e;
      e.position = p;
      if (event.button.button == SDL_BUTTON_LEFT) {
        if (down == fingerDown_) break;  // a second press without a release, or a stray release
        fingerDown_ = down;
        e.kind = down ? InputEvent::Kind::TouchDown : InputEvent::Kind::TouchUp;
      } else if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
        e.kind = InputEvent::Kind::MouseButton;
        // Button ids here are 1 for right and 2 for middle; the left button never gets this far as
        // a mouse button.
        e.id = event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        e.pressed = down;
      } else {
        break;
      }
      push(e);
      break;
    }
    case SDL_MOUSEWHEEL: {
      InputEvent e;
      e.kind = InputEvent::Kind::Scroll;
      // A flipped wheel reports its amounts negated, so both axes are turned back. The scroll
      // amount travels in the position field and is not scaled to pixels.
      float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      e.position = {sign * static_cast<float>(event.wheel.x), sign * static_cast<float>(event.wheel.y)};
      push(e);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Autorepeat is dropped here, so a held key gives one press.
      if (event.key.repeat) break;
      KeyCode key = KeyFromScancode(event.key.keysym.scancode);
      if (key == KeyCode::None) break;
      InputEvent e;
      e.kind = InputEvent::Kind::Key;
      e.key = key;
      e.pressed = event.type == SDL_KEYDOWN;
      // The held list has each key at most once and exists for the release on going to the
      // background. A release of a key that is not in it is still passed on.
      auto held = std::find(keysHeld_.begin(), keysHeld_.end(), key);
      if (e.pressed && held == keysHeld_.end()) keysHeld_.push_back(key);
      if (!e.pressed && held != keysHeld_.end()) keysHeld_.erase(held);
      push(e);
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace ascendo::window
