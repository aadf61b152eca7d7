#pragma once

#include "foundation/contracts/map_catalogue.h"
#include "foundation/contracts/meta_services.h"
#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Installers {

// Binds the map-lock service and its factories in the shared scope and, when it starts,
// registers every catalogue entry that has a lock chain.
class MapLockSystemInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::AssetRef<::Kordel::Script::Meta::MapViewList> _mapViewList;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
  void Start() override;

 private:
  ::Kordel::Script::Meta::IMapLockService* _mapLockService = nullptr;
};

}  // namespace Kordel::Script::Installers
