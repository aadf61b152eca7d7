#pragma once

namespace Torvel::MiniGame::Garden {

// The garden's scene components and configuration assets.
void RegisterGardenTypes();

}  // namespace Torvel::MiniGame::Garden
