#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/common/game_startup.h"
#include "foundation/analytics/screen_tap_tracker.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/analytics_hub.h"
#include "foundation/contracts/meta_services.h"
#include "meta/rewards/reward_services_provider.h"
#include "meta/skins/character_skin_manager.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/utility/device_performance_checker.h"
#include "platform/codec/json.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/di/scene_scope.h"
#include "platform/engine/stored_settings.h"
#include "platform/input/input_system.h"
#include "platform/sdk/local_notifications.h"
#include "platform/testing/temp_folder.h"
#include "services/advertisement/advertisement_manager.h"
#include "services/notification/notification_component.h"
#include "services/rate_us/rate_us_controller.h"
#include "ui/cheats/game_cheat_settings.h"

namespace ascendo::app {
namespace {

// The shipped game from its bootstrap scene, in a scratch data folder.
class ShippedStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::SetPersistentDataPath(folder.Path());
    platform::StoredSettings::Reload();
  }
  void TearDown() override { platform::StoredSettings::DeleteAll(); }

  // Runs one launch until its first scene is up (the climb on the first launch, the menu on
  // later ones) and a little longer; whether the loading screen showed.
  bool Launch() {
    platform::Engine engine;
    GameSession session(engine, LaunchOptions{});
    bool sawLoadingScreen = false;
    for (int frame = 0; frame < 1200 && !FirstSceneUp(engine); ++frame) {
      engine.Tick(1.0 / 60.0);
      sawLoadingScreen |= engine.Find("LoadingOverlay") != nullptr || engine.Find("LoadingOverlay(Clone)") != nullptr;
    }
    engine.AdvanceFrames(120);
    scene = engine.ActiveScene().Name();
    session.Stop();
    return sawLoadingScreen;
  }

  static bool FirstSceneUp(platform::Engine& engine) {
    const std::string name = engine.ActiveScene().Name();
    return name == "1.MetaScene" || name == "DemoClimb";
  }

  // The events of that name as the app-analytics platform's stand-in recorded them.
  std::vector<platform::codec::Json> Events(const std::string& name) const {
    std::vector<platform::codec::Json> out;
    std::ifstream in(std::filesystem::path(folder.Path()) / "analytics" / "app_analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      auto json = platform::codec::Json::parse(line);
      if (json["call"] == "LogEvent" && json["name"] == name) out.push_back(json);
    }
    return out;
  }

  platform::testing::TempFolder folder;
  platform::LogCapture capture{true};
  std::string scene;
};

// The first launch goes straight into the start map; later launches open the menu.
TEST_F(ShippedStartUp, ClimbsFirstThenReachesTheMenuBehindTheLoadingScreen) {
  EXPECT_TRUE(Launch());
  EXPECT_EQ(scene, "DemoClimb");
  EXPECT_TRUE(Launch());
  EXPECT_EQ(scene, "1.MetaScene");
  EXPECT_EQ(capture.Count(platform::LogLevel::Exception), 0u) << capture.Lines(platform::LogLevel::Exception)[0];
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 0u) << capture.Lines(platform::LogLevel::Error)[0];
}

