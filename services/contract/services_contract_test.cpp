// What the meta, screen, mini-game and garden layers rely on of the analytics hub, the ads
// manager and its presenters, the remote configuration, the notifications and the store-review
// prompt: each operation they call, with the effect they
// count on. The exact wire form of every event is pinned by the catalogue tests; here, the
// event, the keys the callers hand over and the follow-ups.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "foundation/event_bus/adv_signals.h"
#include "foundation/event_bus/event_bus.h"
#include "platform/codec/json.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/app_analytics.h"
#include "services/advertisement/advertisement_manager.h"
#include "services/remote_config/platform_remote_config.h"
#include "services/analytics/testing/analytics_test_support.h"
#include "services/notification/notification_component.h"
#include "services/notification/notification_data.h"
#include "services/notification/notification_types.h"
#include "services/rate_us/rate_us_controller.h"
#include "services/rate_us/testing/recording_panel_manager.h"

namespace Kordel::Script {
namespace {

using Analytics::testing::HubTest;

// One event that a call must put in the flat group. The keys are a subset: others in the event are
// not compared, so an empty list pins only the name and the place in the order.
struct Expected {
  std::string name;
  // Keys of the flat event with the value each must hold (a JSON text: "\"x\"", "3", "true").
  std::vector<std::pair<std::string, std::string>> keys;
};

// One row of a table for Run(). The operation text is the trace label printed when the row fails,
// and setup may be nullptr when the call needs no context.
struct Case {
  const char* operation;
  std::function<void(HubTest&)> setup;
  std::function<void(HubTest&)> call;
  // The number of events must match too, so an extra follow-up event fails the row as surely as a
  // missing one.
  std::vector<Expected> sent;  // in order, flat group
};

// Puts the hub in a climb on the Forest map at checkpoint 7. The lava rows pass 4 as their own id,
// so a 7 in an event can only come from the hub's current checkpoint.
void InForest(HubTest& t) {
  t.hub->SetCoreScene(t.Forest());
  t.hub->SetCurrentCheckPoint(7);
}

class HubContractTest : public HubTest {
 protected:
  // Calls Fresh() before each row, then compares the flat group with the expectations by position.
  // A failed ASSERT returns from this function, so the rows after it are not run; a failed EXPECT
  // lets them go on.
  void Run(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.operation);
      Fresh();
      // Calling an empty std::function throws, so a row with nullptr here must be skipped.
      if (c.setup) c.setup(*this);
      // Drops whatever the setup has sent, so that index 0 is the first event of the call under
      // test.
      ClearEvents();
      c.call(*this);
      // Must stop the row on a mismatch: the loop below indexes the sent events by the expected
      // ones and would read past the end if fewer arrived.
      ASSERT_EQ(flat->events.size(), c.sent.size());
      for (std::size_t i = 0; i < c.sent.size(); ++i) {
        SCOPED_TRACE(c.sent[i].name);
        EXPECT_EQ(flat->events[i].name, c.sent[i].name);
        const auto json = platform::codec::ParseJson(flat->events[i].json);
        // The common key is required even in rows that list no keys; AdImpression is the one event
        // let off.
        EXPECT_TRUE(json.contains("days_since_reg") || c.sent[i].name == "AdImpression");
        for (const auto& [key, value] : c.sent[i].keys) {
          // Stops before at() is asked for an absent key, and prints the whole event to show what
          // was sent instead.
          ASSERT_TRUE(json.contains(key)) << key << " missing in " << flat->events[i].json;
          // Comparing JSON text makes the type part of the contract: "\"50\"" matches only the
          // string 50, while "7" matches only the number.
          EXPECT_EQ(platform::codec::DumpCompact(json.at(key)), value) << key;
        }
      }
    }
  }
};

