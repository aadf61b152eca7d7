#pragma once

#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "services/advertisement/advertisement_manager.h"

namespace Kordel::Script::Advertisement::Installer {

// Makes the run's one ads manager from its template under the parent that survives scene
// changes and binds it as the single IAdvertisementManager (and the banner's disposer).
class AdvertisementManagerInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  // The manager's template (a MediationAdvertisementManager); without one a default manager.
  platform::AssetRef<platform::Template> _adsManager;
  platform::Ref<platform::Transform> _dontDestroyOnLoad;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;
  MediationAdvertisementManager* Manager() const { return _manager.Get(); }

 private:
  MediationAdvertisementManager* Make(platform::di::IObjectResolver& resolver);

  platform::Ref<MediationAdvertisementManager> _manager;
};

}  // namespace Kordel::Script::Advertisement::Installer
