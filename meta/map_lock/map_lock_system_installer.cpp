/*
 * Wires the map locks into the container and registers the maps that carry a lock. InstallBindings
 * comes first, the container build then fills in the service pointer, and Start uses it, so a
 * Start before the build registers nothing.
 */
#include "meta/map_lock/map_lock_system_installer.h"

#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/runtime/timer/timer_service.h"
#include "meta/map_lock/map_lock_service.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"

namespace Kordel::Script::Installers {

namespace di = platform::di;
namespace Meta = ::Kordel::Script::Meta;

void MapLockSystemInstaller::InstallBindings(di::ContainerBuilder& builder) {
  builder.Register<Meta::LockHandlerFactoryVisitor>(di::Lifetime::Singleton)
      .As<Meta::ILockConditionVisitor<Meta::LockHandlerFactory>>();
  builder.Register<Meta::LockChainFactory>(di::Lifetime::Singleton).As<Meta::ILockChainFactory>();
  builder.Register<Meta::MapLockService>(di::Lifetime::Singleton).As<Meta::IMapLockService>().AsSelf();
  // The callback runs later, at the build, so it checks through this reference that the installer
  // is still there.
  platform::Ref<MapLockSystemInstaller> self(this);
  builder.RegisterBuildCallback([self](di::LifetimeScope& scope) {
    if (self) self->_mapLockService = &scope.Resolve<Meta::IMapLockService>();
  });
}

void MapLockSystemInstaller::Start() {
  auto* list = _mapViewList.Get();
  if (!_mapLockService || !list) return;
  std::vector<const Meta::MapViewDataConfig*> locked;
  for (const auto& entry : list->_mapViewDataConfigs) {
    const auto* config = entry.Get();
    // Maps without a chain are left out here, because Register logs an error for a locked map that
    // has none.
    if (config && config->LockChain()) locked.push_back(config);
  }
  _mapLockService->Register(locked);
}

}  // namespace Kordel::Script::Installers
