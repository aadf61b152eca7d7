#include "services/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/contracts/analytics_hub.h"
#include "foundation/utility/memory_manager.h"
#include "platform/codec/json.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "services/analytics/analytics_scene_reporters.h"
#include "services/analytics/testing/analytics_test_support.h"

namespace Kordel::Script::Analytics {
namespace {

using testing::Common;
using testing::RecordingBackend;
using testing::SentEvent;

class AnalyticsManagerTest : public testing::HubTest {};

TEST_F(AnalyticsManagerTest, IsTheOneHubOfTheRun) {
  EXPECT_EQ(AnalyticsManager::Instance(), hub);
  EXPECT_EQ(IAnalyticsHub::Instance(), hub);
  EXPECT_EQ(hub->GetGameObject().GetScene(), &engine->PersistentScene());

  // A second manager, made by a later scene, removes itself.
  auto& second = platform::GameObject::Create("AnalyticsManager");
  second.AddComponent<AnalyticsManager>();
  engine->Tick(1.0 / 60.0);
  EXPECT_EQ(AnalyticsManager::Instance(), hub);
  EXPECT_EQ(engine->FindObjectsOfType<AnalyticsManager>().size(), 1u);

  // A second Initialize changes nothing.
  Start();
  hub->SendCoffeeBreakEvent();
  Start();
  hub->SendCoffeeBreakEvent();
  EXPECT_EQ(hub->CoffeeBreakCount(), 2);
  EXPECT_EQ(hub->ServiceItems().size(), 2u);
}

TEST_F(AnalyticsManagerTest, BeforeInitializeNothingIsSentOrCounted) {
  hub->SendSessionStartEvent();
  hub->SendCoffeeBreakEvent();
  hub->SendLevelStatusEvent("Start", 1);
  hub->OnApplicationPause(true);
  hub->OnApplicationFocus(false);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "AnalyticsManager is not initialized. Event will not be sent: session_start"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "AnalyticsManager is not initialized. Event will not be sent: coffee_break"));
  const auto warnings = log.Lines(platform::LogLevel::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "AnalyticsManager is not initialized. Event will not be sent."),
            warnings.end());
  EXPECT_EQ(warnings.size(), 3u);  // pause and focus are quiet
  EXPECT_EQ(hub->CoffeeBreakCount(), 0);
  EXPECT_EQ(hub->DataController(), nullptr);
  EXPECT_TRUE(flat->events.empty());
  EXPECT_TRUE(nested->events.empty());
}

TEST_F(AnalyticsManagerTest, TheLowMemorySignalIsReportedWithTheMap) {
  Fresh();
  hub->SetCoreScene(Forest());
  Utility::MemoryManager::OnLowMemoryCall().Invoke();
  EXPECT_EQ(flat->events, (std::vector<SentEvent>{{"memory_low", Common(R"("map_name":"Forest")")}}));
}

// Each group gets its own dictionary from the pool; a backend in both groups hears the event twice.
TEST_F(AnalyticsManagerTest, ATypedEventReachesEveryBackendOfBothGroups) {
  auto both = std::make_shared<RecordingBackend>();
  auto second = std::make_shared<RecordingBackend>();
  hub->SetBackendFactory([&] {
    AnalyticsBackendGroups groups;
    groups.Simple = {both, flat, second};
    groups.Custom = {nested, both};
    return groups;
  });
  Start();
  hub->SendOnMemoryLowEvent();
  const SentEvent memoryLow{"memory_low", Common(R"("map_name":"Menu")")};
  EXPECT_EQ(both->events, (std::vector<SentEvent>{memoryLow, memoryLow}));
  EXPECT_EQ(flat->events, std::vector<SentEvent>{memoryLow});
  EXPECT_EQ(second->events, std::vector<SentEvent>{memoryLow});
  EXPECT_EQ(nested->events, std::vector<SentEvent>{memoryLow});
  EXPECT_EQ(hub->EventParameters().HandedOutCount(), 0u);
}