// The sign of the ticket count picks the follow-up: 1 gives a CurrencySource after add_ticket, -1
// a CurrencySink. In a climb, set_skin uses the map's own name as a key, so Forest at checkpoint 7
// becomes "Forest": 7.
TEST_F(HubContractTest, EconomyAndSkinOperations) {
  Run({
      {"SendCollectedRewardEvent", nullptr, [](auto& t) { t.hub->SendCollectedRewardEvent("Coin", "50", "Chest"); },
       {{"collected_reward", {{"where_getting", "\"Chest\""}, {"reward_type", "\"Coin\""}, {"reward", "\"50\""}}}}},
      {"SendOpenChestEvent", nullptr, [](auto& t) { t.hub->SendOpenChestEvent("Epic", "League"); },
       {{"open_chest", {{"rarity", "\"Epic\""}, {"where_getting", "\"League\""}}}}},
      {"SendAddTicketEvent, a gain: add_ticket, then a currency source", nullptr,
       [](auto& t) { t.hub->SendAddTicketEvent("time", 1); },
       {{"add_ticket", {{"where_getting", "\"time\""}}},
        {"CurrencySource", {{"CurrencyType", "\"Ticket\""}, {"SourceType", "\"Meta\""}, {"Source", "\"time\""}}}}},
      {"SendAddTicketEvent, a spend: add_ticket, then a currency sink of the absolute count", nullptr,
       [](auto& t) { t.hub->SendAddTicketEvent("FortuneCircle", -1); },
       {{"add_ticket", {{"where_getting", "\"FortuneCircle\""}}},
        {"CurrencySink", {{"CurrencyType", "\"Ticket\""}, {"Sink", "\"FortuneCircle\""}, {"ItemName", "\"FortuneCircleSpin\""}}}}},
      {"SendFortuneWheelSpinEvent", nullptr, [](auto& t) { t.hub->SendFortuneWheelSpinEvent("ForTicket"); },
       {{"fortune_wheel_spin", {}}}},
      {"SendOpenSkinEvent", nullptr, [](auto& t) { t.hub->SendOpenSkinEvent("Robot", "Chest"); }, {{"open_skin", {}}}},
      {"SendSetSkinEvent on the menu: both names and the scene type", nullptr,
       [](auto& t) { t.hub->SendSetSkinEvent("Robot", "Ninja"); },
       {{"set_skin", {{"game_type", "\"meta\""}, {"set_skin_name", "\"Robot\""}, {"unset_skin_name", "\"Ninja\""}}}}},
      {"SendSetSkinEvent in a climb: with the current checkpoint", InForest,
       [](auto& t) { t.hub->SendSetSkinEvent("Robot", "Ninja"); },
       {{"set_skin", {{"Forest", "7"}, {"game_type", "\"core\""}}}}},
      {"SendBuySkinEvent", nullptr, [](auto& t) { t.hub->SendBuySkinEvent("Robot"); }, {{"skin_buy", {}}}},
      {"SendClickBuyItemNoCurrencyEvent", nullptr, [](auto& t) { t.hub->SendClickBuyItemNoCurrencyEvent("Robot"); },
       {{"click_buy_no_currency", {}}}},
      {"SendOfferShowEvent", nullptr, [](auto& t) { t.hub->SendOfferShowEvent("NoAds", "MainMenu"); },
       {{"offer_show", {}}}},
      {"SendOfferCloseEvent", nullptr, [](auto& t) { t.hub->SendOfferCloseEvent("NoAds", "MainMenu", "close"); },
       {{"offer_close", {}}}},
      {"SendRateUsEvent: the flag is a bool", nullptr,
       [](auto& t) { t.hub->SendRateUsEvent("RateUsOverlayController", false); },
       {{"rate_us", {{"call_location", "\"RateUsOverlayController\""}, {"is_rate", "false"}}}}},
      {"SendComingSoonLocationClickEvent", nullptr, [](auto& t) { t.hub->SendComingSoonLocationClickEvent("Garden"); },
       {{"coming_soon_location_click", {}}}},
  });
}

