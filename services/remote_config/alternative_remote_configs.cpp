/*
 * Implements two remote configurations, one fed by the game-analytics SDK and one by a saved
 * record. Both strip the variant from the authored defaults, then wait in Initialize frame by
 * frame until IsInitialized holds, so even a ready configuration takes one frame.
 */
#include "services/remote_config/alternative_remote_configs.h"

#include "platform/core/log.h"
#include "platform/engine/time.h"

namespace Kordel::Script::RemoteConfig {

namespace {
RemoteConfigRoot WithoutVariant(RemoteConfigRoot root) {
  root.Variant.reset();
  return root;
}
}  // namespace

GameEventsRemoteConfig::GameEventsRemoteConfig(const ConfigData::RemoteConfigDefault& defaults,
                                               platform::sdk::IGameAnalytics* sdk)
    : _sdk(sdk ? sdk : &platform::sdk::GameAnalytics()),
      _defaultConfig(WithoutVariant(defaults.Root())),
      _config(_defaultConfig) {}

GameEventsRemoteConfig::~GameEventsRemoteConfig() {
  // The handler captures this, so it has to be removed before the object goes.
  if (_updatedToken) _sdk->OnRemoteConfigsUpdated().Remove(_updatedToken);
}

platform::Routine GameEventsRemoteConfig::Initialize() {
  // The token check keeps a repeated Initialize from subscribing twice.
  if (!_updatedToken) _updatedToken = _sdk->OnRemoteConfigsUpdated().Add([this] { OnRemoteConfigsUpdated(); });
  const double start = platform::Time::RealtimeSinceStartup();
  do {
    co_await platform::NextFrame{};
    if (!IsInitialized() && platform::Time::RealtimeSinceStartup() - start >= _fetchTimeoutSeconds) {
      platform::Log::Warning("[GameEventsRemoteConfig] No remote configs in time; the defaults are used.");
      _isFetched = true;
      // With the SDK not started IsInitialized stays false, so the wait ends here without raising
      // the event.
      if (!_sdk->IsInitialized()) break;
      _onInitialized.Invoke();
    }
  } while (!IsInitialized());
}

void GameEventsRemoteConfig::OnRemoteConfigsUpdated() {
  if (!_sdk->IsRemoteConfigsReady()) {
    platform::Log::Warning("Remote configs are not yet set or available.");
    return;
  }
  _isFetched = true;
  // Each later update with ready configs raises the event again.
  if (IsInitialized()) _onInitialized.Invoke();
}

const RemoteConfigRoot& GameEventsRemoteConfig::GetConfig() const {
  // The result overwrites _config, so a reference from an earlier call shows the new values too.
  _config = RemoteConfigUtils::Parse(
      _sdk->GetRemoteConfigsValueAsString(RemoteConfigUtils::GetRemoteConfigKey(), "?"), _defaultConfig);
  return _config;
}

DummyRemoteConfig::DummyRemoteConfig(const ConfigData::RemoteConfigDefault& defaults)
    : _defaultConfig(WithoutVariant(defaults.Root())) {}

void DummyRemoteConfig::Load() {
  // The base fills Data first, so listeners of the event already read the loaded record.
  DataController<RemoteConfigRoot>::Load();
  _isInitialized = true;
  _onInitialized.Invoke();
}

platform::Routine DummyRemoteConfig::Initialize() {
  Load();
  platform::Log::Info("DummyRemoteConfig initialized");
  do {
    co_await platform::NextFrame{};
  } while (!IsInitialized());
}

}  // namespace Kordel::Script::RemoteConfig