TEST_F(AnalyticsManagerTest, EveryEventButTheAdImpressionStartsWithTheCommonKeys) {
  struct Case {
    const char* what;
    bool loaded;
    std::optional<std::string> variant;
    double hoursLater;
    std::string expected;
  };
  for (const Case& c : {Case{"remote configuration not loaded", false, "B", 0, Common("", 0, "not_loaded")},
                        Case{"loaded without a variant", true, std::nullopt, 0, Common("", 0, "variant_is_null")},
                        Case{"loaded with one, a day later", true, "B", 25, Common("", 1, "B")}}) {
    SCOPED_TRACE(c.what);
    Fresh();
    remoteConfig.initialized = c.loaded;
    remoteConfig.root.Variant = c.variant;
    clock_->AdvanceSeconds(c.hoursLater * 3600);
    hub->SendLevelStatusEvent("Exit", 0);
    hub->SendAdImpressionEvent({0.1, 0, "X", Advertisement::AdsEnum::Rewarded, "", "", {}});
    ASSERT_EQ(flat->events.size(), 2u);
    auto common = flat->copies[0]->Keys();
    ASSERT_GE(common.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(common.begin(), common.begin() + 2),
              (std::vector<std::string>{"days_since_reg", "a_b_test_variant"}));
    EXPECT_EQ(flat->events[0].json.substr(0, c.expected.size() - 1), c.expected.substr(0, c.expected.size() - 1));
    EXPECT_FALSE(flat->copies[1]->Contains("days_since_reg"));
    EXPECT_FALSE(flat->copies[1]->Contains("a_b_test_variant"));
    EXPECT_EQ(flat->copies[0]->Find("PlayDay")->AsInt(), c.hoursLater > 24 ? 1 : 0);
  }
}

// The closing block of the dictionary events: where the player is, then the run's counters.
TEST_F(AnalyticsManagerTest, DictionaryEventsEndWithTheGeneralBlock) {
  Fresh();
  hub->SetCurrentView("PauseOverlay");
  hub->SendLevelStatusEvent("Exit", 0);
  hub->SetCoreScene(Forest());
  hub->SetCurrentCheckPoint(4);
  hub->SendSessionStartEvent();
  Seconds(3.05);
  hub->SendLevelStatusEvent("InProgress", 0);
  const auto& menu = *flat->copies[0];
  auto keys = menu.Keys();
  EXPECT_EQ(std::vector<std::string>(keys.end() - 5, keys.end()),
            (std::vector<std::string>{"MetaScreenName", "SessionCount", "SessionTime", "UserPlaytime", "PlayDay"}));
  EXPECT_EQ(menu.Find("MetaScreenName")->AsText(), "PauseOverlay");
  EXPECT_FALSE(menu.Contains("MiniGameOrder"));

  const auto& map = *flat->copies.back();
  keys = map.Keys();
  EXPECT_EQ(std::vector<std::string>(keys.end() - 6, keys.end()),
            (std::vector<std::string>{"MiniGameName", "CheckPointsID", "SessionCount", "SessionTime", "UserPlaytime",
                                      "PlayDay"}));
  EXPECT_EQ(map.Find("CheckPointsID")->AsInt(), 4);
  EXPECT_EQ(map.Find("SessionCount")->AsInt(), 1);  // application starts, not map sessions
  EXPECT_EQ(map.Find("SessionTime")->AsInt(), 3);
  EXPECT_EQ(map.Find("UserPlaytime")->AsInt(), 3);
}

// A failing backend is logged and skipped: the others still hear the event, the pool gets its
// dictionaries back and the game code that sent it goes on.
TEST_F(AnalyticsManagerTest, AThrowingBackendIsIsolated) {
  auto broken = std::make_shared<RecordingBackend>();
  broken->throwOnEvent = true;
  hub->SetBackendFactory([&] {
    AnalyticsBackendGroups groups;
    groups.Simple = {broken, flat};
    groups.Custom = {broken, nested};
    groups.CustomEvents = {broken, custom};
    return groups;
  });
  Start();
  hub->SetCoreScene(Forest());
  EXPECT_NO_THROW(hub->SendSessionStartEvent());
  EXPECT_EQ(flat->Names(), (std::vector<std::string>{"session_start", "LevelStatus"}));
  EXPECT_EQ(nested->Names(), (std::vector<std::string>{"session_start", "LevelStatus"}));
  AnalyticsDictionary garden;
  EXPECT_NO_THROW(hub->SendCustomEvent("garden_sell", garden));
  EXPECT_EQ(custom->Names(), std::vector<std::string>{"garden_sell"});
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 5u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "[AnalyticServiceBase] RecordingBackend failed on session_start: backend down"));
  EXPECT_EQ(hub->EventParameters().HandedOutCount(), 0u);
  EXPECT_EQ(hub->EventParameters().FreeCount(), 2u);  // the most one event used
}

// A change the account saves is reported once it is on disk.
TEST_F(AnalyticsManagerTest, ATicketChangeIsReportedAfterItIsSaved) {
  Fresh();
  account->SetAnalytics(std::shared_ptr<Data::IAccountAnalytics>(hub, [](auto*) {}));
  int savedTickets = -1;
  flat->onEvent = [&](std::string_view name, const AnalyticsDictionary&) {
    if (name != "add_ticket") return;
    std::ifstream in(std::string(folder_.Path()) + "/QuickSave/AccountData.json");
    savedTickets = platform::codec::Json::parse(in)["data_container"]["Tickets"].get<int>();
  };
  account->AddChallengeTickets(-1, "FortuneCircle");
  EXPECT_EQ(savedTickets, 0);
  account->AddChallengeTicketsByTime(1, platform::Clock::Current().LocalNow());
  EXPECT_EQ(savedTickets, 1);
}

