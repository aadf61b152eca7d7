#pragma once

#include "garden/data/garden_data_controller.h"
#include "garden/framework/garden_module.h"

namespace Torvel::MiniGame::Garden {

class GardenConfig;

// Loads the garden record before every other module. A file that is there but cannot be read
// ends the start-up (the garden falls back to the menu); the file has been kept aside by then
// and the next visit starts a new garden.
class GardenDataModule final : public IGardenModule {
 public:
  using Settings = GardenDataController::Settings;

  using InjectConstructor = platform::di::Constructor<GardenDataController&, GardenConfig&>;
  GardenDataModule(GardenDataController& data, GardenConfig& config) : _data(&data), _config(&config) {}

  void OnBinding(platform::di::ContainerBuilder& builder) override;
  platform::Routine InitializeAsync() override;

 private:
  GardenDataController* _data;
  GardenConfig* _config;
};

}  // namespace Torvel::MiniGame::Garden
