#include "services/analytics/simple_analytic_service_item.h"

#include <charconv>
#include <stdexcept>

namespace Kordel::Script::Analytics {

IntKey::IntKey(int value) {
  auto result = std::to_chars(buffer_, buffer_ + sizeof buffer_, value);
  length_ = static_cast<std::size_t>(result.ptr - buffer_);
}

AnalyticsDictionary& SimpleAnalyticServiceItem::Main() const {
  AnalyticsDictionary* main = EventParameters().MainParameters;
  if (!main) throw std::logic_error("an analytics builder ran without the event's parameters");
  return *main;
}

std::string_view SimpleAnalyticServiceItem::CoreEventTypeBefore(std::string_view mapName, int checkPoint) {
  _scratch.assign("Core-");
  _scratch.append(mapName);
  _scratch.push_back('-');
  _scratch.append(std::string_view(IntKey(checkPoint)));
  return _scratch;
}

void SimpleAnalyticServiceItem::SendText(std::string_view key, std::string_view text) {
  Main().SetText(key, text);
  SendEvent();
}

// ---- Flat in both groups --------------------------------------------------------------------

void SimpleAnalyticServiceItem::SendJoystickDragEvent() {
  Main().SetBool("isFirstLaunch", true);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendJumpClickEvent(bool jumpClick) {
  Main().SetBool("jump_click", jumpClick);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendApplicationStatusEvent(AnalyticsParameters& pool, std::string_view key,
                                                           bool value) {
  AnalyticsDictionary* main = pool.MainParameters;
  if (!main) throw std::logic_error("an analytics builder ran without the event's parameters");
  char intKey[64];
  const std::size_t length = std::min(key.size(), sizeof intKey - 4);
  key.copy(intKey, length);
  std::string_view("_int").copy(intKey + length, 4);
  main->SetText(std::string_view(intKey, length + 4), value ? "1" : "0");
  main->SetBoolText(key, value);
  SendEvent(pool.EventName, *main);
}

void SimpleAnalyticServiceItem::SendOnMemoryLowEvent(std::string_view mapName) { SendText("map_name", mapName); }

void SimpleAnalyticServiceItem::SendFortuneWheelSpinEvent(std::string_view asReceived) { SendText("as_received", asReceived); }

void SimpleAnalyticServiceItem::SendCloseAdvBoosterPanelEvent(std::string_view skinName) { SendText("skin_name", skinName); }

void SimpleAnalyticServiceItem::SendGettingBoosterEvent(std::string_view booster) { SendText("booster", booster); }

void SimpleAnalyticServiceItem::SendSkipLocationOverviewEvent(std::string_view mapName) { SendText("map_name", mapName); }

void SimpleAnalyticServiceItem::SendComingSoonLocationClickEvent(std::string_view locationName) { SendText("location_name", locationName); }

void SimpleAnalyticServiceItem::SendCoffeeBreakEvent(int count) {
  Main().SetIntText("count", count);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendClickBuyItemNoCurrencyEvent(std::string_view itemName) { SendText("item_name", itemName); }

void SimpleAnalyticServiceItem::SendSetEmotionEvent(std::string_view emotionName) { SendText("emotion_name", emotionName); }

void SimpleAnalyticServiceItem::SendOpenAppWithNotification(std::string_view notificationName) { SendText("notification_name", notificationName); }

void SimpleAnalyticServiceItem::SendHardEvent() { SendEvent(); }

// ---- Flat here, nested in the custom item ---------------------------------------------------

void SimpleAnalyticServiceItem::SendInterstitialEvent(std::string_view mapName,
                                                      std::optional<std::string_view> placement) {
  auto& main = Main();
  main.SetText("placement", placement);
  main.SetText("map_name", mapName);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendRewardVideoEvent(std::string_view mapName, std::optional<std::string_view> reward) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetText("reward", reward);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendSessionStartEvent(std::string_view mapName, int mapEnter,
                                                      std::string_view skinName) {
  auto& main = Main();
  main.SetInt("map_enter", mapEnter);
  main.SetText("skin_name", skinName);
  main.SetText("map_name", mapName);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendSessionCompleteEvent(std::string_view mapName, int mapEnter, int sessionTime) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetInt("map_enter", mapEnter);
  main.SetInt("session_time", sessionTime);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendLavaSessionStartEvent(std::string_view mapName, int mapEnter,
                                                          std::string_view skinName, int locationId) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetInt("map_enter", mapEnter);
  main.SetText("skin_name", skinName);
  main.SetInt("location_id", locationId);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendLavaSessionEndEvent(std::string_view mapName, int locationId, bool isWin,
                                                        int mapEnter) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetInt("location_id", locationId);
  main.SetBoolText("is_win", isWin);
  main.SetInt("map_enter", mapEnter);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendCompleteCheckPointEvent(std::string_view mapName, int checkPointId, int timeSpent,
                                                            int deathCount, std::string_view skinName,
                                                            int victoryTimeSpent) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetInt("checkpoint_id", checkPointId);
  main.SetInt("time_spent", timeSpent);
  main.SetInt("death_count", deathCount);
  main.SetText("skin_name", skinName);
  main.SetInt("victory_time_spent", victoryTimeSpent);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendRateUsEvent(std::string_view callLocation, bool isRate) {
  auto& main = Main();
  main.SetText("call_location", callLocation);
  main.SetBool("is_rate", isRate);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendLocationEvent(std::string_view mapName, std::string_view locationValue) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetText("location_value", locationValue);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendCollectedRewardEvent(std::string_view whereGetting, std::string_view rewardType,
                                                         std::string_view reward) {
  auto& main = Main();
  main.SetText("where_getting", whereGetting);
  main.SetText("reward_type", rewardType);
  main.SetText("reward", reward);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendSetSkinEvent(std::string_view setSkinName, std::string_view unSetSkinName) {
  auto& main = Main();
  main.SetText("game_type", "meta");
  main.SetText("set_skin_name", setSkinName);
  main.SetText("unset_skin_name", unSetSkinName);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendSetCoreSkinEvent(std::string_view mapName, int checkPoint,
                                                     std::string_view setSkinName, std::string_view unSetSkinName) {
  auto& main = Main();
  main.SetInt(mapName, checkPoint);
  main.SetText("game_type", "core");
  main.SetText("set_skin_name", setSkinName);
  main.SetText("unset_skin_name", unSetSkinName);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendOpenSkinEvent(std::string_view skinName, std::string_view whereGetting) {
  auto& main = Main();
  main.SetText("skin_name", skinName);
  main.SetText("where_getting", whereGetting);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendCurrencyChangedEvent(std::string_view currencyType, std::string_view operationType,
                                                         int count, std::string_view description) {
  auto& main = Main();
  main.SetText("currency_type", currencyType);
  main.SetText("operation_type", operationType);
  main.SetInt("count", count);
  main.SetText("description", description);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendSkipLocationEvent(std::string_view mapName, int locationId) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetInt("location_id", locationId);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendPanelShowEvent(std::string_view panelName, int sessionNumber) {
  auto& main = Main();
  main.SetText("panel_name", panelName);
  main.SetText("game_type", "meta");
  main.SetInt("session_number", sessionNumber);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendCorePanelShowEvent(std::string_view panelName, int sessionNumber,
                                                       std::string_view mapName, int checkPoint) {
  auto& main = Main();
  main.SetText("panel_name", panelName);
  main.SetText("game_type", "core");
  main.SetInt("session_number", sessionNumber);
  main.SetText("map_name", mapName);
  main.SetInt("checkpoint_id", checkPoint);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendCollectedMapItemEvent(std::string_view mapName, std::string_view locationName,
                                                          std::string_view itemType, std::string_view itemName) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetText("location_name", locationName);
  main.SetText("item_type", itemType);
  main.SetText("item_name", itemName);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendActivateBoosterEvent(std::string_view mapName, std::string_view booster,
                                                         std::string_view whereGetting) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetText("booster", booster);
  main.SetText("where_getting", whereGetting);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendAdvBoosterActivate(std::string_view mapName, std::string_view booster,
                                                       std::string_view placement) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetText("booster", booster);
  main.SetText("placement", placement);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendAddTicketEvent(std::string_view whereGetting, int count) {
  auto& main = Main();
  main.SetText("where_getting", whereGetting);
  main.SetIntText("count", count);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendOpenEmotionEvent(std::string_view emotionName, std::string_view whereGetting) {
  auto& main = Main();
  main.SetText("emotion_name", emotionName);
  main.SetText("where_getting", whereGetting);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendMetaSkinBuyEvent(std::string_view skinName) {
  auto& main = Main();
  main.SetText("scene_type", "meta");
  main.SetText("skin_name", skinName);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendCoreSkinBuyEvent(std::string_view mapName, int checkPoint,
                                                     std::string_view skinName) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetText("scene_type", "core");
  main.SetInt("checkpoint_id", checkPoint);
  main.SetText("skin_name", skinName);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendMainMenuOnSessionEvent(std::string_view mapName, int checkPoint, int deathCount,
                                                           int sessionTime, int userPlayTime,
                                                           std::string_view position) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetInt("checkpoint_id", checkPoint);
  main.SetInt("death_count", deathCount);
  main.SetInt("session_time", sessionTime);
  main.SetInt("user_play_time", userPlayTime);
  main.SetText("position", position);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendOpenChestEvent(std::string_view rarity, std::string_view whereGetting) {
  auto& main = Main();
  main.SetText("rarity", rarity);
  main.SetText("where_getting", whereGetting);
  SendEvent();
}

void SimpleAnalyticServiceItem::OfferFlat(const OfferEventValues& offer, bool buy, bool close,
                                          std::optional<std::string_view> eventTypeBefore) {
  auto& main = Main();
  main.SetText("id", offer.Id);
  if (buy) {
    main.SetText("price", offer.Price);
    main.SetText("purchase_check", offer.PurchaseCheck);
    main.SetIntText("payer", offer.Payer);
  }
  main.SetIntText("map_unlocked", offer.MapUnlocked);
  main.SetText("event_type_before", eventTypeBefore);
  main.SetIntText("session_number", offer.SessionNumber);
  main.SetIntText("session_time", offer.SessionTime);
  if (close) main.SetText("exit_type", offer.ExitType);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendOfferBuyMeta(const OfferEventValues& offer) {
  OfferFlat(offer, true, false, offer.EventTypeBefore);
}

void SimpleAnalyticServiceItem::SendOfferBuyCore(const OfferEventValues& offer) {
  OfferFlat(offer, true, false, CoreEventTypeBefore(offer.MapName, offer.CheckPoint));
}

void SimpleAnalyticServiceItem::SendOfferShowMeta(const OfferEventValues& offer) {
  OfferFlat(offer, false, false, offer.EventTypeBefore);
}

void SimpleAnalyticServiceItem::SendOfferShowCore(const OfferEventValues& offer) {
  OfferFlat(offer, false, false, CoreEventTypeBefore(offer.MapName, offer.CheckPoint));
}

void SimpleAnalyticServiceItem::SendOfferCloseMeta(const OfferEventValues& offer) {
  OfferFlat(offer, false, true, offer.EventTypeBefore);
}

void SimpleAnalyticServiceItem::SendOfferCloseCore(const OfferEventValues& offer) {
  OfferFlat(offer, false, true, CoreEventTypeBefore(offer.MapName, offer.CheckPoint));
}

void SimpleAnalyticServiceItem::SendFTUE(std::string_view status, int sessionTime, int screenTapCount) {
  auto& main = Main();
  main.SetText("status", status);
  main.SetIntText("session_time", sessionTime);
  main.SetIntText("screen_tap_count", screenTapCount);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendFTUESkin(std::string_view status, int sessionTime, int screenTapCount,
                                             std::string_view skinName) {
  auto& main = Main();
  main.SetText("status", status);
  main.SetIntText("session_time", sessionTime);
  main.SetIntText("screen_tap_count", screenTapCount);
  main.SetText("skin_name", skinName);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendQuestState(std::string_view questName, std::string_view questState,
                                               std::string_view mapName, int checkPoint) {
  auto& main = Main();
  main.SetText("quest_name", questName);
  main.SetText("quest_state", questState);
  main.SetText("map_name", mapName);
  main.SetInt("checkpoint_id", checkPoint);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendMapQuestStatus(std::string_view mapName, std::string_view questId,
                                                   int questProgress, std::string_view questStatus, int deathCount) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetText("map_quest_id", questId);
  main.SetIntText("map_quest_value", questProgress);
  main.SetText("status", questStatus);
  main.SetIntText("death_count", deathCount);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendAppLoadingEvent(std::string_view stepName, std::string_view stepTime,
                                                    std::string_view loadingTime) {
  auto& main = Main();
  main.SetText("step_name", stepName);
  main.SetText("step_time", stepTime);
  main.SetText("loading_time", loadingTime);
  SendEvent();
}

void SimpleAnalyticServiceItem::SendTriggerButtonPressed(std::string_view mapName, std::string_view id) {
  auto& main = Main();
  main.SetText("map_name", mapName);
  main.SetText("id", id);
  SendEvent();
}

}  // namespace Kordel::Script::Analytics
