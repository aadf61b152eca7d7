/*
 * Starting switches tap particles off and subscribes to the pause popup; its interrupt makes the
 * host run the release of the modules, which calls ReleaseAsync here to drop the subscription and
 * switch the particles back on.
 */
#include "garden/framework/garden_manager.h"

#include "ui/hud/pause_overlay.h"

namespace Torvel::MiniGame::Garden {

platform::Routine GardenManager::InitializeAsync() {
  _disposables.Clear();
  _clickParticles->SetIsSpawnParticle(false);
  auto pause = _panelManager->LoadPanel<Kordel::Script::UI::Controller::PauseOverlayController>();
  _disposables.Add(pause->OnSessionInterrupt().Subscribe([this](platform::reactive::Unit) { OnSessionInterrupt(); }));
  co_await platform::NextFrame{};
}

void GardenManager::OnSessionInterrupt() { _host->StartRoutine(_modulesManager->ReleaseAsync()); }

platform::Routine GardenManager::ReleaseAsync() {
  _disposables.Clear();
  _clickParticles->SetIsSpawnParticle(true);
  co_await platform::NextFrame{};
}

}  // namespace Torvel::MiniGame::Garden
