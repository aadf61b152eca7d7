/*
 * Lets the garden's module start-up drive the particles controller through the common module
 * interface. Only a plain pointer to the injected controller is kept, so the controller must
 * outlive the module.
 */
#pragma once

#include "garden/framework/garden_module.h"
#include "garden/particles/garden_particles_controller.h"

namespace Torvel::MiniGame::Garden {

class GardenParticlesModule final : public IGardenModule {
 public:
  using InjectConstructor = platform::di::Constructor<GardenParticlesController&>;
  explicit GardenParticlesModule(GardenParticlesController& controller) : _controller(&controller) {}

  platform::Routine InitializeAsync() override;
  platform::Routine ReleaseAsync() override;

 private:
  GardenParticlesController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
