/*
 * Builds the remote configuration from the defaults asset, registers it in the container, and
 * describes the asset, its nested record and the installer to the type registry. Binding only
 * constructs the object; the service is first contacted when Initialize runs.
 */
#include "services/remote_config/remote_config_installer.h"

#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"

namespace Kordel::Script::RemoteConfig {

void RemoteConfigInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  // Used when no asset is set: its record is all zeros without a variant, but its attempt limit is
  // still 3.
  static const ConfigData::RemoteConfigDefault none;
  const ConfigData::RemoteConfigDefault* defaults = _remoteConfig.Get();
  if (!defaults) {
    platform::Log::Error("[RemoteConfigInstaller] No defaults asset is set; the record's zero values are the defaults");
    defaults = &none;
  }
  auto config = std::make_shared<PlatformRemoteConfig>(*defaults, defaults->MaxLoadAttempts());
  // Replaces the class's own 5 s. With 0, the defaults apply after the first frame unless the
  // answer is there by then.
  config->SetFetchTimeout(_fetchTimeoutSeconds);
  // One shared instance answers for both the interface and the concrete class, so code that asks
  // for the class can also read IsErrorInitialized.
  builder.RegisterInstance(config).As<Interfaces::IRemoteConfig>().AsSelf();
}

void RegisterRemoteConfigTypes() {
  // Registration happens once, during the initialization of this static.
  static const bool registered = [] {
    using platform::TypeRegistry;
    using ConfigData::RemoteConfigDefault;
    using ConfigData::RemoteConfigDefaultValues;
    // The registered name ends in RemoteConfigRoot, but the C++ type is the authored form with a
    // text variant, not the record that Root() returns.
    TypeRegistry::Record<RemoteConfigDefaultValues>("_Kordel.Script.RemoteConfig.ConfigData.RemoteConfigRoot")
        .Field("InterstitialInterval", &RemoteConfigDefaultValues::InterstitialInterval)
        .Field("AdsTimingInFirstSession", &RemoteConfigDefaultValues::AdsTimingInFirstSession)
        .Field("UseAdsInFirstSession", &RemoteConfigDefaultValues::UseAdsInFirstSession)
        .Field("SelectedMapId", &RemoteConfigDefaultValues::SelectedMapId)
        .Field("UseJumpMomentum", &RemoteConfigDefaultValues::UseJumpMomentum)
        .Field("Variant", &RemoteConfigDefaultValues::Variant);
    TypeRegistry::Asset<RemoteConfigDefault>("_Kordel.Script.RemoteConfig.ConfigData.RemoteConfigDefault")
        .Field("remoteConfigRoot", &RemoteConfigDefault::remoteConfigRoot)
        .Field("_maxLoadAttempts", &RemoteConfigDefault::_maxLoadAttempts);
    TypeRegistry::Component<RemoteConfigInstaller>("_Kordel.Script.RemoteConfig.RemoteConfigInstaller")
        .Field("_remoteConfig", &RemoteConfigInstaller::_remoteConfig)
        .Field("_fetchTimeoutSeconds", &RemoteConfigInstaller::_fetchTimeoutSeconds);
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script::RemoteConfig