// The shipped start-up binds each shared service once and connects its users: the tap source,
// the one screen-tap tracker the start-up starts and analytics reads, the logo, the reward
// services, the frame-rate governor's ads manager and the current screen, which the hub holds.
TEST_F(ShippedStartUp, WiresTheSharedServicesOnce) {
  using namespace Kordel::Script;
  Launch();  // the first launch, into the climb
  platform::Engine engine;
  GameSession session(engine, LaunchOptions{});
  std::string firstView;
  for (int frame = 0; frame < 1200 && engine.ActiveScene().Name() != "1.MetaScene"; ++frame) {
    engine.Tick(1.0 / 60.0);
    if (firstView.empty() && Analytics::IAnalyticsHub::Instance())
      firstView = Analytics::IAnalyticsHub::Instance()->CurrentView();
  }
  engine.AdvanceFrames(300);
  ASSERT_EQ(engine.ActiveScene().Name(), "1.MetaScene");
  // The first screen the hub is told of: the first quest step's progress overlay, which the
  // start-up opens as it starts the quest sequence.
  EXPECT_EQ(firstView, "CheckpointProgressOverlay");

  auto* menu = platform::di::SceneScope(engine.ActiveScene());
  ASSERT_TRUE(menu && menu->Parent());
  platform::di::LifetimeScope& shared = *menu->Parent();
  auto& tracker = shared.Resolve<Analytics::IScreenTapTracker>();
  EXPECT_EQ(&tracker, &shared.Resolve<Analytics::ScreenTapTracker>());
  auto* spawner = engine.FindFirstObjectOfType<UI::View::Component::ParticleOnClickSpawner::OnClickParticleSpawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(tracker.ScreenTapHandler(), spawner);
  // Only a first launch that opens the menu counts its taps.
  EXPECT_FALSE(tracker.IsTracking());
  platform::input::Input::Device().MouseMove({100, 200});
  platform::input::Input::Device().MouseDown(0);
  engine.Tick(1.0 / 60.0);
  platform::input::Input::Device().MouseUp(0);
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(tracker.ScreenTapCount(), 0);

  EXPECT_NE(shared.TryResolve<UI::View::Component::GameLogo::IGameLogo>(), nullptr);
  // A default run is closed to cheats: the menu's long press and F1 do nothing.
  EXPECT_FALSE(shared.Resolve<UI::Controller::IGameCheatSettings>().Enabled());
  auto& rewards = shared.Resolve<Meta::RewardServicesProvider>();
  EXPECT_EQ(rewards.PanelManager(), &shared.Resolve<Corvane::PanelManager::IPanelManager>());
  // The shipped skin list is read at start: a first start wears the first default skin.
  auto& skins = shared.Resolve<Meta::CharacterSkinManager>();
  EXPECT_EQ(rewards.SkinManager(), &skins);
  EXPECT_EQ(&shared.Resolve<Meta::ICharacterSkinManager>(), static_cast<Meta::ICharacterSkinManager*>(&skins));
  EXPECT_EQ(&shared.Resolve<Meta::IPlayerSkinSource>(), static_cast<Meta::IPlayerSkinSource*>(&skins));
  EXPECT_NE(skins.CurrentCharacterTemplate(), nullptr);
  ASSERT_NE(skins.CurrentSkin(), nullptr);
  EXPECT_EQ(skins.CurrentSkin()->Name(), "Climber");
  EXPECT_TRUE(skins.CurrentSkin()->CharacterShooterControllerTemplate());
  auto* governor = engine.FindFirstObjectOfType<Utility::DevicePerformanceChecker>();
  ASSERT_NE(governor, nullptr);
  EXPECT_EQ(governor->AdvertisementManager(), &shared.Resolve<Advertisement::IAdvertisementManager>());
  // The mediation manager from its template, started, with its three presenters.
  auto& ads = shared.Resolve<Advertisement::IAdvertisementManager>();
  EXPECT_NE(dynamic_cast<Advertisement::MediationAdvertisementManager*>(&ads), nullptr);
  EXPECT_TRUE(ads.Initialized());
  EXPECT_EQ(ads.Presenters().size(), 3u);
  EXPECT_EQ(platform::Application::TargetFrameRate(), 60);

  // The menu theme plays from its clip, and headless it keeps time with the frames.
  auto& sound = shared.Resolve<Core::Sounds::ISoundManager>();
  EXPECT_EQ(sound.CurrentSoundType(), Core::Sounds::SoundType::MainMenu);
  auto* manager = dynamic_cast<Core::Sounds::SoundManager*>(&sound);
  ASSERT_TRUE(manager && manager->Source() && manager->Source()->Clip());
  EXPECT_EQ(manager->Source()->Clip()->name, "MainMenuTheme");
  EXPECT_TRUE(manager->Source()->Clip()->samples);
  EXPECT_TRUE(manager->Source()->IsPlaying());
  const float before = manager->Source()->Time();
  engine.AdvanceSeconds(2.0);
  EXPECT_NEAR(manager->Source()->Time(), std::fmod(before + 2.0f, manager->Source()->Clip()->length), 0.05f);
  EXPECT_EQ(capture.Count(platform::LogLevel::Exception), 0u) << capture.Lines(platform::LogLevel::Exception)[0];
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 0u) << capture.Lines(platform::LogLevel::Error)[0];
  session.Stop();
}

