/*
 * Starts a coin flight by placing the shared emitter and setting its attractor before Play;
 * without an emitter nothing happens.
 */
#include "garden/particles/garden_particles_panel.h"

namespace Torvel::MiniGame::Garden {

void GardenParticlesPanelController::PlayCoinsParticle(platform::Vector3 origin, platform::Transform& target) {
  auto* emitter = Panel().CoinsAttractorParticle.Get();
  if (!emitter) return;
  emitter->GetTransform().SetPosition(origin);
  emitter->attractor = &target;
  emitter->Play();
}

}  // namespace Torvel::MiniGame::Garden
