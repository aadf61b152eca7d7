#include "foundation/bootstrap/installer_types.h"

#include "foundation/bootstrap/installers.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Installers {

void RegisterInstallerTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    TypeRegistry::Component<SharedScopeInstaller>("_Kordel.Script.Installers.SharedScopeInstaller")
        .Field("_sharedScopeInstallers", &SharedScopeInstaller::_sharedScopeInstallers);
    TypeRegistry::Component<SceneManagerInstaller>("_Kordel.Script.Installers.SceneManagerInstaller")
        .Field("_container", &SceneManagerInstaller::_container);
    TypeRegistry::Component<BootstrapFlowInstaller>("_Kordel.Script.Installers.BootstrapFlowInstaller")
        .Field("_startMapDataConfig", &BootstrapFlowInstaller::_startMapDataConfig)
        .Field("_startCoreOnFirstLaunch", &BootstrapFlowInstaller::_startCoreOnFirstLaunch)
        .Field("_waitTimeoutSeconds", &BootstrapFlowInstaller::_waitTimeoutSeconds);
    TypeRegistry::Component<RoutineRunnerInstaller>("_Kordel.Script.Installers.RoutineRunnerInstaller")
        .Field("_routineRunner", &RoutineRunnerInstaller::_routineRunner);
    TypeRegistry::Component<InputBlockerServiceInstaller>("_Kordel.Script.Installers.InputBlockerServiceInstaller");
    TypeRegistry::Component<TimerServiceInstaller>("_Kordel.Script.Installers.TimerServiceInstaller");
    TypeRegistry::Component<AccountDataControllerInstaller>("_Kordel.Script.Installers.AccountDataControllerInstaller")
        .Field("_applicationDataSaver", &AccountDataControllerInstaller::_applicationDataSaver)
        .Field("_rateUsController", &AccountDataControllerInstaller::_rateUsController);
    TypeRegistry::Component<ToDontDestroyOnLoad>("_Kordel.Script.Installers.ToDontDestroyOnLoad");
    TypeRegistry::Component<Meta>("_Kordel.Script.Installers.Meta").Base<platform::Behaviour>();
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Installers
