#include "foundation/bootstrap/foundation_types.h"

#include "foundation/account/account_types.h"
#include "foundation/bootstrap/installer_types.h"
#include "foundation/contracts/contract_types.h"
#include "foundation/event_bus/event_bus.h"
#include "foundation/loading/loading_content_types.h"
#include "foundation/panels/panel_content_types.h"
#include "foundation/runtime/runtime_types.h"
#include "foundation/scenes/scene_types.h"
#include "foundation/sound/sound_types.h"
#include "foundation/utility/utility_types.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/splines/spline.h"

// Each folder registers its own types, in a `Register<Folder>Types()` of its own source
// beside the classes (a `<folder>_types.h/.cpp` pair; idempotent through a function-local
// static). A new type goes into its folder's function; a new folder adds one function and one
// call below. This file only calls them.
namespace Kordel::Script {

void RegisterFoundationTypes() {
  static const bool registered = [] {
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
    Installers::RegisterInstallerTypes();
    Data::RegisterAccountTypes();
    Services::RegisterRuntimeTypes();
    KV::SomeProject::Infrastructure::SceneManager::RegisterSceneTypes();
    Meta::RegisterMetaContractTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script