// Types differ between events and callers depend on it: the quest value 3 and death count 2 travel
// as strings, while location_id 4 and checkpoint_id 7 stay numbers. The won lava session with id 4
// must report CheckPointsID 5, not the current 7.
TEST_F(HubContractTest, MapQuestBoosterAndMiniGameOperations) {
  Run({
      {"SendActivationBoosterEvent: the current map's name, the booster, the placement", InForest,
       [](auto& t) { t.hub->SendActivationBoosterEvent("SpeedUp", "Hud"); },
       {{"activation_booster", {{"map_name", "\"Forest\""}}}}},
      {"SendCloseAdvBoosterPanelEvent: the description as the skin name", nullptr,
       [](auto& t) { t.hub->SendCloseAdvBoosterPanelEvent("TrySkin"); }, {{"close_adv_booster_panel", {}}}},
      {"SendMapQuestStatus", InForest, [](auto& t) { t.hub->SendMapQuestStatus("q1", 3, "done", 2); },
       {{"map_quest_status",
         {{"map_name", "\"Forest\""}, {"map_quest_id", "\"q1\""}, {"map_quest_value", "\"3\""}, {"status", "\"done\""},
          {"death_count", "\"2\""}}}}},
      {"SendQuestStateEvent: the hub's current map and checkpoint", InForest,
       [](auto& t) { t.hub->SendQuestStateEvent("Collect", "start"); },
       {{"quest_status",
         {{"quest_name", "\"Collect\""}, {"quest_state", "\"start\""}, {"map_name", "\"Forest\""},
          {"checkpoint_id", "7"}}}}},
      // The level status carries the current checkpoint for a start and a loss, the given id + 1
      // for a win: the catalogue's rule, which holds over the shorter line callers were given.
      {"SendLavaSessionStartEvent: the session, then LevelStatus Start", InForest,
       [](auto& t) { t.hub->SendLavaSessionStartEvent(4); },
       {{"lava_session_start", {{"map_name", "\"Forest\""}, {"location_id", "4"}, {"skin_name", "\"Ninja\""}}},
        {"LevelStatus", {{"Status", "\"Start\""}}}}},
      {"SendLavaSessionEndEvent: the result, then LevelStatus Complete", InForest,
       [](auto& t) { t.hub->SendLavaSessionEndEvent(4, true); },
       {{"lava_session_complete", {{"location_id", "4"}}}, {"LevelStatus", {{"Status", "\"Complete\""}, {"CheckPointsID", "5"}}}}},
      {"SendMainMenuOnSessionEvent: the position, then LevelStatus Exit", InForest,
       [](auto& t) { t.hub->SendMainMenuOnSessionEvent({1, 2, 3}); },
       {{"main_menu_on_session", {{"position", "\"(1.00, 2.00, 3.00)\""}}}, {"LevelStatus", {{"Status", "\"Exit\""}}}}},
      {"SendFTUEEvent: the status name", nullptr,
       [](auto& t) { t.hub->SendFTUEEvent(Analytics::FTUEEventStatus::main_menu_click_prison); },
       {{"FTUE", {{"status", "\"main_menu_click_prison\""}}}}},
      {"SendCoffeeBreakEvent counts the breaks", nullptr,
       [](auto& t) {
         // Two calls in one row, because the count lives in the hub: the first event must say 1
         // and the second 2.
         t.hub->SendCoffeeBreakEvent();
         t.hub->SendCoffeeBreakEvent();
       },
       {{"coffee_break", {{"count", "\"1\""}}}, {"coffee_break", {{"count", "\"2\""}}}}},
  });
}

