#pragma once

// The map enumeration. Declared here because foundation code keys map locks and timers by it;
// the climb layer's map catalogue uses this same type.

namespace Kordel::Script::Core::Ascendo::Config {

enum class MapId : int {
  PrisonEscape = 0,
  AmusementPark = 1,
  AmusementParkPartTwo = 2,
  Tsunami = 3,
  OneJump = 4,
  Lava = 5,
  MegaEasy = 6,
  ColorRun = 7,
  GlassBridge = 8,
  DoubleJump = 9,
  BallRun = 10,
  JumpRope = 11,
  // The garden's own catalogue entry: its main-menu card and its analytics scene.
  Garden = 12,
};

}  // namespace Kordel::Script::Core::Ascendo::Config