// Every launch cancels what the last one scheduled and schedules the reminders afresh; the
// store-review prompt takes the account's wish at start-up and has asked the store once.
TEST_F(ShippedStartUp, SchedulesTheRemindersAndStartsTheStoreReviewPrompt) {
  using namespace Kordel::Script;
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    platform::Engine engine;
    GameSession session(engine, LaunchOptions{});
    engine.AdvanceFrames(600);
    ASSERT_EQ(engine.ActiveScene().Name(), launch == 0 ? "DemoClimb" : "1.MetaScene");
    platform::di::LifetimeScope& shared = *platform::di::SceneScope(engine.ActiveScene())->Parent();
    auto& prompt = shared.Resolve<RateUs::RateUsController>();
    EXPECT_TRUE(prompt._needShowRateUs);
    EXPECT_TRUE(prompt.HasReviewInfo());
    auto& notifications = shared.Resolve<Notification::Interface::INotificationComponent>();
    EXPECT_TRUE(notifications.GetNotification(Notification::Enum::NotificationId::DailyNotify));
    std::vector<int> ids;
    for (const auto& n : platform::sdk::LocalNotifications().Pending()) ids.push_back(n.Id);
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 5, 6, 7}));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / "notifications.json"));
    session.Stop();
  }
  EXPECT_EQ(capture.Count(platform::LogLevel::Error), 0u) << capture.Lines(platform::LogLevel::Error)[0];
}

// The hub reports one event per start-up step, with the step's end text, its time and the running
// total as two-decimal texts, after the common keys; the remote configuration is known from its
// own step on, and without a value of the service's own its record names no variant.
TEST_F(ShippedStartUp, WritesTheEightLoadingStepsAndTheFirstLaunchReport) {
  Launch();
  const auto steps = Events("game_loading");
  const std::vector<std::string> names = {"End init AnalyticsManager",
                                          "End init GameEventsAnalytics",
                                          "End init Remote Config ",
                                          "End init AdvertisementManager",
                                          "End init configs",
                                          "End init MemoryManager",
                                          "End init vibration",
                                          "End load first scene"};
  ASSERT_EQ(steps.size(), names.size());
  double previousTotal = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const auto& params = steps[i]["params"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : params.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"days_since_reg", "a_b_test_variant", "step_name", "step_time",
                                              "loading_time"}));
    EXPECT_EQ(params["days_since_reg"], "0");
    EXPECT_EQ(params["a_b_test_variant"], i < 2 ? "not_loaded" : "variant_is_null");
    EXPECT_EQ(params["step_name"], names[i]);
    for (const char* time : {"step_time", "loading_time"}) {
      ASSERT_TRUE(params[time].is_string());
      const std::string text = params[time];
      ASSERT_GE(text.size(), 4u);
      EXPECT_EQ(text[text.size() - 3], '.') << text;
    }
    const double total = std::stod(params["loading_time"].get<std::string>());
    EXPECT_GE(total, previousTotal);
    previousTotal = total;
    EXPECT_TRUE(steps[i]["time"].is_number_float());
  }

  // The first launch reports its first-time step once; the next launch does not.
  auto ftue = Events("FTUE");
  ASSERT_EQ(ftue.size(), 1u);
  EXPECT_EQ(ftue[0]["params"]["status"], "await_game_start");
  Launch();
  EXPECT_EQ(Events("FTUE").size(), 1u);
  EXPECT_EQ(Events("game_loading").size(), 16u);
}

}  // namespace
}  // namespace ascendo::app
