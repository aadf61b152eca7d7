// The wire format of every event: name, keys in order and value forms, flat (first group) and
// nested (second group), with the follow-ups each send operation runs. Each case starts from a
// new installation in its first run (one application start, no map session yet, the account's
// defaults: 200 coins, 0 stars, 1 ticket, no skin, one emotion).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/text_format.h"
#include "services/analytics/testing/analytics_test_support.h"

namespace Kordel::Script::Analytics {
namespace {

using testing::Common;
using testing::SentEvent;

struct Case {
  const char* what;
  // Runs before the events are cleared: the context of the case.
  std::function<void(testing::HubTest&)> setup;
  std::function<void(testing::HubTest&)> send;
  std::vector<SentEvent> flat;
  std::vector<SentEvent> nested;
};

const std::string kBalance = R"("CurrencyBalanceSKINS":0,"CurrencyBalanceDANCE":1)";

// The hard events' closing block: in the map "Forest" at a checkpoint, or on the menu with no
// screen opened yet.
std::string InMap(int checkPoint, int sessionCount = 1) {
  return R"("MiniGameName":"Forest","CheckPointsID":)" + std::to_string(checkPoint) + R"(,"SessionCount":)" +
         std::to_string(sessionCount) + R"(,"SessionTime":0,"UserPlaytime":0,"PlayDay":0)";
}
std::string OnMenu() {
  return R"("MetaScreenName":null,"SessionCount":1,"SessionTime":0,"UserPlaytime":0,"PlayDay":0)";
}

SentEvent LevelStatus(const std::string& status, int checkPointsId, int order = 3) {
  return {"LevelStatus", Common(R"("Status":")" + status + R"(","MiniGameOrder":)" + std::to_string(order) + "," +
                                kBalance + "," + InMap(checkPointsId))};
}

// In the map "Forest" (order 3) at checkpoint 7.
void InForest(testing::HubTest& t) {
  t.hub->SetCoreScene(t.Forest());
  t.hub->SetCurrentCheckPoint(7);
}

class CatalogueTest : public testing::HubTest {
 protected:
  void Run(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      Fresh();
      if (c.setup) c.setup(*this);
      ClearEvents();
      c.send(*this);
      EXPECT_EQ(flat->events, c.flat);
      EXPECT_EQ(nested->events, c.nested);
    }
  }
};

TEST_F(CatalogueTest, MapSessions) {
  Run({
      {"the first session_start of an installation, then LevelStatus Start at the current checkpoint",
       InForest,
       [](auto& t) { t.hub->SendSessionStartEvent(); },
       {{"session_start", Common(R"("map_enter":1,"skin_name":"Ninja","map_name":"Forest")")}, LevelStatus("Start", 7)},
       {{"session_start", Common(R"("Forest":{"map_enter":1,"skin_name":"Ninja"})")}, LevelStatus("Start", 7)}},
      {"session_complete at checkpoint 7: LevelStatus Complete carries 8",
       [](auto& t) {
         InForest(t);
         t.hub->SendSessionStartEvent();
       },
       [](auto& t) { t.hub->SendSessionCompleteEvent(95); },
       {{"session_complete", Common(R"("map_name":"Forest","map_enter":1,"session_time":95)")},
        LevelStatus("Complete", 8)},
       {{"session_complete", Common(R"("Forest":{"map_enter":1,"session_time":95})")}, LevelStatus("Complete", 8)}},
      {"complete_check_point at 7: LevelStatus InProgress carries 7",
       InForest,
       [](auto& t) { t.hub->SendCompleteCheckPointEvent(7, 120, 2, 30); },
       {{"complete_check_point",
         Common(
             R"("map_name":"Forest","checkpoint_id":7,"time_spent":120,"death_count":2,"skin_name":"Ninja","victory_time_spent":30)")},
        LevelStatus("InProgress", 7)},
       {{"complete_check_point",
         Common(R"("Forest":{"7":{"death_count":2,"time_spent":120,"victory_time_spent":30,"skin_name":"Ninja"}})")},
        LevelStatus("InProgress", 7)}},
      {"main_menu_on_session: the position has points whatever the device's culture",
       [](auto& t) {
         InForest(t);
         for (int i = 0; i < 4; ++i) t.hub->AddPlayerFallCount();
         t.clock_->AdvanceSeconds(90);
       },
       [](auto& t) {
         platform::ScopedCulture comma("de-DE");
         t.hub->SendMainMenuOnSessionEvent({1, 2.5f, -3});
       },
       {{"main_menu_on_session",
         Common(
             R"j("map_name":"Forest","checkpoint_id":7,"death_count":4,"session_time":0,"user_play_time":90,"position":"(1.00, 2.50, -3.00)")j")},
        LevelStatus("Exit", 7)},
       {{"main_menu_on_session",
         Common(
             R"j("placement":{"Forest":{"7":4},"position":"(1.00, 2.50, -3.00)"},"session_time":0,"user_play_time":90)j")},
        LevelStatus("Exit", 7)}},
      {"lava_session_start: LevelStatus Start with the current checkpoint",
       InForest,
       [](auto& t) { t.hub->SendLavaSessionStartEvent(4); },
       {{"lava_session_start", Common(R"("map_name":"Forest","map_enter":1,"skin_name":"Ninja","location_id":4)")},
        LevelStatus("Start", 7)},
       {{"lava_session_start", Common(R"("Forest":{"skin_name":"Ninja","location_id":4,"map_enter":1})")},
        LevelStatus("Start", 7)}},
      {"a lost lava stage: is_win False, then LevelStatus Failed",
       InForest,
       [](auto& t) { t.hub->SendLavaSessionEndEvent(4, false); },
       {{"lava_session_complete", Common(R"("map_name":"Forest","location_id":4,"is_win":"False","map_enter":0)")},
        LevelStatus("Failed", 7)},
       {{"lava_session_complete", Common(R"("Forest":{"map_enter":0,"location_id":{"4":false}})")},
        LevelStatus("Failed", 7)}},
      {"a won lava stage: LevelStatus Complete with the location id + 1",
       InForest,
       [](auto& t) { t.hub->SendLavaSessionEndEvent(4, true); },
       {{"lava_session_complete", Common(R"("map_name":"Forest","location_id":4,"is_win":"True","map_enter":0)")},
        LevelStatus("Complete", 5)},
       {{"lava_session_complete", Common(R"("Forest":{"map_enter":0,"location_id":{"4":true}})")},
        LevelStatus("Complete", 5)}},
  });
}

TEST_F(CatalogueTest, StartUpApplicationAndFirstTimeEvents) {
  const auto both = [](SentEvent event) { return std::vector<SentEvent>{event}; };
  Run({
      {"game_loading in the device's number format", nullptr,
       [](auto& t) {
         platform::ScopedCulture comma("de-DE");
         t.hub->SendAppLoadingEvent("End init configs", 0.25, 1.5f);
       },
       both({"game_loading", Common(R"("step_name":"End init configs","step_time":"0,25","loading_time":"1,50")")}),
       both(
           {"game_loading", Common(R"("step_name":{"End init configs":{"step_time":"0,25","loading_time":"1,50"}})")})},
      {"memory_low on the menu", nullptr, [](auto& t) { t.hub->SendOnMemoryLowEvent(); },
       both({"memory_low", Common(R"("map_name":"Menu")")}), both({"memory_low", Common(R"("map_name":"Menu")")})},
      {"open_app_with_notification", nullptr, [](auto& t) { t.hub->OpenAppWithNotification("DailyNotify"); },
       both({"open_app_with_notification", Common(R"("notification_name":"DailyNotify")")}),
       both({"open_app_with_notification", Common(R"("notification_name":"DailyNotify")")})},
      {"FTUE with the taps counted and the local seconds since start-up",
       [](auto& t) {
         t.tracker.StartScreenTapTrack();
         t.taps.Tap(3);
         t.clock_->AdvanceSeconds(40.7);
       },
       [](auto& t) { t.hub->SendFTUEEvent(FTUEEventStatus::main_menu_click_prison); },
       both({"FTUE", Common(R"("status":"main_menu_click_prison","session_time":"40","screen_tap_count":"3")")}),
       both({"FTUE", Common(R"("main_menu_click_prison":{"session_time":"40","screen_tap_count":"3"})")})},
      {"FTUE of the starter skin: the skin name leads the nested form", nullptr,
       [](auto& t) { t.hub->SendFTUESkinEvent("Ninja"); },
       both({"FTUE",
             Common(R"("status":"choice_character","session_time":"0","screen_tap_count":"0","skin_name":"Ninja")")}),
       both({"FTUE", Common(R"("choice_character":{"skin_name":"Ninja","session_time":"0","screen_tap_count":"0"})")})},
      {"joystick_drag, flat in both groups, then FTUE first_move",
       nullptr,
       [](auto& t) { t.hub->SendJoystickDragEvent(); },
       {{"joystick_drag", Common(R"("isFirstLaunch":true)")},
        {"FTUE", Common(R"("status":"first_move","session_time":"0","screen_tap_count":"0")")}},
       {{"joystick_drag", Common(R"("isFirstLaunch":true)")},
        {"FTUE", Common(R"("first_move":{"session_time":"0","screen_tap_count":"0"})")}}},
      {"jump_click, flat in both groups, then FTUE first_jump",
       nullptr,
       [](auto& t) { t.hub->SendJumpClickEvent(); },
       {{"jump_click", Common(R"("jump_click":true)")},
        {"FTUE", Common(R"("status":"first_jump","session_time":"0","screen_tap_count":"0")")}},
       {{"jump_click", Common(R"("jump_click":true)")},
        {"FTUE", Common(R"("first_jump":{"session_time":"0","screen_tap_count":"0"})")}}},
      {"application_pause and application_focus, flat in both groups",
       nullptr,
       [](auto& t) {
         t.hub->OnApplicationPause(true);
         t.hub->OnApplicationFocus(false);
       },
       {{"application_pause", Common(R"("pause_status_int":"1","pause_status":"True")")},
        {"application_focus", Common(R"("has_focus_int":"0","has_focus":"False")")}},
       {{"application_pause", Common(R"("pause_status_int":"1","pause_status":"True")")},
        {"application_focus", Common(R"("has_focus_int":"0","has_focus":"False")")}}},
  });
}

TEST_F(CatalogueTest, MapProgressEvents) {
  Run({
      {"player_fall_map",
       InForest,
       [](auto& t) {
         t.hub->SendPlayerFallEvent({0.5f, 10, -2.25f});
       },
       {{"player_fall_map", Common(R"j("map_name":"Forest","location_value":"(0.50, 10.00, -2.25)")j")}},
       {{"player_fall_map", Common(R"j("Forest":"(0.50, 10.00, -2.25)")j")}}},
      {"location_player_triggered",
       InForest,
       [](auto& t) { t.hub->SendLocationPlayerTriggeredEvent("Bridge"); },
       {{"location_player_triggered", Common(R"("map_name":"Forest","location_value":"Bridge")")}},
       {{"location_player_triggered", Common(R"("Forest":"Bridge")")}}},
      {"player_dizzy_map without a sender",
       InForest,
       [](auto& t) { t.hub->SendPlayerDizzyEvent("null"); },
       {{"player_dizzy_map", Common(R"("map_name":"Forest","location_value":"null")")}},
       {{"player_dizzy_map", Common(R"("Forest":"null")")}}},
      {"skip_location with the given map name",
       InForest,
       [](auto& t) { t.hub->SendSkipLocationEvent("Forest", 8); },
       {{"skip_location", Common(R"("map_name":"Forest","location_id":8)")}},
       {{"skip_location", Common(R"("placement":{"Forest":8})")}}},
      {"skip_location_overview, flat in both groups",
       InForest,
       [](auto& t) { t.hub->SendSkipLocationOverviewEvent(); },
       {{"skip_location_overview", Common(R"("map_name":"Forest")")}},
       {{"skip_location_overview", Common(R"("map_name":"Forest")")}}},
      {"trigger_button_pressed",
       InForest,
       [](auto& t) { t.hub->SendTriggerButtonPressedEvent("lever_2"); },
       {{"trigger_button_pressed", Common(R"("map_name":"Forest","id":"lever_2")")}},
       {{"trigger_button_pressed", Common(R"("Forest":"lever_2")")}}},
      {"collected_map_item by kind name",
       InForest,
       [](auto& t) { t.hub->SendCollectedMapItemEvent("Forest", Data::ProgressCollectableItemType::Chest, "Chest 3"); },
       {{"collected_map_item",
         Common(R"("map_name":"Forest","location_name":"Forest","item_type":"Chest","item_name":"Chest 3")")}},
       {{"collected_map_item", Common(R"("map":{"Forest":{"Chest":"Chest 3"}})")}}},
      {"map_quest_status: deaths are a text flat and a number nested",
       InForest,
       [](auto& t) { t.hub->SendMapQuestStatus("EasyBallRun", 3, "progress", 2); },
       {{"map_quest_status",
         Common(
             R"("map_name":"Forest","map_quest_id":"EasyBallRun","map_quest_value":"3","status":"progress","death_count":"2")")}},
       {{"map_quest_status",
         Common(R"("Forest":{"EasyBallRun":{"map_quest_value":"3","quest_state":"progress","death_count":2}})")}}},
      {"quest_status passes the Cyrillic first letter through",
       InForest,
       [](auto& t) { t.hub->SendQuestStateEvent("Reach checkpoint", "\xd1\x81omplete"); },
       {{"quest_status",
         Common("\"quest_name\":\"Reach checkpoint\",\"quest_state\":\"\xd1\x81omplete\",\"map_name\":\"Forest\","
                "\"checkpoint_id\":7")}},
       {{"quest_status", Common("\"Reach checkpoint\":{\"\xd1\x81omplete\":{\"Forest\":7}}")}}},
  });
}

TEST_F(CatalogueTest, BoosterAndAdEvents) {
  Run({
      {"getting_booster, flat in both groups",
       InForest,
       [](auto& t) { t.hub->SendGettingBoosterEvent("Health"); },
       {{"getting_booster", Common(R"("booster":"Health")")}},
       {{"getting_booster", Common(R"("booster":"Health")")}}},
      {"activate_booster with an empty where-getting",
       InForest,
       [](auto& t) { t.hub->SendActivateBoosterEvent("SpeedUp", ""); },
       {{"activate_booster", Common(R"("map_name":"Forest","booster":"SpeedUp","where_getting":"")")}},
       {{"activate_booster", Common(R"("Forest":{"SpeedUp":""})")}}},
      {"activation_booster",
       InForest,
       [](auto& t) { t.hub->SendActivationBoosterEvent("DoubleJump", "booster_2"); },
       {{"activation_booster", Common(R"("map_name":"Forest","booster":"DoubleJump","placement":"booster_2")")}},
       {{"activation_booster", Common(R"("Forest":{"DoubleJump":"booster_2"})")}}},
      {"close_adv_booster_panel, flat in both groups",
       InForest,
       [](auto& t) { t.hub->SendCloseAdvBoosterPanelEvent("Zipline"); },
       {{"close_adv_booster_panel", Common(R"("skin_name":"Zipline")")}},
       {{"close_adv_booster_panel", Common(R"("skin_name":"Zipline")")}}},
      {"interstitial_started and a completed one without a placement",
       InForest,
       [](auto& t) {
         t.hub->SendInterstitialStartedEvent("CoffeeBreak");
         t.hub->SendInterstitialCompletedEvent(std::nullopt);
       },
       {{"interstitial_started", Common(R"("placement":"CoffeeBreak","map_name":"Forest")")},
        {"interstitial_completed", Common(R"("placement":null,"map_name":"Forest")")}},
       {{"interstitial_started", Common(R"("placement":{"Forest":"CoffeeBreak"})")},
        {"interstitial_completed", Common(R"("placement":{"Forest":null})")}}},
      {"reward_video_started and reward_video_completed",
       InForest,
       [](auto& t) {
         t.hub->SendRewardVideoStartedEvent("SkipLocation", "SkipLocation");
         t.hub->SendRewardVideoCompletedEvent("SkipLocation");
       },
       {{"reward_video_started", Common(R"("map_name":"Forest","reward":"SkipLocation")")},
        {"reward_video_completed", Common(R"("map_name":"Forest","reward":"SkipLocation")")}},
       {{"reward_video_started", Common(R"("placement":{"Forest":"SkipLocation"})")},
        {"reward_video_completed", Common(R"("placement":{"Forest":"SkipLocation"})")}}},
      {"coffee_break counts the run's breaks",
       nullptr,
       [](auto& t) {
         t.hub->SendCoffeeBreakEvent();
         t.hub->SendCoffeeBreakEvent();
       },
       {{"coffee_break", Common(R"("count":"1")")}, {"coffee_break", Common(R"("count":"2")")}},
       {{"coffee_break", Common(R"("count":"1")")}, {"coffee_break", Common(R"("count":"2")")}}},
  });
}

TEST_F(CatalogueTest, AdImpressionsCarryNoCommonKeysAndCountBeforeTheyReport) {
  const std::string menuTail = R"("GameType":"Menu","CurrencyBalanceGold":200,"CurrencyBalanceStar":0,)"
                               R"("CurrencyBalanceTicket":1,)";
  const SentEvent interstitial{
      "AdImpression", R"({"AdPlacement":"CoffeeBreak","AdType":1,"AdCount":1,"AdTypeCount":1,"AdPlacementCount":1,)" +
                          menuTail + R"("Revenue":0.0012,"Network":"X",)" + OnMenu() + "}"};
  const SentEvent banner{
      "AdImpression", R"({"AdPlacement":null,"AdType":3,"AdCount":2,"AdTypeCount":1,"AdPlacementCount":0,)" + menuTail +
                          R"("eCPM":2.5,"Revenue":0.5,"Network":"Y",)" + OnMenu() + "}"};
  Run({{"an interstitial without eCPM, then a banner (no placement) with one",
        [](auto& t) {
          t.hub->GameType = "Menu";
          t.ads.interstitial.placement = "CoffeeBreak";
        },
        [](auto& t) {
          t.hub->SendAdImpressionEvent({0.0012, 0, "X", Advertisement::AdsEnum::Interstitial, "cb", "unit-1", {}});
          t.hub->SendAdImpressionEvent({0.5, 2.5, "Y", Advertisement::AdsEnum::Banner, "", "unit-2", {}});
        },
        {interstitial, banner},
        {interstitial, banner}}});
  // The format goes out as an enumeration value with its member name.
  const AnalyticsValue* type = flat->copies[0]->Find("AdType");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->AsEnum(), (AnalyticsEnum{1, "Interstitial", "AdsEnum"}));
  EXPECT_EQ(hub->DataController()->GetCountAdPlacement("CoffeeBreak"), 1);
}