// Walks one hub through the state that callers set and read back, so each block starts from what
// the block before it left.
TEST_F(HubContractTest, ContextTheCallersSetAndRead) {
  Fresh();
  // The lava session starts the session timer and its end stops it.
  hub->SendLavaSessionStartEvent(1);
  EXPECT_TRUE(hub->IsSessionTimerRunning());
  Seconds(3);
  // The false marks a loss, which turns the follow-up LevelStatus into Failed rather than
  // Complete.
  hub->SendLavaSessionEndEvent(1, false);
  EXPECT_FALSE(hub->IsSessionTimerRunning());
  // The session start sent a LevelStatus as well, so back() is needed to take the one from the
  // end.
  EXPECT_EQ(flat->Named("LevelStatus").back().json.find("\"Failed\"") != std::string::npos, true);

  // A map makes events core and restarts the falls; leaving clears it.
  hub->SetCoreScene(Forest());
  // Raises the count first; otherwise the zero checked below could be just the initial value.
  hub->AddPlayerFallCount();
  // Entering the same map again must also restart the count: a new climb matters, not a change of
  // map.
  hub->SetCoreScene(Forest());
  EXPECT_EQ(hub->PlayerFallCount(), 0);
  EXPECT_EQ(hub->SceneType(), "core");
  hub->SetMetaScene();
  // Leaving the map does not empty the name: events sent from the menu still have a map name to
  // carry.
  EXPECT_EQ(hub->CurrentMapName(), "Menu");
  EXPECT_EQ(hub->SceneType(), "meta");

  // The garden sets the game type.
  hub->GameType = "Core";
  // GameType is an optional, and an empty one would not equal this filled one, so the check covers
  // both presence and value.
  EXPECT_EQ(hub->GameType, std::optional<std::string>("Core"));

  // A new player is on the first map until the first climb clears it, across runs.
  EXPECT_TRUE(hub->IsFirstMap());
  hub->SetIsFirstMap(false);
  // The flag is read back in another run, so the false has to come from saved data and not from
  // the old hub's memory.
  Restart();
  EXPECT_FALSE(hub->IsFirstMap());
}

TEST_F(HubContractTest, TheSkinChoiceReportsAndResetsTheTaps) {
  Fresh();
  // The tap count is kept by the tracker, not the hub. The three taps that follow are the ones the
  // event must report.
  tracker.StartScreenTapTrack();
  taps.Tap(3);
  hub->SendFTUESkinEvent("Ninja");
  const auto json = platform::codec::ParseJson(flat->Named("FTUE").at(0).json);
  EXPECT_EQ(json.at("status"), "choice_character");
  EXPECT_EQ(json.at("skin_name"), "Ninja");
  // The count is a number in the tracker but a string in the event.
  EXPECT_EQ(json.at("screen_tap_count"), "3");
  EXPECT_TRUE(json.contains("session_time"));
  // Sending the event has a side effect: the count falls from 3 to 0, so a later report does not
  // include these taps again.
  EXPECT_EQ(tracker.ScreenTapCount(), 0);
}

TEST_F(HubContractTest, ACustomEventKeepsTheCallersKeysOverTheCommonOnesUnnested) {
  Fresh();
  Analytics::AnalyticsDictionary parameters;
  parameters.SetText("plant", "Carrot");
  // Uses a key the hub adds to events by itself, to force a clash: the caller's 9 must survive the
  // merge.
  parameters.SetInt("days_since_reg", 9);
  hub->SendCustomEvent("garden_harvest", parameters);
  // Custom events land in their own group, so this looks in custom and not in flat, which Run()
  // checks.
  ASSERT_EQ(custom->Named("garden_harvest").size(), 1u);
  const auto json = platform::codec::ParseJson(custom->Named("garden_harvest")[0].json);
  EXPECT_EQ(json.at("days_since_reg"), 9);
  EXPECT_EQ(json.at("plant"), "Carrot");
  // A common key the caller did not set is still filled in, at the top level beside the caller's
  // keys.
  EXPECT_TRUE(json.contains("a_b_test_variant"));
}

TEST_F(HubContractTest, CallersFindNoHubOnceItIsGone) {
  EXPECT_EQ(Analytics::AnalyticsManager::Instance(), hub);
  // Callers reach the hub through the static Instance(), which must turn null with the run instead
  // of keeping a stale pointer.
  DestroyRun();
  EXPECT_EQ(Analytics::AnalyticsManager::Instance(), nullptr);
  // Leaves the fixture with a run again, as it had when the test began.
  MakeRun();
}

// ---- Notifications and the store-review prompt ----------------------------------------------

