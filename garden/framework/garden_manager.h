#pragma once

#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_manager.h"
#include "garden/framework/garden_module.h"
#include "garden/framework/garden_modules_manager.h"
#include "garden/runtime/garden_host.h"
#include "platform/reactive/disposable.h"

namespace Torvel::MiniGame::Garden {

// The facade module: while the garden runs the tap particles are off, and leaving through the
// pause popup releases every module (the popup loads the menu by itself).
class GardenManager final : public IGardenModule {
 public:
  using TapParticles = Kordel::Script::UI::View::Component::ParticleOnClickSpawner::OnClickParticleController;
  void Construct(Corvane::PanelManager::IPanelManager& panels, GardenModulesManager& modules, IGardenHost& host,
                 TapParticles& particles) {
    _panelManager = &panels;
    _modulesManager = &modules;
    _host = &host;
    _clickParticles = &particles;
  }
  static inline const platform::di::Members<&GardenManager::Construct> InjectMembers{};

  platform::Routine InitializeAsync() override;
  platform::Routine ReleaseAsync() override;
  void OnSessionInterrupt();

 private:
  platform::reactive::CompositeDisposable _disposables;
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  GardenModulesManager* _modulesManager = nullptr;
  IGardenHost* _host = nullptr;
  TapParticles* _clickParticles = nullptr;
};

}  // namespace Torvel::MiniGame::Garden