TEST_F(CatalogueTest, CurrencyAndTicketEvents) {
  const auto source = [](const std::string& type, const std::string& sourceType, const std::string& from, int amount) {
    return SentEvent{"CurrencySource", Common(R"("CurrencyType":")" + type + R"(","GameType":null,)" + kBalance +
                                              R"(,"SourceType":")" + sourceType + R"(","Source":")" + from +
                                              R"(","Amount":)" + std::to_string(amount) + "," + OnMenu())};
  };
  const auto sink = [](const std::string& type, const std::string& to, const std::string& item, int amount) {
    return SentEvent{"CurrencySink", Common(R"("CurrencyType":")" + type + R"(","GameType":null,)" + kBalance +
                                            R"(,"Sink":")" + to + R"(","ItemName":")" + item + R"(","Amount":)" +
                                            std::to_string(amount) + R"(,"SinkInteractionCount ":1,)" + OnMenu())};
  };
  // The account reports its changes to the hub, as the running game wires it.
  const auto wired = [](testing::HubTest& t) {
    t.account->SetAnalytics(std::shared_ptr<Data::IAccountAnalytics>(t.hub, [](auto*) {}));
  };
  Run({
      {"coins +50: currency_changed add, then CurrencySource of 50",
       wired,
       [](auto& t) { t.account->ChangeCurrency(50, "CurrencyReward", "Meta", "CurrencyReward", true); },
       {{"currency_changed",
         Common(R"("currency_type":"Coins","operation_type":"add","count":50,"description":"CurrencyReward")")},
        source("Coins", "Meta", "CurrencyReward", 50)},
       {{"currency_changed", Common(R"("Coins":{"add":{"placement":{"CurrencyReward":50}}})")},
        source("Coins", "Meta", "CurrencyReward", 50)}},
      {"coins -30: remove, then CurrencySink of 30",
       wired,
       [](auto& t) { t.account->ChangeCurrency(-30, "SkinShop", "Meta", "Ninja", true); },
       {{"currency_changed",
         Common(R"("currency_type":"Coins","operation_type":"remove","count":-30,"description":"SkinShop")")},
        sink("Coins", "SkinShop", "Ninja", 30)},
       {{"currency_changed", Common(R"("Coins":{"remove":{"placement":{"SkinShop":-30}}})")},
        sink("Coins", "SkinShop", "Ninja", 30)}},
      {"a change of 0 counts as a sink",
       wired,
       [](auto& t) { t.account->ChangeStarCurrency(0, "Chest", "Meta", "Star"); },
       {{"currency_changed",
         Common(R"("currency_type":"Stars","operation_type":"remove","count":0,"description":"Chest")")},
        sink("Stars", "Chest", "Star", 0)},
       {{"currency_changed", Common(R"("Stars":{"remove":{"placement":{"Chest":0}}})")},
        sink("Stars", "Chest", "Star", 0)}},
      {"a wheel spin paid with a ticket",
       wired,
       [](auto& t) { t.account->AddChallengeTickets(-1, "FortuneCircle"); },
       {{"add_ticket", Common(R"("where_getting":"FortuneCircle","count":"-1")")},
        sink("Ticket", "FortuneCircle", "FortuneCircleSpin", 1)},
       {{"add_ticket", Common(R"("FortuneCircle":"-1")")}, sink("Ticket", "FortuneCircle", "FortuneCircleSpin", 1)}},
      {"the ticket refill",
       [&](auto& t) {
         wired(t);
         t.account->AddChallengeTickets(-1, "FortuneCircle");
       },
       [](auto& t) { t.account->AddChallengeTicketsByTime(1, platform::Clock::Current().LocalNow()); },
       {{"add_ticket", Common(R"("where_getting":"time","count":"1")")}, source("Ticket", "Meta", "time", 1)},
       {{"add_ticket", Common(R"("time":"1")")}, source("Ticket", "Meta", "time", 1)}},
  });
}

