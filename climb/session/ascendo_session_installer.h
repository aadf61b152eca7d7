#pragma once

#include "climb/session/ascendo_manager.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Core::Ascendo {

// A map scene's set-up of its session: once the scene's scope is built, the services a session
// uses when some scope binds them (quests, offers) are handed to the scene's manager, before it
// starts.
class AscendoSessionInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<AscendoManager> _ascendoManager;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::Core::Ascendo
