#pragma once

#include <memory>

#include "foundation/panels/panel_factory.h"

namespace platform::di {
class LifetimeScope;
}

namespace KV::SomeProject::Panels {

// Fills every controller it makes from the container's bindings, once a container is set.
class InjectingPanelControllerFactory : public Corvane::PanelManager::PanelControllerFactory {
 public:
  using PanelControllerFactory::PanelControllerFactory;
  // Held weakly: the container owns the manager that owns this factory.
  void SetContainer(const std::shared_ptr<platform::di::LifetimeScope>& container);

 protected:
  std::shared_ptr<Corvane::PanelManager::IPanelController> CreateInstance(
      const Corvane::PanelManager::PanelTypeInfo& type, Corvane::PanelManager::IPanel& view) override;

 private:
  std::weak_ptr<platform::di::LifetimeScope> _container;
};

}  // namespace KV::SomeProject::Panels