TEST_F(CatalogueTest, RewardSkinAndEmotionEvents) {
  Run({
      {"collected_reward",
       nullptr,
       [](auto& t) { t.hub->SendCollectedRewardEvent("Currency", "500", "LeagueReward"); },
       {{"collected_reward", Common(R"("where_getting":"LeagueReward","reward_type":"Currency","reward":"500")")}},
       {{"collected_reward", Common(R"("where_getting":{"LeagueReward":{"Currency":"500"}})")}}},
      {"open_chest",
       nullptr,
       [](auto& t) { t.hub->SendOpenChestEvent("Epic", "CollectibleItem"); },
       {{"open_chest", Common(R"("rarity":"Epic","where_getting":"CollectibleItem")")}},
       {{"open_chest", Common(R"("placement":{"CollectibleItem":"Epic"})")}}},
      {"fortune_wheel_spin, flat in both groups",
       nullptr,
       [](auto& t) { t.hub->SendFortuneWheelSpinEvent("ForTicket"); },
       {{"fortune_wheel_spin", Common(R"("as_received":"ForTicket")")}},
       {{"fortune_wheel_spin", Common(R"("as_received":"ForTicket")")}}},
      {"set_skin on the menu",
       nullptr,
       [](auto& t) { t.hub->SendSetSkinEvent("Robot", "Ninja"); },
       {{"set_skin", Common(R"("game_type":"meta","set_skin_name":"Robot","unset_skin_name":"Ninja")")}},
       {{"set_skin", Common(R"("meta":{"set_skin_name":"Robot","unset_skin_name":"Ninja"})")}}},
      {"set_skin in a map: the map name keys the checkpoint",
       InForest,
       [](auto& t) { t.hub->SendSetSkinEvent("Robot", "Ninja"); },
       {{"set_skin", Common(R"("Forest":7,"game_type":"core","set_skin_name":"Robot","unset_skin_name":"Ninja")")}},
       {{"set_skin", Common(R"("core":{"Forest":{"7":{"set_skin_name":"Robot","unset_skin_name":"Ninja"}}})")}}},
      {"open_skin",
       nullptr,
       [](auto& t) { t.hub->SendOpenSkinEvent("Robot", "Chest"); },
       {{"open_skin", Common(R"("skin_name":"Robot","where_getting":"Chest")")}},
       {{"open_skin", Common(R"("placement":{"Robot":"Chest"})")}}},
      {"skin_buy on the menu",
       nullptr,
       [](auto& t) { t.hub->SendBuySkinEvent("Robot"); },
       {{"skin_buy", Common(R"("scene_type":"meta","skin_name":"Robot")")}},
       {{"skin_buy", Common(R"("Robot":"meta")")}}},
      {"skin_buy in a map",
       InForest,
       [](auto& t) { t.hub->SendBuySkinEvent("Robot"); },
       {{"skin_buy", Common(R"("map_name":"Forest","scene_type":"core","checkpoint_id":7,"skin_name":"Robot")")}},
       {{"skin_buy", Common(R"("Robot":{"core":{"Forest":7}})")}}},
      {"click_buy_no_currency, flat in both groups",
       nullptr,
       [](auto& t) { t.hub->SendClickBuyItemNoCurrencyEvent("Robot"); },
       {{"click_buy_no_currency", Common(R"("item_name":"Robot")")}},
       {{"click_buy_no_currency", Common(R"("item_name":"Robot")")}}},
      {"set_emotion and open_emotion from the account",
       [](auto& t) { t.account->SetAnalytics(std::shared_ptr<Data::IAccountAnalytics>(t.hub, [](auto*) {})); },
       [](auto& t) {
         t.account->OpenEmotion("wave-guid", "Chest", "Wave");
         t.account->SetCurrentEmotion("wave-guid", "Wave");
       },
       {{"open_emotion", Common(R"("emotion_name":"Wave","where_getting":"Chest")")},
        {"set_emotion", Common(R"("emotion_name":"Wave")")}},
       {{"open_emotion", Common(R"("placement":{"Chest":"Wave"})")},
        {"set_emotion", Common(R"("emotion_name":"Wave")")}}},
  });
}

