/*
 * Reads the garden record into the data controller at start-up and turns a recorded load failure
 * into an exception.
 */
#include "garden/data/garden_data_module.h"

#include <stdexcept>

#include "garden/framework/garden_config.h"

namespace Torvel::MiniGame::Garden {

void GardenDataModule::OnBinding(platform::di::ContainerBuilder& builder) {
  builder.Register<GardenDataJsonSerializer>(platform::di::Lifetime::Singleton).AsSelf();
}

platform::Routine GardenDataModule::InitializeAsync() {
  _data->Initialize(_config->DataModuleSettings);
  // Initialize keeps a load failure for LoadFailure to return, so it has to run first.
  if (const auto& failure = _data->LoadFailure())
    throw std::runtime_error("The garden record could not be read: " + *failure);
  co_await platform::NextFrame{};
}

}  // namespace Torvel::MiniGame::Garden
