#include "foundation/panels/injecting_panel_controller_factory.h"

#include "platform/di/lifetime_scope.h"

namespace KV::SomeProject::Panels {

void InjectingPanelControllerFactory::SetContainer(const std::shared_ptr<platform::di::LifetimeScope>& container) {
  _container = container;
}

std::shared_ptr<Corvane::PanelManager::IPanelController> InjectingPanelControllerFactory::CreateInstance(
    const Corvane::PanelManager::PanelTypeInfo& type, Corvane::PanelManager::IPanel& view) {
  auto controller = PanelControllerFactory::CreateInstance(type, view);
  if (auto container = _container.lock(); container && controller) type.inject(*controller, *container);
  return controller;
}

}  // namespace KV::SomeProject::Panels