TEST_F(CatalogueTest, ScreenAndOfferEvents) {
  Run({
      {"panel_show on the menu carries the map sessions",
       nullptr,
       [](auto& t) { t.hub->SendPanelShowEvent("ShopWindowSkins"); },
       {{"panel_show", Common(R"("panel_name":"ShopWindowSkins","game_type":"meta","session_number":0)")}},
       {{"panel_show", Common(R"("ShopWindowSkins":{"meta":0})")}}},
      {"panel_show in a map: the session number is flat only",
       [](auto& t) {
         InForest(t);
         t.hub->SendSessionStartEvent();
       },
       [](auto& t) { t.hub->SendPanelShowEvent("Pause"); },
       {{"panel_show",
         Common(
             R"("panel_name":"Pause","game_type":"core","session_number":1,"map_name":"Forest","checkpoint_id":7)")}},
       {{"panel_show", Common(R"("Pause":{"core":{"Forest":7}})")}}},
      {"rate_us",
       nullptr,
       [](auto& t) { t.hub->SendRateUsEvent("RateUsOverlayController", true); },
       {{"rate_us", Common(R"("call_location":"RateUsOverlayController","is_rate":true)")}},
       {{"rate_us", Common(R"("RateUsOverlayController":true)")}}},
      {"coming_soon_location_click, flat in both groups",
       nullptr,
       [](auto& t) { t.hub->SendComingSoonLocationClickEvent("Animal Farm"); },
       {{"coming_soon_location_click", Common(R"("location_name":"Animal Farm")")}},
       {{"coming_soon_location_click", Common(R"("location_name":"Animal Farm")")}}},
      {"offer_show on the menu: counts as texts, the played time in whole seconds",
       [](auto& t) {
         t.Seconds(12.5);
         t.hub->OnApplicationPause(true);
       },
       [](auto& t) { t.hub->SendOfferShowEvent("NoAds", "main_menu"); },
       {{"offer_show",
         Common(
             R"("id":"NoAds","map_unlocked":"0","event_type_before":"main_menu","session_number":"1","session_time":"12")")}},
       {{"offer_show",
         Common(
             R"("NoAds":{"map_unlocked":"0","event_type_before":"main_menu","session_number":"1","session_time":"12"})")}}},
      {"offer_close in a map by its close button",
       InForest,
       [](auto& t) { t.hub->SendOfferCloseEvent("NoAds", "skip_popup", "close"); },
       {{"offer_close",
         Common(
             R"("id":"NoAds","map_unlocked":"0","event_type_before":"Core-Forest-7","session_number":"1","session_time":"0","exit_type":"close")")}},
       {{"offer_close",
         Common(
             R"("NoAds":{"map_unlocked":"0","event_type_before":{"Forest":7},"session_number":"1","session_time":"0","exit_type":"close"})")}}},
      {"offer_buy on the menu: the price in the device's format, no open description",
       nullptr,
       [](auto& t) {
         platform::ScopedCulture comma("de-DE");
         t.hub->SendOfferBuyEvent("StarterPack", platform::Decimal::FromScaled(499, 2), "done", true, std::nullopt);
       },
       {{"offer_buy",
         Common(
             R"("id":"StarterPack","price":"4,99","purchase_check":"done","payer":"1","map_unlocked":"0","event_type_before":null,"session_number":"1","session_time":"0")")}},
       {{"offer_buy",
         Common(
             R"("StarterPack":{"price":"4,99","purchase_check":"done","payer":"1","map_unlocked":"0","event_type_before":null,"session_number":"1","session_time":"0"})")}}},
      {"offer_buy in a map",
       InForest,
       [](auto& t) {
         t.hub->SendOfferBuyEvent("StarterPack", platform::Decimal::FromScaled(499, 2), "cancel", false, "menu");
       },
       {{"offer_buy",
         Common(
             R"("id":"StarterPack","price":"4.99","purchase_check":"cancel","payer":"0","map_unlocked":"0","event_type_before":"Core-Forest-7","session_number":"1","session_time":"0")")}},
       {{"offer_buy",
         Common(
             R"("StarterPack":{"price":"4.99","purchase_check":"cancel","payer":"0","map_unlocked":"0","event_type_before":{"Forest":7},"session_number":"1","session_time":"0"})")}}},
  });
}

// The garden's events: the caller's keys after the common ones, a common key of the same name
// replaced where it stands, flat, to the custom-event backends only.
TEST_F(CatalogueTest, CustomEventsGoFlatToTheCustomBackends) {
  Fresh();
  AnalyticsDictionary garden;
  garden.SetText("plant", "Carrot");
  garden.SetInt("count", 3);
  garden.SetText("a_b_test_variant", "override");
  hub->SendCustomEvent("garden_harvest", garden);
  EXPECT_EQ(
      custom->events,
      (std::vector<SentEvent>{
          {"garden_harvest", R"({"days_since_reg":0,"a_b_test_variant":"override","plant":"Carrot","count":3})"}}));
  EXPECT_TRUE(flat->events.empty());
  EXPECT_TRUE(nested->events.empty());
  EXPECT_EQ(hub->EventParameters().HandedOutCount(), 0u);
}

}  // namespace
}  // namespace Kordel::Script::Analytics
