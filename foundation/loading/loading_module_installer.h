#pragma once

#include "foundation/loading/loading_pattern_catalog.h"
#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Services::Modules::Loading::Runtime::Installers {

// Binds the catalogue it holds (the shipped one when unset), the presenter and the flow.
class LoadingModuleInstaller : public platform::Behaviour, public platform::di::IInstaller {
 public:
  platform::AssetRef<Config::LoadingPatternCatalog> _patterns;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::Services::Modules::Loading::Runtime::Installers