TEST_F(AnalyticsManagerTest, RunAndSessionSecondsRunOnGameTime) {
  Start();
  Seconds(2.5);
  EXPECT_EQ(hub->RunSeconds(), 2);
  hub->StartSessionTimer();
  Seconds(2.05);
  EXPECT_EQ(hub->SessionSeconds(), 2);
  // A new session while one runs starts again at 0, with one ticking routine.
  hub->StartSessionTimer();
  EXPECT_EQ(hub->SessionSeconds(), 0);
  Seconds(1.05);
  EXPECT_EQ(hub->SessionSeconds(), 1);
  // Paused game time: both stand still.
  platform::Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(hub->SessionSeconds(), 1);
  EXPECT_EQ(hub->RunSeconds(), 5);
  // Scaled: two seconds of game time per second.
  platform::Time::SetTimeScale(2);
  Seconds(2.05);
  EXPECT_EQ(hub->SessionSeconds(), 5);
  // Stopped: the value stays until the next start; stopping again does nothing.
  hub->StopSessionTimer();
  hub->StopSessionTimer();
  Seconds(3);
  EXPECT_EQ(hub->SessionSeconds(), 5);
  EXPECT_FALSE(hub->IsSessionTimerRunning());
}

TEST_F(AnalyticsManagerTest, TheFirstMoveIsReportedOnceFromTheLastWatchedStick) {
  Fresh();
  auto& first = platform::GameObject::Create("StickA").AddComponent<testing::FakeStick>();
  auto& second = platform::GameObject::Create("StickB").AddComponent<testing::FakeStick>();
  tracker.StartScreenTapTrack();
  hub->TrackOnMove(&first);
  hub->TrackOnMove(&second);
  first.move.Invoke();
  EXPECT_TRUE(flat->events.empty());
  taps.Tap(2);
  second.move.Invoke();
  EXPECT_EQ(flat->events, (std::vector<SentEvent>{
                              {"joystick_drag", Common(R"("isFirstLaunch":true)")},
                              {"FTUE", Common(R"("status":"first_move","session_time":"0","screen_tap_count":"2")")}}));
  EXPECT_EQ(tracker.ScreenTapCount(), 0);
  second.move.Invoke();
  EXPECT_EQ(flat->events.size(), 2u);
  EXPECT_EQ(second.move.Count(), 0u);
  // Recorded: a later stick is not watched.
  hub->TrackOnMove(&first);
  EXPECT_EQ(first.move.Count(), 0u);
  EXPECT_TRUE(tracker.IsTracking());  // the first jump is still to come
}

// A stick that went with its scene is dropped, not left.
TEST_F(AnalyticsManagerTest, AStickDestroyedWithItsSceneIsSafeToReplace) {
  Fresh();
  auto& gone = platform::GameObject::Create("Stick").AddComponent<testing::FakeStick>();
  hub->TrackOnMove(&gone);
  platform::Object::DestroyNow(gone.GetGameObject());
  auto& next = platform::GameObject::Create("Stick").AddComponent<testing::FakeStick>();
  hub->TrackOnMove(&next);
  next.move.Invoke();
  EXPECT_EQ(flat->Names(), (std::vector<std::string>{"joystick_drag", "FTUE"}));
}

TEST_F(AnalyticsManagerTest, TapsAreCountedOnlyWhileTrackingAndTrackingEndsWithMoveAndJump) {
  Fresh();
  taps.Tap(3);
  EXPECT_EQ(tracker.ScreenTapCount(), 0);
  tracker.StartScreenTapTrack();
  taps.Tap(3);
  hub->SendFTUEEvent(FTUEEventStatus::main_menu_click_prison);
  taps.Tap(1);
  hub->SendFTUESkinEvent("Ninja");
  EXPECT_EQ(flat->copies[0]->Find("screen_tap_count")->AsText(), "3");
  EXPECT_EQ(flat->copies[1]->Find("screen_tap_count")->AsText(), "1");

  auto& button = platform::GameObject::Create("Jump").AddComponent<testing::FakeJumpButton>();
  auto& sender = platform::GameObject::Create("Hud").AddComponent<JumpAnalyticsSender>();
  sender._jumpButton = &button;
  engine->Tick(1.0 / 60.0);
  button.down.Invoke();
  EXPECT_TRUE(tracker.IsTracking());
  hub->SendJoystickDragEvent();
  EXPECT_FALSE(tracker.IsTracking());
  taps.Tap(5);
  EXPECT_EQ(tracker.ScreenTapCount(), 0);
}

