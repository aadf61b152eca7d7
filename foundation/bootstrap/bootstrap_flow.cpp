#include "foundation/bootstrap/bootstrap_flow.h"

#include "foundation/contracts/analytics_hub.h"
#include "foundation/runtime/runtime_constants.h"
#include "foundation/utility/memory_manager.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/engine/time.h"
#include "platform/sdk/game_analytics.h"
#include "platform/sdk/vibration.h"

namespace Kordel::Script {

using platform::Routine;

BootstrapFlow::BootstrapFlow(Core::Ascendo::AscendoDataProvider& dataProvider,
                             RemoteConfig::Interfaces::IRemoteConfig& remoteConfig,
                             Advertisement::IAdvertisementManager& advertisement,
                             Analytics::IScreenTapTracker& screenTapTracker,
                             KV::SomeProject::Infrastructure::SceneManager::ISceneManager& sceneManager,
                             Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow& loadingFlow,
                             Core::Sounds::ISoundManager& soundManager)
    : _dataProvider(dataProvider),
      _remoteConfig(remoteConfig),
      _advertisement(advertisement),
      _screenTapTracker(screenTapTracker),
      _sceneManager(sceneManager),
      _loadingFlow(loadingFlow),
      _soundManager(soundManager) {}

Routine BootstrapFlow::Start(const Meta::MapViewDataConfig* startMapDataConfig, bool startCoreOnFirstLaunch) {
  try {
    _soundManager.SetSound(Core::Sounds::SoundType::MainMenu);
  } catch (const std::exception& e) {
    platform::Log::Exception(e, "[BootstrapFlow] Music");
  }
  StartInitLog("Init AnalyticsManager");
  if (auto* hub = Analytics::IAnalyticsHub::Instance()) hub->Initialize(platform::Clock::Current().LocalNow());
  EndInitLog("End init AnalyticsManager");
  co_await _loadingFlow.Startup(Initialize(startMapDataConfig, startCoreOnFirstLaunch));
}

Routine BootstrapFlow::Initialize(const Meta::MapViewDataConfig* startMapDataConfig, bool startCoreOnFirstLaunch) {
  const std::string name = GameEventsServiceName;
  StartInitLog("Init " + name);
  co_await RunStep("Init " + name, [] {
    platform::sdk::GameAnalytics().Initialize();
    return Routine();
  });
  EndInitLog("End init " + name);

  StartInitLog("Init Remote Config");
  co_await RunStep("Init Remote Config", [this] { return _remoteConfig.Initialize(); });
  EndInitLog("End init Remote Config " + _remoteConfig.GetConfig().Variant.value_or(""));

  StartInitLog("Init AdvertisementManager");
  co_await RunStep("Init AdvertisementManager", [this]() -> Routine {
    _advertisement.Initialize();
    co_await WaitBounded("The ads manager", [this] { return _advertisement.Initialized(); });
  });
  EndInitLog("End init AdvertisementManager");

  StartInitLog("Init configs");
  _startMapDataConfig = startMapDataConfig;
  _startCoreOnFirstLaunch = startCoreOnFirstLaunch;
  EndInitLog("End init configs");

  StartInitLog("Init MemoryManager");
  co_await RunStep("Init MemoryManager", [] {
    Utility::MemoryManager::Init();
    return Routine();
  });
  EndInitLog("End init MemoryManager");

  StartInitLog("Init vibration");
  co_await RunStep("Init vibration", [] {
    platform::sdk::Vibration().Initialize();
    return Routine();
  });
  EndInitLog("End init vibration");

  StartInitLog("Load first scene");
  co_await RunStep("Load first scene", [this] { return LoadFirstScene(); });
  EndInitLog("End load first scene");

  platform::Log::Info(platform::Format("End {0}. All loading time: {1} seconds", "BootstrapFlow", _allLoadingTime));
}

Routine BootstrapFlow::LoadFirstScene() {
  std::string scene = RuntimeConstants::Scenes::Meta;
  auto* hub = Analytics::IAnalyticsHub::Instance();
  const bool firstLaunch = hub && hub->IsFirstLaunch();
  if (hub) hub->TrackStartGame();
  // The start map opens on the first launch only, as the flag says; later launches open the menu.
  if (_startCoreOnFirstLaunch && firstLaunch) {
    if (!_startMapDataConfig) {
      platform::Log::Error("[BootstrapFlow] The start map is not set; loading " + scene);
    } else {
      _dataProvider.CurrentLocation = _startMapDataConfig->MapName();
      scene = _startMapDataConfig->SceneName();
    }
  } else if (firstLaunch) {
    _screenTapTracker.StartScreenTapTrack();
  }
  _firstScene = scene;
  auto done = std::make_shared<bool>(false);
  // The subscription is left to run: a slow switch goes on after the wait gives up.
  _sceneManager.ObserveSceneLoad(scene, false).Subscribe([] {}, [done] { *done = true; });
  std::function<bool()> loaded = [done] { return *done; };
  co_await WaitBounded("Loading " + scene, loaded);
}

Routine BootstrapFlow::RunStep(std::string name, std::function<Routine()> step) {
  Routine routine;
  try {
    routine = step();
  } catch (const std::exception& e) {
    platform::Log::Error("[BootstrapFlow] Step '" + name + "' failed: " + e.what());
    co_return;
  }
  if (!routine.Valid()) co_return;
  // Run it beside this routine so that a time-out can leave it behind.
  auto failed = std::make_shared<std::string>();
  auto guard = [](Routine inner, std::shared_ptr<std::string> error) -> Routine {
    try {
      co_await std::move(inner);
    } catch (const std::exception& e) {
      *error = e.what();
    }
  };
  auto handle = platform::StartRoutine(nullptr, guard(std::move(routine), failed));
  std::function<bool()> ended = [handle] { return !handle.IsRunning(); };
  co_await WaitBounded(name, ended);
  if (!failed->empty()) platform::Log::Error("[BootstrapFlow] Step '" + name + "' failed: " + *failed);
}

Routine BootstrapFlow::WaitBounded(std::string what, std::function<bool()> done) {
  const double start = platform::Time::RealtimeSinceStartup();
  while (!done()) {
    if (platform::Time::RealtimeSinceStartup() - start >= _waitTimeoutSeconds) {
      platform::Log::Warning("[BootstrapFlow] " + what + " did not finish within " +
                             platform::FormatNumber(_waitTimeoutSeconds) + " s; going on");
      co_return;
    }
    co_await platform::NextFrame{};
  }
}

void BootstrapFlow::StartInitLog(const std::string& message) {
  _startTime = platform::Clock::Current().MonotonicSeconds();
  platform::Log::Info("[BootstrapFlow] <color=#008000>" + message + "</color>");
}

void BootstrapFlow::EndInitLog(const std::string& message) {
  const double stepTime = platform::Clock::Current().MonotonicSeconds() - _startTime;
  _allLoadingTime += static_cast<float>(stepTime);
  platform::Log::Info(platform::Format("[{0}] <color=green>{1}</color> <color=yellow>[{2}]</color>", "BootstrapFlow",
                                       message, stepTime));
  if (auto* hub = Analytics::IAnalyticsHub::Instance()) hub->SendAppLoadingEvent(message, stepTime, _allLoadingTime);
}

}  // namespace Kordel::Script
