/*
 * Binds the player factory in the module's container and forwards start and release to the player
 * controller. The controller's routines are returned directly, so the module finishes, or fails,
 * exactly when they do.
 */
#include "garden/player/garden_player_module.h"

#include "garden/framework/garden_config.h"
#include "garden/framework/garden_injection_utils.h"
#include "garden/player/garden_player_controller.h"
#include "garden/player/garden_player_factory.h"

namespace Torvel::MiniGame::Garden {

void GardenPlayerModule::OnBinding(platform::di::ContainerBuilder& builder) {
  GardenInjectionUtils::Bind<GardenPlayerFactory>(builder);
}

platform::Routine GardenPlayerModule::InitializeAsync() { return _controller->InitializeAsync(); }

platform::Routine GardenPlayerModule::ReleaseAsync() { return _controller->ReleaseAsync(); }

}  // namespace Torvel::MiniGame::Garden
