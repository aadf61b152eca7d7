#pragma once

#include "foundation/panels/panel_dispatcher.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace KV::SomeProject::Installers {

// Binds the one IPanelManager over the scene's dispatcher (or one it builds itself); the
// controllers it makes are injected from the container once it is built.
class PanelManagerInstaller : public platform::Behaviour, public platform::di::IInstaller {
 public:
  platform::Ref<Corvane::PanelManager::PanelDispatcher> _panelDispatcher;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace KV::SomeProject::Installers
