#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/contracts/remote_config.h"
#include "platform/engine/async_op.h"
#include "platform/sdk/app_analytics.h"
#include "services/remote_config/remote_config_default.h"
#include "services/remote_config/remote_config_utils.h"

namespace Kordel::Script::Analytics {
class AnalyticsManager;
}

namespace Kordel::Script::RemoteConfig {

// The remote configuration over the app platform's remote-config service, with the built-in
// defaults whenever the service is unavailable, fails, does not answer in time, or has failed
// too often. Failed fetches are counted in the saved analytics record across launches; a
// successful fetch clears the count, so a few launches without a network do not turn remote
// configuration off for good. Start-up waits at most the fetch time-out; an answer that comes
// later still replaces the defaults for the reads after it.
class PlatformRemoteConfig final : public Interfaces::IRemoteConfig {
 public:
  static constexpr double DefaultFetchTimeoutSeconds = 5;

  PlatformRemoteConfig(const ConfigData::RemoteConfigDefault& defaults, int maxLoadAttempts,
                       platform::sdk::IAppAnalytics* platform = nullptr);
  ~PlatformRemoteConfig() override;

  platform::reactive::Event<>& OnInitialized() override { return _onInitialized; }
  bool IsInitialized() const override { return _isInitialized && _isFetched; }
  platform::Routine Initialize() override;
  const RemoteConfigRoot& GetConfig() const override;

  // Real-time seconds the start-up waits for the service before it takes the defaults.
  void SetFetchTimeout(double seconds) { _fetchTimeoutSeconds = seconds; }
  // The record in use is the fallback copy of the defaults.
  bool IsErrorInitialized() const { return _isErrorInitialized; }

 private:
  void OnDependencies(const platform::AsyncOp<platform::sdk::DependencyStatus>& check);
  void Fetch();
  void OnFetched(const platform::AsyncOp<bool>& fetch);
  void Activate();
  void FallBack();
  void CountFailure();
  int FailureCount() const;
  void Info(const std::string& message) const;
  void Error(const std::string& message) const;

  platform::sdk::IAppAnalytics* _platform;
  platform::reactive::Event<> _onInitialized;
  double _fetchInterval = 10;
  double _fetchTimeoutSeconds = DefaultFetchTimeoutSeconds;
  bool _isInitialized = false;
  bool _isFetched = false;
  bool _isErrorInitialized = false;
  bool _fetchStarted = false;
  RemoteConfigRoot _defaultConfig;
  std::optional<RemoteConfigRoot> _cachedConfig;
  Analytics::AnalyticsManager* _analyticsManager = nullptr;
  int _maxLoadAttempts;
  std::string _logPrefix = "PlatformRemoteConfig";
  std::string _logColor = "#ff871e";
  // The service's answers may come after this object is gone: they check it first.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Kordel::Script::RemoteConfig
