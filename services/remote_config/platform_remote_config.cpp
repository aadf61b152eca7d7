/*
 * Makes one attempt per launch to get the remote record and settles on it or on the built-in
 * defaults. Initialize starts a dependency check, whose completion leads to Fetch, then OnFetched
 * and Activate; a failure on the way leads to FallBack. Meanwhile the routine polls once a frame
 * and calls FallBack itself at the time-out. Activate and FallBack both fill _cachedConfig and set
 * the state flags before they raise the event, so a late answer raises it a second time.
 */
#include "services/remote_config/platform_remote_config.h"

#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/engine/time.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::RemoteConfig {

using platform::AsyncOp;
using platform::AsyncStatus;
using platform::Format;
using platform::sdk::DependencyStatus;

PlatformRemoteConfig::PlatformRemoteConfig(const ConfigData::RemoteConfigDefault& defaults, int maxLoadAttempts,
                                           platform::sdk::IAppAnalytics* platform)
    : _platform(platform ? platform : &platform::sdk::AppAnalytics()),
      _defaultConfig(defaults.Root()),
      _maxLoadAttempts(maxLoadAttempts) {}

PlatformRemoteConfig::~PlatformRemoteConfig() { *_alive = false; }

// Until an outcome is cached this refers to _defaultConfig. A reference taken that early does not
// follow the later result, so callers should ask again after the event.
const RemoteConfigRoot& PlatformRemoteConfig::GetConfig() const {
  return _cachedConfig ? *_cachedConfig : _defaultConfig;
}

void PlatformRemoteConfig::Info(const std::string& message) const {
  platform::Log::Info("[" + _logPrefix + "] <color=" + _logColor + ">" + message + "</color>");
}

void PlatformRemoteConfig::Error(const std::string& message) const {
  platform::Log::Error("[" + _logPrefix + "] <color=" + _logColor + ">" + message + "</color>");
}

// Without a hub the count reads as 0, so a limit above 0 is not reached and each launch asks the
// service.
int PlatformRemoteConfig::FailureCount() const {
  return _analyticsManager ? _analyticsManager->NoLoadRemoteConfigCount() : 0;
}

void PlatformRemoteConfig::CountFailure() {
  if (_analyticsManager) _analyticsManager->SetNoLoadRemoteConfigCount(FailureCount() + 1);
}

platform::Routine PlatformRemoteConfig::Initialize() {
  _analyticsManager = Analytics::AnalyticsManager::Instance();
  if (!_analyticsManager) Info("No analytics hub: failed fetches are not counted");
  const int failures = FailureCount();
  const double start = platform::Time::RealtimeSinceStartup();
  // With a limit of 3, counts 0 to 2 still ask the service, and a count of 3 goes straight to the
  // defaults.
  if (failures < _maxLoadAttempts) {
    Info("Initializing Remote Config: checking the platform's dependencies...");
    // The callback keeps a weak pointer beside the raw this. Once the object is destroyed, lock()
    // gives null and this is not touched.
    std::weak_ptr<bool> alive = _alive;
    _platform->CheckAndFixDependenciesAsync().OnCompleted([this, alive](const AsyncOp<DependencyStatus>& check) {
      if (alive.lock()) OnDependencies(check);
    });
  } else {
    Info(Format("Max load attempts reached: {0}. Using default configuration.", _maxLoadAttempts));
    FallBack();
  }
  // The wait comes before the test, so the routine lasts at least one frame even when FallBack has
  // already run above.
  do {
    co_await platform::NextFrame{};
    // FallBack makes IsInitialized true, so this branch runs at most once per Initialize.
    if (!IsInitialized() && platform::Time::RealtimeSinceStartup() - start >= _fetchTimeoutSeconds) {
      Error("Remote Config did not answer within " + platform::FormatNumber(_fetchTimeoutSeconds) +
            " s; a later answer is applied when it comes.");
      // A time-out during the dependency check is not a failed fetch and leaves the count alone.
      if (_fetchStarted) CountFailure();
      FallBack();
    }
  } while (!IsInitialized());
  Info(Format("Remote Config initialization finished. Remote Config Downloaded: {0}",
              std::string(_isErrorInitialized ? "False" : "True")));
}

