#pragma once

namespace Torvel::MiniGame::Garden {

// The player side's scene components, views and settings (player, HUD, particles).
void RegisterGardenPlayerTypes();

}  // namespace Torvel::MiniGame::Garden
