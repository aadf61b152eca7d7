#pragma once

#include "platform/engine/engine.h"

namespace ascendo::window {

// A small scene for looking at the window itself: a floor, platforms, a turning block, a
// trigger, two characters, and a canvas with a title (Latin and Cyrillic), a button, a slider,
// a scroll list and a particle burst. Kept in the persistent scene, so the game's own scene
// loads leave it in place.
void BuildDemoScene(platform::Engine& engine);

// Colours the screenshot check looks for (unlit UI quads keep them exactly).
inline constexpr unsigned kDemoButtonRgb = 0xF28C1A;
inline constexpr unsigned kDemoBarRgb = 0x1F2A44;

}  // namespace ascendo::window
