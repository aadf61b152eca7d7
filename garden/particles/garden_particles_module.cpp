/*
 * Passes the module's start and release to the particles controller; each routine then waits one
 * frame before it ends.
 */
#include "garden/particles/garden_particles_module.h"

namespace Torvel::MiniGame::Garden {

platform::Routine GardenParticlesModule::InitializeAsync() {
  _controller->Initialize();
  co_await platform::NextFrame{};
}

platform::Routine GardenParticlesModule::ReleaseAsync() {
  _controller->Dispose();
  co_await platform::NextFrame{};
}

}  // namespace Torvel::MiniGame::Garden