void PlatformRemoteConfig::OnDependencies(const AsyncOp<DependencyStatus>& check) {
  Info(Format("Dependency check task status: {0}", platform::AsyncStatusName(check.Status())));
  // Returning here also means that no fetch starts after such a time-out, so this launch keeps the
  // defaults.
  if (IsInitialized()) return;  // the start-up already went on with the defaults
  if (!check.Succeeded() || check.Result() != DependencyStatus::Available) {
    const std::string status = check.Succeeded() ? platform::sdk::DependencyStatusName(check.Result())
                                                 : platform::AsyncStatusName(check.Status());
    Error("Could not resolve all dependencies: " + status);
    FallBack();
    return;
  }
  Info("Dependencies are available.");
  RemoteConfigRoot defaults = _defaultConfig;
  // The service gets the defaults without a variant, so a successful fetch with no values of its
  // own yields none. FallBack uses _defaultConfig, which keeps the authored variant.
  defaults.Variant.reset();
  Info("Init default data for Remote Config");
  const std::map<std::string, std::string> inAppDefaults{
      {RemoteConfigUtils::GetRemoteConfigKey(), RemoteConfigUtils::ToJson(defaults)}};
  Info("Set default values for Remote Config");
  _platform->RemoteConfig().SetDefaultsAsync(inAppDefaults);
  Info("Start Fetching Remote Config...");
  Fetch();
}

void PlatformRemoteConfig::Fetch() {
  Info(Format("Setting config settings with minimum fetch interval: {0} seconds", _fetchInterval));
  platform::sdk::RemoteConfigSettings settings;
  // The interval is held in seconds and the setting takes milliseconds: 10 becomes 10000.
  settings.MinimumFetchIntervalInMilliseconds = static_cast<std::uint64_t>(_fetchInterval * 1000);
  settings.FetchTimeoutInMilliseconds = 0;
  _platform->RemoteConfig().SetConfigSettingsAsync(settings);
  Info(Format("Fetching Remote Config... Fetch interval: {0} seconds", _fetchInterval));
  _fetchStarted = true;
  std::weak_ptr<bool> alive = _alive;
  _platform->RemoteConfig().FetchAndActivateAsync().OnCompleted([this, alive](const AsyncOp<bool>& fetch) {
    if (alive.lock()) OnFetched(fetch);
  });
}

// An answer is late when FallBack has already set _isInitialized. A late cancellation or fault is
// then just logged, while a late success goes on to Activate. For example, a count of 1 becomes 2
// at the time-out and 0 when the answer arrives after all.
void PlatformRemoteConfig::OnFetched(const AsyncOp<bool>& fetch) {
  // A fallback already taken (the time-out) has counted this launch's failure.
  const bool late = _isInitialized;
  switch (fetch.Status()) {
    case AsyncStatus::Cancelled:
      Error("Fetch was cancelled.");
      if (!late) {
        CountFailure();
        FallBack();
      }
      return;
    case AsyncStatus::Faulted:
      Error(fetch.Error());
      Error(Format("Task status: {0}, Exception: {1}", platform::AsyncStatusName(fetch.Status()),
                   fetch.Error() + " StackTrace: " + fetch.StackText()));
      if (!late) {
        CountFailure();
        FallBack();
      }
      return;
    default: break;
  }
  Info(Format("OnFetchedAndActivated: {0}", platform::AsyncStatusName(fetch.Status())));
  Info("Remote Config fetched and activated successfully.");
  _isFetched = true;
  // The count is written only when it differs from 0, so an ordinary successful launch leaves the
  // record alone.
  if (FailureCount() != 0 && _analyticsManager) _analyticsManager->SetNoLoadRemoteConfigCount(0);
  Info("OnFetchedAndActivated completed successfully. Activating fetched Remote Config...");
  Activate();
}

void PlatformRemoteConfig::Activate() {
  const std::string value = _platform->RemoteConfig().GetValue(RemoteConfigUtils::GetRemoteConfigKey());
  RemoteConfigUtils::ParseOutcome outcome = RemoteConfigUtils::ParseOutcome::Parsed;
  // Parse gets the full defaults, variant included, for values it cannot read. A malformed field
  // alone still counts as Parsed; empty or unreadable text does not.
  _cachedConfig = RemoteConfigUtils::Parse(value, _defaultConfig, &outcome);
  // A value that could not be read leaves the defaults: that is no download.
  _isErrorInitialized = outcome != RemoteConfigUtils::ParseOutcome::Parsed;
  _isInitialized = true;
  Info("Remote Config fetched and activated.");
  _onInitialized.Invoke();
}

// Does not touch the failure count: callers that treat the cause as a failed fetch call
// CountFailure first, and a failed dependency check does not.
void PlatformRemoteConfig::FallBack() {
  Error("Remote Config initialization failed. Using default configuration.");
  _isErrorInitialized = true;
  _isInitialized = true;
  _isFetched = true;
  _cachedConfig = _defaultConfig;
  _onInitialized.Invoke();
}

}  // namespace Kordel::Script::RemoteConfig
