#pragma once

#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"
#include "services/remote_config/platform_remote_config.h"
#include "services/remote_config/remote_config_default.h"

namespace Kordel::Script::RemoteConfig {

// Binds the one remote configuration of the run, over the platform's service, with the
// defaults asset.
class RemoteConfigInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::AssetRef<ConfigData::RemoteConfigDefault> _remoteConfig;
  // How long start-up waits for the service (real-time seconds).
  double _fetchTimeoutSeconds = PlatformRemoteConfig::DefaultFetchTimeoutSeconds;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

void RegisterRemoteConfigTypes();

}  // namespace Kordel::Script::RemoteConfig