class DeviceContractTest : public HubTest {
 protected:
  DeviceContractTest() {
    Notification::RegisterNotificationTypes();
    platform::sdk::SetLocalNotifications(&device);
    platform::sdk::SetReviewManager(&store);
  }
  ~DeviceContractTest() override {
    platform::sdk::SetLocalNotifications(nullptr);
    platform::sdk::SetReviewManager(nullptr);
  }
  // Advances the engine in steps of 1/60 second, so that routines waiting on frames can move on:
  // three frames are 0.05 seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Tick(1.0 / 60.0);
  }
  platform::sdk::LocalNotificationServiceStandIn device;
  platform::sdk::ReviewManagerStandIn store;
};

TEST_F(DeviceContractTest, TheTicketRefillFindsReplacesAndRemovesItsNotificationById) {
  using Notification::Enum::NotificationId;
  auto& component = platform::GameObject::Create("Notifications").AddComponent<Notification::NotificationComponent>();
  // Init() is a routine and finishes over frames, so the component is used only after the ticks
  // below.
  platform::StartRoutine(nullptr, component.Init());
  Frames(3);
  Notification::Interface::INotificationComponent& notifications = component;

  EXPECT_FALSE(notifications.GetNotification(NotificationId::ActiveTime));
  // Noon tomorrow is ahead at whatever hour the test runs. At 18:00, today's noon would already be
  // past, while this is about 18 hours away.
  const auto due = platform::Clock::Current().LocalNow().AtTimeOfDay(12, 0, 0).AddDays(1);
  notifications.CreateNotification(NotificationId::ActiveTime, "Ticket", "A ticket is ready", due);
  const auto pending = notifications.GetNotification(NotificationId::ActiveTime);
  // Stops here when nothing was found, since the next lines dereference the result.
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->FireTime, due);
  EXPECT_EQ(pending->Title, "Ticket");

  notifications.RemoveNotification(NotificationId::ActiveTime);
  EXPECT_FALSE(notifications.GetNotification(NotificationId::ActiveTime));
}

// The title is chosen anew on each call. If the three are equally likely, 60 draws miss one of
// them with a chance below one in a billion, so the set comparison is stable in practice.
TEST_F(DeviceContractTest, ANotificationAssetGivesItsIdAndOneOfItsTextsOnEveryCall) {
  Notification::Config::NotificationData data;
  data._id = Notification::Enum::NotificationId::ActiveTime;
  data._title = {"One", "Two", "Three"};
  data._body = {"Body"};
  EXPECT_EQ(data.Id(), Notification::Enum::NotificationId::ActiveTime);
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) seen.insert(data.GetTitle());
  EXPECT_EQ(seen, (std::set<std::string>{"One", "Two", "Three"}));
  // With a single text in the list, the choice can only give that one.
  EXPECT_EQ(data.GetBody(), "Body");
}

// Has no content: only its type identity is used, as the key the prompt passes to the panel
// manager.
struct OverlayMarker {};

TEST_F(DeviceContractTest, TheMenuTakesThePromptWithItsPanelManagerAndOpensItWhenDue) {
  // This setting is static and outlives the prompt, which is why the test clears it at its end.
  RateUs::RateUsController::SetOverlayControllerType(typeid(OverlayMarker));
  auto& prompt = platform::GameObject::Create("RateUs").AddComponent<RateUs::RateUsController>();
  prompt.SetNeedRateUs(true);
  prompt.Init();
  RateUs::testing::RecordingPanelManager panels;
  prompt.SetPanelManager(&panels);
  // With automatic showing off, the wait below only makes the prompt due, and the explicit call is
  // what opens the panel.
  prompt.SetAutoShowRateUs(false);
  prompt.StartDelay();
  Seconds(250.5);
  ASSERT_TRUE(prompt.NeedShowRateUs());
  prompt.ShowRateUsWindow();
  // Opening uses up the due state, so a menu that asks again is told no.
  EXPECT_FALSE(prompt.NeedShowRateUs());
  ASSERT_EQ(panels.opened.size(), 1u);
  EXPECT_EQ(panels.opened[0], std::type_index(typeid(OverlayMarker)));

  std::vector<RateUs::RateUsController::RateUsState> heard;
  // The callback is called more than once, first for the request and then for the result. It holds
  // a reference to the list, which must live until the frames below have run.
  prompt.LaunchReviewFlow([&](auto state) { heard.push_back(state); });
  Frames(4);
  EXPECT_EQ(heard, (std::vector<RateUs::RateUsController::RateUsState>{RateUs::RateUsController::RateUsState::Requested,
                                                                      RateUs::RateUsController::RateUsState::Completed}));
  RateUs::RateUsController::SetOverlayControllerType(std::nullopt);
}

