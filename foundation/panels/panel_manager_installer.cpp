#include "foundation/panels/panel_manager_installer.h"

#include "foundation/panels/injecting_panel_controller_factory.h"
#include "foundation/panels/panel_manager.h"
#include "platform/di/lifetime_scope.h"

namespace KV::SomeProject::Installers {

void PanelManagerInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  auto factory = std::make_shared<Panels::InjectingPanelControllerFactory>(
      std::make_shared<Corvane::PanelManager::ResourcesPanelFactory>());
  auto manager = Corvane::PanelManager::PanelManagerBuilder()
                     .SetPanelDispatcher(_panelDispatcher.Get())
                     .SetPanelControllerFactory(factory)
                     .Build();
  builder.RegisterInstance(manager).As<Corvane::PanelManager::IPanelManager>();
  builder.RegisterBuildCallback(
      [factory](platform::di::LifetimeScope& scope) { factory->SetContainer(scope.shared_from_this()); });
}

}  // namespace KV::SomeProject::Installers
