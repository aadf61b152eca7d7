#include "foundation/scenes/scene_types.h"

#include "foundation/scenes/environment_loader.h"
#include "foundation/scenes/scene_manager.h"
#include "platform/content/type_registry.h"

namespace KV::SomeProject::Infrastructure::SceneManager {

void RegisterSceneTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    TypeRegistry::Component<TempLoading>("KV.SomeProject.Infrastructure.SceneManager.TempLoading");
    TypeRegistry::Component<EnvironmentLoader>("KV.SomeProject.Infrastructure.SceneManager.EnvironmentLoader")
        .Base<platform::Behaviour>()
        .Field("_environmentAssetReference", &EnvironmentLoader::_environmentAssetReference)
        .Field("_requiredAssetPacks", &EnvironmentLoader::_requiredAssetPacks)
        .Field("Priority", &EnvironmentLoader::_priority);
    return true;
  }();
  (void)once;
}

}  // namespace KV::SomeProject::Infrastructure::SceneManager