// The ads manager over the mediation stand-in, in a later run (no first-session rules), with
// the offers' event bus bound.
class AdsContractTest : public HubTest {
 protected:
  // Sets the mediation and the interval before the run starts, then records a first game start and
  // restarts, so that the bus and the manager are made in the second run.
  AdsContractTest() {
    platform::sdk::SetAdMediation(&sdk);
    // In seconds, and the base of the waits in these tests: 29 is too early, 30.5 and 31 are late
    // enough.
    remoteConfig.root.InterstitialInterval = 30;
    Start();
    hub->TrackStartGame();
    Restart();
    bus = &platform::GameObject::Create("Bus").AddComponent<Project::Scripts::EventBus::EventBus>();
    auto scope = platform::di::LifetimeScope::CreateRoot("Shared", [this](platform::di::ContainerBuilder& builder) {
      builder.RegisterComponent(*bus).AsSelf();
    });
    scope_ = scope;
    manager = &platform::GameObject::Create("Ads").AddComponent<Advertisement::MediationAdvertisementManager>();
    manager->Construct(*account, remoteConfig);
    // Needs the scope above to be built already, since the bus is handed over through it.
    manager->ConstructBus(*scope);
  }
  // The run goes first, while the scope and the mediation that its manager was given still exist;
  // the global pointer is cleared last, before the sdk member dies.
  ~AdsContractTest() override {
    DestroyRun();
    scope_->Dispose();
    platform::sdk::SetAdMediation(nullptr);
  }
  // Kept out of the constructor so that a test can look at the manager before it starts, or change
  // the account's ads status first.
  void Started() {
    manager->Initialize();
    Seconds(0.5);
  }

  platform::sdk::AdMediationStandIn sdk;
  // The bus and the manager belong to their game objects, not to the fixture, so these pointers
  // are no longer valid once the run is destroyed.
  Project::Scripts::EventBus::EventBus* bus = nullptr;
  Advertisement::MediationAdvertisementManager* manager = nullptr;
  std::shared_ptr<platform::di::LifetimeScope> scope_;
};

TEST_F(AdsContractTest, TheManagerGivesEachPresenterByTypeAndPacesInterstitials) {
  using namespace Advertisement;
  IAdvertisementManager& ads = *manager;
  // Asking too early gives null and an error in the log, so callers must check the result until
  // the manager has started.
  EXPECT_EQ(ads.GetPresenter<RewardAdsPresenter>(), nullptr);
  EXPECT_TRUE(log.Contains("Manager of type RewardAdsPresenter not Initialize!"));
  Started();
  EXPECT_NE(ads.GetPresenter<BannerAdsPresenter>(), nullptr);
  EXPECT_NE(ads.GetPresenter<RewardAdsPresenter>(), nullptr);
  auto* interstitial = ads.GetPresenter<InterstitialAdsPresenter>();
  ASSERT_NE(interstitial, nullptr);

  // After a reward: a full interval from the restart.
  Seconds(25);
  // Restarted 25.5 seconds into the first interval. Without this call the ad would be allowed 4.5
  // seconds later, so the refusal after 29 seconds proves that the full 30 are counted again.
  ads.RestartInterstitialInterval();
  Seconds(29);
  EXPECT_FALSE(interstitial->IsAdsReady());
  Seconds(1.5);
  EXPECT_TRUE(interstitial->IsAdsReady());

  ads.ShowDebugger();
  EXPECT_EQ(sdk.DebuggerOpened(), 1);
}