TEST_F(AnalyticsManagerTest, TheFirstJumpIsReportedOncePerInstallation) {
  Fresh();
  auto& button = platform::GameObject::Create("Jump").AddComponent<testing::FakeJumpButton>();
  auto& sender = platform::GameObject::Create("Hud").AddComponent<JumpAnalyticsSender>();
  sender._jumpButton = &button;
  engine->Tick(1.0 / 60.0);
  button.down.Invoke();
  button.down.Invoke();
  EXPECT_EQ(flat->events, (std::vector<SentEvent>{
                              {"jump_click", Common(R"("jump_click":true)")},
                              {"FTUE", Common(R"("status":"first_jump","session_time":"0","screen_tap_count":"0")")}}));
  EXPECT_TRUE(hub->IsFirstJump());

  // The next run of the installation: the HUD's sender does not listen at all.
  Restart();
  auto& nextButton = platform::GameObject::Create("Jump").AddComponent<testing::FakeJumpButton>();
  auto& nextSender = platform::GameObject::Create("Hud").AddComponent<JumpAnalyticsSender>();
  nextSender._jumpButton = &nextButton;
  engine->Tick(1.0 / 60.0);
  EXPECT_EQ(nextButton.down.Count(), 0u);
  hub->SendJumpClickEvent();
  EXPECT_TRUE(flat->Named("jump_click").empty());
  EXPECT_EQ(hub->DataController()->StartGameCount(), 1);  // the restart has not tracked its start
}

TEST_F(AnalyticsManagerTest, MapSessionsAreCountedAcrossARestart) {
  Fresh();
  hub->SetCoreScene(Forest());
  hub->SendSessionStartEvent();
  Restart();
  hub->TrackStartGame();
  hub->SetCoreScene(Forest());
  hub->SendSessionStartEvent();
  ASSERT_EQ(flat->Named("session_start").size(), 1u);
  EXPECT_EQ(flat->copies[0]->Find("map_enter")->AsInt(), 2);
  EXPECT_TRUE(flat->Named("FTUE").empty());  // no longer a first launch
  EXPECT_EQ(hub->StartGameCount(), 2);
}

TEST_F(AnalyticsManagerTest, AdStartsAndEndsAreReportedOnceTheSdkIsUp) {
  Fresh();
  ads.interstitial.placement = "CompleteMap";
  ads.rewarded.placement = "SkipLocation";
  ads.interstitial.open.Execute("ignored");  // not connected yet
  EXPECT_TRUE(flat->events.empty());
  ads.Initialize();
  ads.Initialize();  // set up once only
  const auto infos = log.Lines(platform::LogLevel::Info);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "SetupAdvertisementEvents"), 1);
  ads.interstitial.open.Execute("x");
  ads.interstitial.closed.Execute("x");
  ads.rewarded.open.Execute("x");
  ads.rewarded.closed.Execute("x");
  EXPECT_EQ(flat->events, (std::vector<SentEvent>{
                              {"interstitial_started", Common(R"("placement":"CompleteMap","map_name":"Menu")")},
                              {"interstitial_completed", Common(R"("placement":"CompleteMap","map_name":"Menu")")},
                              {"reward_video_started", Common(R"("map_name":"Menu","reward":"SkipLocation")")},
                              {"reward_video_completed", Common(R"("map_name":"Menu","reward":"SkipLocation")")}}));
}

TEST_F(AnalyticsManagerTest, SceneReportersSendThroughTheHub) {
  Fresh();
  hub->SetCoreScene(Forest());
  auto& button = platform::GameObject::Create("SoonButton").AddComponent<AnalyticsButton>();
  button._eventName = "Animal Farm";
  button.SendEvent();
  auto& volume = platform::GameObject::Create("Waterfall").AddComponent<AnalyticsLocationPlayerTrigger>();
  auto& player = platform::GameObject::Create("Player");
  player.SetTag("Player");
  auto& bot = platform::GameObject::Create("Bot");
  auto& playerCollider = player.AddComponent<platform::physics::BoxCollider>();
  auto& botCollider = bot.AddComponent<platform::physics::BoxCollider>();
  volume.OnTriggerEnter(botCollider);
  volume.OnTriggerEnter(playerCollider);
  EXPECT_EQ(flat->events,
            (std::vector<SentEvent>{
                {"coming_soon_location_click", Common(R"("location_name":"Animal Farm")")},
                {"location_player_triggered", Common(R"("map_name":"Forest","location_value":"Waterfall")")}}));
}

}  // namespace
}  // namespace Kordel::Script::Analytics
