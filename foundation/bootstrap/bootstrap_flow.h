#pragma once

#include <functional>
#include <string>

#include "foundation/account/ascendo_data_provider.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/contracts/remote_config.h"
#include "foundation/analytics/screen_tap_tracker.h"
#include "foundation/loading/loading_pattern.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/sound/i_sound_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"

namespace Kordel::Script {

// The start-up: music, analytics, then the steps behind the start-up loading screen, ending
// with the first scene. Every wait is bounded and every step is guarded, so the first scene
// is always reached.
class BootstrapFlow {
 public:
  using InjectConstructor =
      platform::di::Constructor<Core::Ascendo::AscendoDataProvider&, RemoteConfig::Interfaces::IRemoteConfig&,
                                Advertisement::IAdvertisementManager&, Analytics::IScreenTapTracker&,
                                KV::SomeProject::Infrastructure::SceneManager::ISceneManager&,
                                Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow&, Core::Sounds::ISoundManager&>;
  BootstrapFlow(Core::Ascendo::AscendoDataProvider& dataProvider, RemoteConfig::Interfaces::IRemoteConfig& remoteConfig,
                Advertisement::IAdvertisementManager& advertisement, Analytics::IScreenTapTracker& screenTapTracker,
                KV::SomeProject::Infrastructure::SceneManager::ISceneManager& sceneManager,
                Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow& loadingFlow, Core::Sounds::ISoundManager& soundManager);

  // The name of the game-events analytics service in the step texts.
  static constexpr const char* GameEventsServiceName = "GameEventsAnalytics";

  platform::Routine Start(const Meta::MapViewDataConfig* startMapDataConfig, bool startCoreOnFirstLaunch);
  platform::Routine Initialize(const Meta::MapViewDataConfig* startMapDataConfig, bool startCoreOnFirstLaunch);
  platform::Routine LoadFirstScene();
  void StartInitLog(const std::string& message);
  void EndInitLog(const std::string& message);

  // The longest any wait of the flow may take before it logs a warning and goes on.
  void SetWaitTimeoutSeconds(double seconds) { _waitTimeoutSeconds = seconds; }
  float AllLoadingTime() const { return _allLoadingTime; }
  const std::string& FirstScene() const { return _firstScene; }

 private:
  // Runs a step's routine, bounded by the time-out; a step that throws is logged by name.
  platform::Routine RunStep(std::string name, std::function<platform::Routine()> step);
  platform::Routine WaitBounded(std::string what, std::function<bool()> done);

  Core::Ascendo::AscendoDataProvider& _dataProvider;
  RemoteConfig::Interfaces::IRemoteConfig& _remoteConfig;
  Advertisement::IAdvertisementManager& _advertisement;
  Analytics::IScreenTapTracker& _screenTapTracker;
  KV::SomeProject::Infrastructure::SceneManager::ISceneManager& _sceneManager;
  Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow& _loadingFlow;
  Core::Sounds::ISoundManager& _soundManager;

  const Meta::MapViewDataConfig* _startMapDataConfig = nullptr;
  bool _startCoreOnFirstLaunch = true;
  double _startTime = 0;
  float _allLoadingTime = 0;
  double _waitTimeoutSeconds = 10;
  std::string _firstScene;
};

}  // namespace Kordel::Script