TEST_F(AdsContractTest, EveryPresenterShowsHidesAndTellsTheAdsLife) {
  using namespace Advertisement;
  Started();
  // Outlasts the 30-second interval; before that the interstitial would refuse and the shared
  // expectations would not hold for both formats.
  Seconds(31);
  for (AdsEnum format : {AdsEnum::Interstitial, AdsEnum::Rewarded}) {
    SCOPED_TRACE(AdsEnumName(format));
    auto* presenter = manager->GetPresenter(format);
    ASSERT_NE(presenter, nullptr);
    std::vector<std::string> heard;
    // Declared after the list, so it is destroyed first, while the list its handlers write to
    // still exists.
    platform::reactive::CompositeDisposable subscriptions;
    subscriptions.Add(presenter->OnAdsOpen().Subscribe([&](const std::string& p) { heard.push_back("open " + p); }));
    subscriptions.Add(presenter->OnAdsClosed().Subscribe([&](const std::string& p) { heard.push_back("closed " + p); }));
    subscriptions.Add(presenter->OnAdsLoad().Subscribe([&] { heard.push_back("load"); }));
    subscriptions.Add(presenter->OnAdsLoadFail().Subscribe([&] { heard.push_back("fail"); }));
    EXPECT_TRUE(presenter->IsAdsReady());
    presenter->ShowAds("CoffeeBreak", false);
    EXPECT_EQ(presenter->Placement(), "CoffeeBreak");
    presenter->HideAds();  // nothing for a full-screen ad
    // The opening, the closing and the next load all happen within this second; the load has to
    // come last, as it makes the next ad available.
    Seconds(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"open CoffeeBreak", "closed CoffeeBreak", "load"}));

    // The ad taken, none loaded yet: the second request ends with OnAdsLoadFail at once.
    heard.clear();
    // Both requests pass true only a second after the last ad, and the first of them must show for
    // the interstitial too, without another 30-second wait.
    presenter->ShowAds("CoffeeBreak", true);
    presenter->ShowAds("CoffeeBreak", true);
    Seconds(1);
    // "fail" leads although it belongs to the second request: it is raised inside that call, while
    // the first request's "open" arrives only once time moves on.
    EXPECT_EQ(heard, (std::vector<std::string>{"fail", "open CoffeeBreak", "closed CoffeeBreak", "load"}));
  }

  auto* banner = manager->GetPresenter<BannerAdsPresenter>();
  std::vector<std::string> heard;
  platform::reactive::CompositeDisposable subscriptions;
  subscriptions.Add(banner->OnAdsOpen().Subscribe([&](const std::string&) { heard.push_back("open"); }));
  subscriptions.Add(banner->OnAdsClosed().Subscribe([&](const std::string&) { heard.push_back("closed"); }));
  // Unlike the full-screen formats, a banner reports open and closed within the calls themselves,
  // so no time passes in this part, and here HideAds() does have an effect.
  banner->ShowAds("CoreBanner", false);
  EXPECT_TRUE(sdk.BannerVisible());
  banner->HideAds();
  EXPECT_FALSE(sdk.BannerVisible());
  EXPECT_EQ(heard, (std::vector<std::string>{"open", "closed"}));
}

