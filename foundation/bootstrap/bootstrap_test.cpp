#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/account/account_data_controller.h"
#include "foundation/account/ascendo_data_provider.h"
#include "foundation/account/rate_us_prompt.h"
#include "foundation/bootstrap/game_start.h"
#include "foundation/bootstrap/installers.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/testing/fixed_advertisement_manager.h"
#include "foundation/contracts/testing/fixed_remote_config.h"
#include "foundation/contracts/testing/recording_analytics_hub.h"
#include "foundation/analytics/screen_tap_tracker.h"
#include "foundation/loading/loading_pattern.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/utility/device_performance_checker.h"
#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/sound_manager.h"
#include "platform/codec/json.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/content/type_registry.h"
#include "platform/di/scene_scope.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/engine/stored_settings.h"
#include "platform/input/input_system.h"
#include "platform/testing/temp_folder.h"

namespace Kordel::Script {
namespace {

namespace fs = std::filesystem;

class FakeLoadingFlow final : public Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow {
 public:
  platform::Routine Startup(platform::Routine workload) override { return Run(std::move(workload)); }
  platform::Routine Transition(platform::Routine workload) override { return Run(std::move(workload)); }
  void Dismiss() override { screenUp = false; }
  bool screenUp = false;

 private:
  platform::Routine Run(platform::Routine workload) {
    screenUp = true;
    co_await std::move(workload);
    screenUp = false;
  }
};

class SilentSound final : public Core::Sounds::ISoundManager {
 public:
  platform::reactive::Event<Core::Sounds::SoundType>& OnSoundComplete() override { return complete_; }
  Core::Sounds::SoundType CurrentSoundType() const override { return current_; }
  bool IsSoundEnabled() const override { return true; }
  void EnableSound(bool) override {}
  void SetLoopSound(bool) override {}
  void SetSound(Core::Sounds::SoundType type) override { current_ = type; }
  void PlaySound() override {}
  void PauseSound() override {}
  void StopSound() override {}

 private:
  platform::reactive::Event<Core::Sounds::SoundType> complete_;
  Core::Sounds::SoundType current_ = Core::Sounds::SoundType::None;
};

// Stands for the loading, sound and screen installers of the real bootstrap scene.
class TestScreensInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  bool adsNeverReady = false;
  bool remoteConfigThrows = false;
  void InstallBindings(platform::di::ContainerBuilder& builder) override {
    builder.Register<FakeLoadingFlow>(platform::di::Lifetime::Singleton)
        .As<Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow>()
        .AsSelf();
    builder.Register<SilentSound>(platform::di::Lifetime::Singleton).As<Core::Sounds::ISoundManager>();
    // The ads manager's own installer belongs to the services layer.
    auto ads = std::make_shared<Advertisement::FixedAdvertisementManager>();
    ads->neverInitializes = adsNeverReady;
    builder.RegisterInstance(ads).As<Advertisement::IAdvertisementManager, Utility::IBannerDisposer>();
    // The remote configuration's own installer belongs to the services layer.
    if (remoteConfigThrows) builder.RegisterInstance(std::make_shared<ThrowingConfig>()).As<RemoteConfig::Interfaces::IRemoteConfig>();
    else builder.Register<RemoteConfig::Interfaces::FixedRemoteConfig>(platform::di::Lifetime::Singleton).As<RemoteConfig::Interfaces::IRemoteConfig>();
  }

 private:
  class ThrowingConfig final : public RemoteConfig::Interfaces::IRemoteConfig {
   public:
    platform::Routine Initialize() override {
      co_await platform::NextFrame{};
      throw std::runtime_error("no network");
    }
    bool IsInitialized() const override { return false; }
    const RemoteConfig::Interfaces::RemoteConfigRoot& GetConfig() const override { return root_; }
    platform::reactive::Event<>& OnInitialized() override { return initialized_; }

   private:
    RemoteConfig::Interfaces::RemoteConfigRoot root_;
    platform::reactive::Event<> initialized_;
  };
};

// An installer under an inactive object, which must bind nothing.
class PoisonInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  void InstallBindings(platform::di::ContainerBuilder&) override { throw std::runtime_error("must not run"); }
};

// The store-review prompt as the account's start-up sees it.
class RateUsProbe final : public platform::Behaviour, public RateUs::IRateUsPrompt {
 public:
  void SetNeedRateUs(bool need) override { told.push_back(need); }
  static inline std::vector<bool> told;
};

