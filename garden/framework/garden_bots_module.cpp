/*
 * Both routines just wait one frame, so starting or releasing the module changes no state.
 */
#include "garden/framework/garden_bots_module.h"

namespace Torvel::MiniGame::Garden {

platform::Routine GardenBotsController::InitializeAsync() { co_await platform::NextFrame{}; }
platform::Routine GardenBotsController::ReleaseAsync() { co_await platform::NextFrame{}; }

}  // namespace Torvel::MiniGame::Garden