TEST_F(AdsContractTest, AnInterstitialPassedOnIsCountedAndAnnouncedOnTheBus) {
  using namespace Advertisement;
  std::vector<std::pair<int, const void*>> signals;
  bus->Subscribe<Project::Scripts::EventBus::Signals::StartInterAdvSignal>(
      [&](const Project::Scripts::EventBus::Signals::StartInterAdvSignal& signal) {
        // Copies the count at once because the signal object is reused: read later through the
        // pointer, both entries would show the newest count. The address is kept only for
        // comparison.
        signals.emplace_back(signal.InterAdvCount, &signal);
      });
  Started();
  auto* interstitial = manager->GetPresenter<InterstitialAdsPresenter>();
  int failed = 0;
  platform::reactive::CompositeDisposable subscriptions;
  subscriptions.Add(interstitial->OnAdsLoadFail().Subscribe([&] { ++failed; }));

  interstitial->ShowAds("CoffeeBreak", false);  // the interval still runs: refused
  // The refusal is told inside the call, so a caller waiting for the ad to end is released without
  // any time passing.
  EXPECT_EQ(failed, 1);
  // A refused request leaves no trace in the count or on the bus; only ads passed on raise them.
  EXPECT_EQ(interstitial->InterstitialAdCount(), 0);
  EXPECT_TRUE(signals.empty());

  Seconds(31);
  interstitial->ShowAds("CoffeeBreak", false);
  // Showing an ad starts the wait anew, so the second request needs its own 31 seconds.
  Seconds(31);
  interstitial->ShowAds("SkipLocation", false);
  EXPECT_EQ(interstitial->InterstitialAdCount(), 2);
  ASSERT_EQ(signals.size(), 2u);
  EXPECT_EQ(signals[0].first, 1);
  EXPECT_EQ(signals[1].first, 2);
  EXPECT_EQ(signals[0].second, signals[1].second);  // one object, reused
}

TEST_F(AdsContractTest, ANoAdsPlusRewardComesAtOnceWithoutAnAd) {
  using namespace Advertisement;
  // Set before the manager starts, so the status is already there when the presenters are made.
  account->SetAdsStatus(Data::AdsStatus::NoAdsPlus);
  Started();
  auto* rewarded = manager->GetPresenter<RewardAdsPresenter>();
  std::vector<std::string> heard;
  platform::reactive::CompositeDisposable subscriptions;
  subscriptions.Add(rewarded->OnRewardedAdReceivedRewardCommand().Subscribe([&] { heard.push_back("reward"); }));
  subscriptions.Add(rewarded->OnAdsClosed().Subscribe([&](const std::string& p) { heard.push_back("closed " + p); }));
  rewarded->ShowAds("WheelOfFortune", false);
  // The reward must come before the close, and both within ShowAds(), so a caller that settles its
  // state on closing already has the reward.
  EXPECT_EQ(heard, (std::vector<std::string>{"reward", "closed WheelOfFortune"}));
  // The reward did not come from a played ad: the mediation was never asked to show one.
  EXPECT_EQ(sdk.Shows(platform::sdk::MediationAdFormat::Rewarded), 0);
}

TEST_F(HubTest, TheRemoteConfigurationNamesTheTutorialMap) {
  RemoteConfig::ConfigData::RemoteConfigDefault defaults;
  defaults.remoteConfigRoot.SelectedMapId = 2;
  platform::sdk::AppAnalyticsStandIn service;
  Start();
  // Takes the defaults when it is made, so callers can read a usable configuration, here map 2,
  // before any fetch.
  RemoteConfig::PlatformRemoteConfig config(defaults, defaults.MaxLoadAttempts(), &service);
  EXPECT_EQ(config.GetConfig().SelectedMapId, 2);  // the defaults before the fetch
  // The temporary stream closes at the end of this statement, so the values are fully written
  // before the fetch starts. They come after the check above, which must still see the defaults.
  std::ofstream(std::filesystem::path(folder_.Path()) / platform::sdk::AppAnalyticsStandIn::RemoteValuesFile)
      << R"({"ProductionConfig": {"InterstitialInterval": 45, "SelectedMapId": 5}})";
  auto routine = platform::StartRoutine(nullptr, config.Initialize());
  // Capped at 300 frames, or 5 seconds, so a fetch that never ends fails the next check instead of
  // hanging the test.
  for (int i = 0; i < 300 && routine.IsRunning(); ++i) engine->Tick(1.0 / 60.0);
  ASSERT_TRUE(config.IsInitialized());
  // The fetched 5 replaces the default 2 in the same getter, so a caller that read the map earlier
  // has to ask again.
  EXPECT_EQ(config.GetConfig().SelectedMapId, 5);
}

}  // namespace
}  // namespace Kordel::Script
