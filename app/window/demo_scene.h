#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/engine.h"

namespace ascendo::window {

// A small scene for looking at the window itself: a floor, platforms, a turning block, a
// trigger, the player character (WASD runs, Space jumps, its camera follows), a bot capsule,
// a sun, sparks over the save point, and a canvas with a title (Latin and Cyrillic), a button, a slider, a scroll list, a textured badge and a
// particle burst. Kept in the persistent scene, so the game's own scene loads leave it in place.
void BuildDemoScene(platform::Engine& engine);

// A point of the render test scene and the colour it must show on screen.
struct RenderProbe {
  platform::Vector3 world;
  unsigned rgb;
};

// Coloured boxes under a light shining along the camera's view, so their front faces show
// their own colours exactly. Returns the centres of the front faces with their colours.
std::vector<RenderProbe> BuildRenderTestScene(platform::Engine& engine);

// Colours the screenshot check looks for (unlit UI quads keep them exactly).
inline constexpr unsigned kDemoButtonRgb = 0xF28C1A;
inline constexpr unsigned kDemoBarRgb = 0x1F2A44;

}  // namespace ascendo::window
