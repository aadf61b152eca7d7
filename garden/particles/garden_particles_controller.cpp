#include "garden/particles/garden_particles_controller.h"

namespace Torvel::MiniGame::Garden {

GardenParticlesController::~GardenParticlesController() = default;

void GardenParticlesController::Initialize() {}
void GardenParticlesController::Dispose() {}
void GardenParticlesController::PlayCoinsAddFromTransform(platform::Transform&) {}
void GardenParticlesController::PlayCoinsRemoveFromTransform(platform::Transform&) {}

GardenPickupFlowPromise GardenParticlesController::PlayPickupFlowFromTemplate(platform::Vector3, const platform::Template*,
                                                                              platform::Transform*) {
  return nullptr;
}

void GardenParticlesController::CancelAllPickupFlows() { _pickupFlows.clear(); }

}  // namespace Torvel::MiniGame::Garden
