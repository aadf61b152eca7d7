#pragma once

#include <memory>
#include <optional>

#include "foundation/contracts/remote_config.h"
#include "foundation/save/data_controller.h"
#include "platform/sdk/game_analytics.h"
#include "services/remote_config/remote_config_default.h"
#include "services/remote_config/remote_config_utils.h"

namespace Kordel::Script::RemoteConfig {

// Two remote configurations the installer could bind instead of the platform's.

// Over the game-analytics SDK's own remote configs. Initialize waits until the SDK has started
// and its configs have arrived, or the time-out has passed (then the defaults apply).
class GameEventsRemoteConfig final : public Interfaces::IRemoteConfig {
 public:
  explicit GameEventsRemoteConfig(const ConfigData::RemoteConfigDefault& defaults,
                                  platform::sdk::IGameAnalytics* sdk = nullptr);
  ~GameEventsRemoteConfig() override;

  platform::reactive::Event<>& OnInitialized() override { return _onInitialized; }
  bool IsInitialized() const override { return _sdk->IsInitialized() && _isFetched; }
  platform::Routine Initialize() override;
  // The SDK's value, read again on every call ("?" when it has none, which reads as the defaults).
  const RemoteConfigRoot& GetConfig() const override;
  void SetFetchTimeout(double seconds) { _fetchTimeoutSeconds = seconds; }

 private:
  void OnRemoteConfigsUpdated();

  platform::sdk::IGameAnalytics* _sdk;
  RemoteConfigRoot _defaultConfig;
  mutable RemoteConfigRoot _config;
  bool _isFetched = false;
  double _fetchTimeoutSeconds = 5;
  platform::reactive::Event<> _onInitialized;
  platform::reactive::EventToken _updatedToken{};
};

// A record of the save library (root "RemoteConfig"), the defaults without a variant at first.
class DummyRemoteConfig final : public Interfaces::IRemoteConfig,
                                public KV::Lumo::SaveSystem::DataController<RemoteConfigRoot> {
 public:
  explicit DummyRemoteConfig(const ConfigData::RemoteConfigDefault& defaults);

  std::string RootName() const override { return "RemoteConfig"; }
  RemoteConfigRoot CreateDefaultDataState() override { return _defaultConfig; }
  void Load() override;

  platform::reactive::Event<>& OnInitialized() override { return _onInitialized; }
  bool IsInitialized() const override { return _isInitialized; }
  platform::Routine Initialize() override;
  const RemoteConfigRoot& GetConfig() const override { return Data; }

 private:
  RemoteConfigRoot _defaultConfig;
  bool _isInitialized = false;
  platform::reactive::Event<> _onInitialized;
};

}  // namespace Kordel::Script::RemoteConfig