class MenuProbe final : public platform::Behaviour {
 public:
  void Construct(Data::AccountDataController& account, Analytics::IScreenTapTracker& screenTapTracker) {
    accountSeen = &account;
    tracker = &screenTapTracker;
  }
  static inline const platform::di::Members<&MenuProbe::Construct> InjectMembers{};
  Data::AccountDataController* accountSeen = nullptr;
  Analytics::IScreenTapTracker* tracker = nullptr;
};

std::string BootstrapScene(bool startCore, bool withStartMap, const std::string& extra = "") {
  std::string map = withStartMap ? R"(, "_startMapDataConfig": {"path": "Configs/StartMap"})" : "";
  return R"({"objects": [
    {"id": 1, "name": "[Persistent]", "components": [{"type": "ToDontDestroyOnLoad"}], "children": [
      {"id": 2, "name": "RoutineRunner", "components": [{"type": "RoutineRunner", "id": 3}]},
      {"id": 4, "name": "SceneManager"},
      {"id": 5, "name": "DataSaver", "components": [{"type": "ApplicationDataSaver", "id": 6}]},
      {"id": 7, "name": "RateUs", "components": [{"type": "Test.Bootstrap.RateUsProbe", "id": 8}]}]},
    {"id": 10, "name": "Installers", "components": [
      {"type": "SharedScopeInstaller", "fields": {"_sharedScopeInstallers": {"ref": 11}}},
      {"type": "BootstrapFlowInstaller", "fields": {"_startCoreOnFirstLaunch": )" +
         std::string(startCore ? "true" : "false") + map + R"(, "_waitTimeoutSeconds": 2}}],
     "children": [{"id": 11, "name": "Shared", "components": [
        {"type": "AccountDataControllerInstaller", "fields": {"_applicationDataSaver": {"ref": 6},
                                                              "_rateUsController": {"ref": 8}}},
        {"type": "RoutineRunnerInstaller", "fields": {"_routineRunner": {"ref": 3}}},
        {"type": "InputBlockerServiceInstaller"}, {"type": "TimerServiceInstaller"},
        {"type": "OnClickParticleControllerInstaller"},
        {"type": "SceneManagerInstaller", "fields": {"_container": {"ref": 4}}},
        {"type": "Test.Bootstrap.TestScreensInstaller")" + extra + R"(}],
       "children": [{"name": "Off", "active": false, "components": [{"type": "Test.Bootstrap.PoisonInstaller"}]}]}]}]})";
}

class BootstrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      platform::TypeRegistry::Component<TestScreensInstaller>("Test.Bootstrap.TestScreensInstaller")
          .Field("adsNeverReady", &TestScreensInstaller::adsNeverReady)
          .Field("remoteConfigThrows", &TestScreensInstaller::remoteConfigThrows);
      platform::TypeRegistry::Component<PoisonInstaller>("Test.Bootstrap.PoisonInstaller");
      platform::TypeRegistry::Component<MenuProbe>("Test.Bootstrap.MenuProbe").Base<platform::Behaviour>();
      platform::TypeRegistry::Component<RateUsProbe>("Test.Bootstrap.RateUsProbe").Base<platform::Behaviour>();
      return true;
    }();
    (void)registered;
    platform::Application::SetPersistentDataPath(dir.string());
    platform::StoredSettings::Reload();
    content.Write("Scenes/-1.Loading_Temp_Scene", R"({"objects": [{"name": "Temp", "components": [{"type": "TempLoading"}]}]})");
    content.Write("Scenes/1.MetaScene", R"({"objects": [{"name": "Menu", "components": [{"type": "Test.Bootstrap.MenuProbe"}]}]})");
    content.Write("Scenes/Forest Map", R"({"objects": [{"name": "Course"}]})");
    content.Write("Configs/StartMap", R"({"$type": "MapViewDataConfig", "guid": "0b6a3c8e-1d2f-4e5a-9b7c-8d9e0f1a2b3c",
                                         "_mapName": "Forest", "_sceneName": "Forest Map", "_mapId": 1})");
  }
  void TearDown() override {
    platform::StoredSettings::DeleteAll();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Starts the game from the bootstrap scene and runs it until the first scene is up.
  void Launch(const std::string& bootstrap) {
    content.Write("Scenes/0.Bootstrap", bootstrap);
    auto engine = std::make_unique<platform::Engine>();
    {
      GameStart start;
      start.Begin();
      engine->AdvanceFrames(600);
      firstScene = engine->ActiveScene().Name();
      auto* probe = engine->FindFirstObjectOfType<MenuProbe>();
      menuInjected = probe && probe->accountSeen;
      tapsTracked = probe && probe->tracker && probe->tracker->IsTracking();
      auto* provider = engine->FindFirstObjectOfType<Installers::BootstrapFlowInstaller>(true);
      (void)provider;
      tempLeft = engine->FindScene("-1.Loading_Temp_Scene") != nullptr;
      engine->SendApplicationQuit();
    }
    engine.reset();
  }

  fs::path dir = fs::temp_directory_path() / ("bootstrap_test_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::LogCapture capture{true};
  platform::testing::TempContent content;
  Analytics::testing::RecordingAnalyticsHub hub;
  std::string firstScene;
  bool menuInjected = false;
  bool tapsTracked = false;
  bool tempLeft = true;
};

TEST_F(BootstrapTest, StartUpReportsEightStepsInOrderAndReachesTheMenuWithSharedServices) {
  Launch(BootstrapScene(false, false));
  EXPECT_EQ(firstScene, "1.MetaScene");
  EXPECT_TRUE(menuInjected);  // the menu's scope resolves the account bound in Shared
  EXPECT_FALSE(tempLeft);
  EXPECT_TRUE(hub.initialized);
  float total = 0;
  for (float running : hub.totals) {
    EXPECT_GE(running, total);
    total = running;
  }
  EXPECT_EQ(hub.steps, (std::vector<std::string>{
                       "End init AnalyticsManager", "End init GameEventsAnalytics", "End init Remote Config default",
                       "End init AdvertisementManager", "End init configs", "End init MemoryManager",
                       "End init vibration", "End load first scene"}));
  EXPECT_TRUE(capture.Contains("[BootstrapFlow] <color=#008000>Init AnalyticsManager</color>"));
  EXPECT_TRUE(capture.Contains("End BootstrapFlow. All loading time: "));
  EXPECT_FALSE(capture.Contains("must not run"));
}

TEST_F(BootstrapTest, FirstSceneFollowsTheStartCoreFlagAndTheFirstLaunch) {
  struct Case {
    bool startCore;
    bool firstLaunch;
    const char* scene;
  };
  for (Case c : {Case{true, true, "Forest Map"}, Case{true, false, "1.MetaScene"}, Case{false, true, "1.MetaScene"},
                 Case{false, false, "1.MetaScene"}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.firstLaunch ? " first" : " later"));
    hub.firstLaunch = c.firstLaunch;
    Launch(BootstrapScene(c.startCore, true));
    EXPECT_EQ(firstScene, c.scene);
    // Taps are counted for a first launch that opens the menu only.
    EXPECT_EQ(tapsTracked, c.firstLaunch && !c.startCore);
    EXPECT_FALSE(hub.firstLaunch);
  }
}

// The account's start-up tells the store-review prompt whether the player still wants it.
TEST_F(BootstrapTest, TheAccountInstallerHandsTheRateUsWishToThePrompt) {
  RateUsProbe::told.clear();
  Launch(BootstrapScene(false, false));
  EXPECT_EQ(RateUsProbe::told, std::vector<bool>{true});
  {
    Data::AccountDataController account;
    account.Load();
    account.SetShowRateUsPopup(false);
    account.Save();
  }
  RateUsProbe::told.clear();
  Launch(BootstrapScene(false, false));
  EXPECT_EQ(RateUsProbe::told, std::vector<bool>{false});
}

TEST_F(BootstrapTest, AMissingStartMapFallsBackToTheMenu) {
  Launch(BootstrapScene(true, false));
  EXPECT_EQ(firstScene, "1.MetaScene");
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "The start map is not set"));
}

TEST_F(BootstrapTest, AStuckAdsManagerAndAFailingStepStillReachTheFirstScene) {
  Launch(BootstrapScene(false, false, R"(, "fields": {"adsNeverReady": true, "remoteConfigThrows": true})"));
  EXPECT_EQ(firstScene, "1.MetaScene");
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "The ads manager did not finish within 2 s"));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Step 'Init Remote Config' failed: no network"));
  EXPECT_EQ(hub.steps.size(), 8u);
}

}  // namespace
}  // namespace Kordel::Script
