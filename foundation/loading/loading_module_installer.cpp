#include "foundation/loading/loading_module_installer.h"

#include <stdexcept>

#include "foundation/loading/loading_flow.h"
#include "foundation/loading/loading_presenter.h"
#include "platform/content/asset_database.h"

namespace Kordel::Script::Services::Modules::Loading::Runtime::Installers {

void LoadingModuleInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  std::shared_ptr<Config::LoadingPatternCatalog> catalog = _patterns.Shared();
  if (!catalog) catalog = platform::Resources::Load<Config::LoadingPatternCatalog>(Config::LoadingPatternCatalog::kPath);
  if (!catalog) throw std::runtime_error(std::string("Loading pattern catalogue not found at ") +
                                         Config::LoadingPatternCatalog::kPath);
  builder.RegisterInstance(catalog).As<Abstractions::ILoadingPatternCatalog>();
  builder.Register<Presentation::LoadingPresenter>(platform::di::Lifetime::Singleton)
      .As<Abstractions::ILoadingPresenter>();
  builder.Register<Facade::LoadingFlow>(platform::di::Lifetime::Singleton).As<Abstractions::ILoadingFlow>();
}

}  // namespace Kordel::Script::Services::Modules::Loading::Runtime::Installers
