/*
 * Registers a factory for the ads manager and builds the manager when the container calls it. With
 * a template it copies that, otherwise it creates a bare object with the component. Both paths
 * inject dependencies before the object's lifecycle runs, and the result is kept for Manager().
 */
#include "services/advertisement/advertisement_manager_installer.h"

#include <stdexcept>

#include "platform/content/instantiate.h"
#include "platform/di/container_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Advertisement::Installer {

void AdvertisementManagerInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  builder
      .RegisterNewComponent<MediationAdvertisementManager>(
          [this](platform::di::IObjectResolver& resolver) { return Make(resolver); })
      .As<IAdvertisementManager, Utility::IBannerDisposer>()
      .AsSelf();
}

MediationAdvertisementManager* AdvertisementManagerInstaller::Make(platform::di::IObjectResolver& resolver) {
  platform::Transform* parent = _dontDestroyOnLoad.Get();
  MediationAdvertisementManager* manager = nullptr;
  if (_adsManager) {
    platform::InstantiateParams params;
    params.parent = parent;
    // Construct has to run before the lifecycle methods, which may already use the injected
    // services.
    params.beforeLifecycle = [&resolver](platform::GameObject& root) { resolver.InjectGameObject(root); };
    auto copy = platform::InstantiateTemplate(*_adsManager, params);
    manager = copy ? copy->GetComponent<MediationAdvertisementManager>() : nullptr;
    if (!manager)
      throw std::runtime_error("The ads manager template " + _adsManager->Path() + " has no MediationAdvertisementManager");
  } else {
    platform::Engine& engine = platform::Engine::Current();
    {
      // The scope closes before injection and RunLifecycle follows it, which keeps the same order
      // as the template path.
      platform::Engine::BuildScope scope(engine, nullptr);
      manager = &platform::GameObject::Create("AdvertisementManager", parent).AddComponent<MediationAdvertisementManager>();
    }
    resolver.InjectGameObject(manager->GetGameObject());
    engine.RunLifecycle(manager->GetGameObject());
  }
  _manager = manager;
  return manager;
}

}  // namespace Kordel::Script::Advertisement::Installer
