#include "foundation/foundation_types.h"

#include "foundation/account/application_data_saver.h"
#include "foundation/bootstrap/installers.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/event_bus/event_bus.h"
#include "foundation/loading/loading_content_types.h"
#include "foundation/panels/panel_content_types.h"
#include "foundation/sound/sound_types.h"
#include "foundation/utility/utility_types.h"
#include "foundation/scenes/environment_loader.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/runtime/routine_runner/routine_runner.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/type_registry.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/splines/spline.h"

namespace Kordel::Script {

void RegisterFoundationTypes() {
  static const bool registered = [] {
    using platform::TypeRegistry;
    platform::physics::RegisterPhysicsContentTypes();
    platform::animation::RegisterAnimationContentTypes();
    platform::render::RegisterRenderContentTypes();
    platform::navigation::RegisterNavigationContentTypes();
    platform::splines::RegisterSplineContentTypes();
    platform::camera::RegisterCameraContentTypes();
    Corvane::PanelManager::RegisterPanelContentTypes();
    Services::Modules::Loading::RegisterLoadingContentTypes();
    Utility::RegisterUtilityTypes();
    Project::Scripts::EventBus::RegisterEventBusTypes();
    Core::Sounds::RegisterSoundTypes();
    using namespace Installers;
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
    TypeRegistry::Component<MapLockSystemInstaller>("_Kordel.Script.Installers.MapLockSystemInstaller")
        .Field("_mapViewList", &MapLockSystemInstaller::_mapViewList);
    TypeRegistry::Component<AccountDataControllerInstaller>("_Kordel.Script.Installers.AccountDataControllerInstaller")
        .Field("_applicationDataSaver", &AccountDataControllerInstaller::_applicationDataSaver)
        .Field("_rateUsController", &AccountDataControllerInstaller::_rateUsController);
    TypeRegistry::Component<StartupServicesInstaller>("_Kordel.Script.Installers.StartupServicesInstaller");
    TypeRegistry::Component<ToDontDestroyOnLoad>("_Kordel.Script.Installers.ToDontDestroyOnLoad");
    TypeRegistry::Component<Installers::Meta>("_Kordel.Script.Installers.Meta").Base<platform::Behaviour>();
    TypeRegistry::Component<Data::ApplicationDataSaver>("_Kordel.Script.Data.ApplicationDataSaver");
    TypeRegistry::Component<Services::RoutineRunner::RoutineRunner>("_Kordel.Script.Services.RoutineRunner.RoutineRunner");
    TypeRegistry::Component<KV::SomeProject::Infrastructure::SceneManager::TempLoading>(
        "KV.SomeProject.Infrastructure.SceneManager.TempLoading");
    TypeRegistry::Component<KV::SomeProject::Infrastructure::SceneManager::EnvironmentLoader>(
        "KV.SomeProject.Infrastructure.SceneManager.EnvironmentLoader")
        .Base<platform::Behaviour>()
        .Field("_environmentAssetReference",
               &KV::SomeProject::Infrastructure::SceneManager::EnvironmentLoader::_environmentAssetReference)
        .Field("_requiredAssetPacks", &KV::SomeProject::Infrastructure::SceneManager::EnvironmentLoader::_requiredAssetPacks)
        .Field("Priority", &KV::SomeProject::Infrastructure::SceneManager::EnvironmentLoader::_priority);
    TypeRegistry::Asset<Script::Meta::MapLockChain>("_Kordel.Script.Meta.MapLockChain");
    TypeRegistry::Asset<Script::Meta::MapViewDataConfig>("_Kordel.Script.Core.Ascendo.MapViewDataConfig")
        .Field("_mapName", &Script::Meta::MapViewDataConfig::_mapName)
        .Field("_sceneName", &Script::Meta::MapViewDataConfig::_sceneName)
        .Field("_mapId", &Script::Meta::MapViewDataConfig::_mapId)
        .Field("_lockChain", &Script::Meta::MapViewDataConfig::_lockChain)
        .Field("_order", &Script::Meta::MapViewDataConfig::_order);
    TypeRegistry::Asset<Script::Meta::MapViewList>("_Kordel.Script.Core.Ascendo.MapViewList")
        .Field("_maps", &Script::Meta::MapViewList::_maps);
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script
