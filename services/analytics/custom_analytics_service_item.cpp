#include "services/analytics/custom_analytics_service_item.h"

namespace Kordel::Script::Analytics {

AnalyticsDictionary& CustomAnalyticsServiceItem::Nest(AnalyticsDictionary& parent, std::string_view key) {
  AnalyticsDictionary& inner = EventParameters().Get();
  parent.SetDictionary(key, inner);
  return inner;
}

void CustomAnalyticsServiceItem::SendInterstitialEvent(std::string_view mapName,
                                                       std::optional<std::string_view> placement) {
  Nest(Main(), "placement").SetText(mapName, placement);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendRewardVideoEvent(std::string_view mapName,
                                                      std::optional<std::string_view> reward) {
  Nest(Main(), "placement").SetText(mapName, reward);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendSessionStartEvent(std::string_view mapName, int mapEnter,
                                                       std::string_view skinName) {
  auto& map = Nest(Main(), mapName);
  map.SetInt("map_enter", mapEnter);
  map.SetText("skin_name", skinName);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendSessionCompleteEvent(std::string_view mapName, int mapEnter, int sessionTime) {
  auto& map = Nest(Main(), mapName);
  map.SetInt("map_enter", mapEnter);
  map.SetInt("session_time", sessionTime);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendLavaSessionStartEvent(std::string_view mapName, int mapEnter,
                                                           std::string_view skinName, int locationId) {
  auto& map = Nest(Main(), mapName);
  map.SetText("skin_name", skinName);
  map.SetInt("location_id", locationId);
  map.SetInt("map_enter", mapEnter);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendLavaSessionEndEvent(std::string_view mapName, int locationId, bool isWin,
                                                         int mapEnter) {
  auto& map = Nest(Main(), mapName);
  map.SetInt("map_enter", mapEnter);
  Nest(map, "location_id").SetBool(IntKey(locationId), isWin);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendCompleteCheckPointEvent(std::string_view mapName, int checkPointId, int timeSpent,
                                                             int deathCount, std::string_view skinName,
                                                             int victoryTimeSpent) {
  auto& checkPoint = Nest(Nest(Main(), mapName), IntKey(checkPointId));
  checkPoint.SetInt("death_count", deathCount);
  checkPoint.SetInt("time_spent", timeSpent);
  checkPoint.SetInt("victory_time_spent", victoryTimeSpent);
  checkPoint.SetText("skin_name", skinName);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendRateUsEvent(std::string_view callLocation, bool isRate) {
  Main().SetBool(callLocation, isRate);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendLocationEvent(std::string_view mapName, std::string_view locationValue) {
  Main().SetText(mapName, locationValue);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendCollectedRewardEvent(std::string_view whereGetting, std::string_view rewardType,
                                                          std::string_view reward) {
  Nest(Nest(Main(), "where_getting"), whereGetting).SetText(rewardType, reward);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendSetSkinEvent(std::string_view setSkinName, std::string_view unSetSkinName) {
  auto& meta = Nest(Main(), "meta");
  meta.SetText("set_skin_name", setSkinName);
  meta.SetText("unset_skin_name", unSetSkinName);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendSetCoreSkinEvent(std::string_view mapName, int checkPoint,
                                                      std::string_view setSkinName, std::string_view unSetSkinName) {
  auto& skins = Nest(Nest(Nest(Main(), "core"), mapName), IntKey(checkPoint));
  skins.SetText("set_skin_name", setSkinName);
  skins.SetText("unset_skin_name", unSetSkinName);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendOpenSkinEvent(std::string_view skinName, std::string_view whereGetting) {
  Nest(Main(), "placement").SetText(skinName, whereGetting);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendCurrencyChangedEvent(std::string_view currencyType, std::string_view operationType,
                                                          int count, std::string_view description) {
  Nest(Nest(Nest(Main(), currencyType), operationType), "placement").SetInt(description, count);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendSkipLocationEvent(std::string_view mapName, int locationId) {
  Nest(Main(), "placement").SetInt(mapName, locationId);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendPanelShowEvent(std::string_view panelName, int sessionNumber) {
  Nest(Main(), panelName).SetInt("meta", sessionNumber);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendCorePanelShowEvent(std::string_view panelName, int /*sessionNumber*/,
                                                        std::string_view mapName, int checkPoint) {
  Nest(Nest(Main(), panelName), "core").SetInt(mapName, checkPoint);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendCollectedMapItemEvent(std::string_view mapName, std::string_view /*locationName*/,
                                                           std::string_view itemType, std::string_view itemName) {
  Nest(Nest(Main(), "map"), mapName).SetText(itemType, itemName);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendActivateBoosterEvent(std::string_view mapName, std::string_view booster,
                                                          std::string_view whereGetting) {
  Nest(Main(), mapName).SetText(booster, whereGetting);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendAdvBoosterActivate(std::string_view mapName, std::string_view booster,
                                                        std::string_view placement) {
  Nest(Main(), mapName).SetText(booster, placement);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendAddTicketEvent(std::string_view whereGetting, int count) {
  Main().SetIntText(whereGetting, count);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendOpenEmotionEvent(std::string_view emotionName, std::string_view whereGetting) {
  Nest(Main(), "placement").SetText(whereGetting, emotionName);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendMetaSkinBuyEvent(std::string_view skinName) {
  Main().SetText(skinName, "meta");
  SendEvent();
}

void CustomAnalyticsServiceItem::SendCoreSkinBuyEvent(std::string_view mapName, int checkPoint,
                                                      std::string_view skinName) {
  Nest(Nest(Main(), skinName), "core").SetInt(mapName, checkPoint);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendMainMenuOnSessionEvent(std::string_view mapName, int checkPoint, int deathCount,
                                                            int sessionTime, int userPlayTime,
                                                            std::string_view position) {
  auto& main = Main();
  auto& placement = Nest(main, "placement");
  Nest(placement, mapName).SetInt(IntKey(checkPoint), deathCount);
  placement.SetText("position", position);
  main.SetInt("session_time", sessionTime);
  main.SetInt("user_play_time", userPlayTime);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendOpenChestEvent(std::string_view rarity, std::string_view whereGetting) {
  Nest(Main(), "placement").SetText(whereGetting, rarity);
  SendEvent();
}

void CustomAnalyticsServiceItem::Offer(const OfferEventValues& offer, bool buy, bool close, bool core) {
  auto& entry = Nest(Main(), offer.Id);
  if (buy) {
    entry.SetText("price", offer.Price);
    entry.SetText("purchase_check", offer.PurchaseCheck);
    entry.SetIntText("payer", offer.Payer);
  }
  entry.SetIntText("map_unlocked", offer.MapUnlocked);
  if (core)
    Nest(entry, "event_type_before").SetInt(offer.MapName, offer.CheckPoint);
  else
    entry.SetText("event_type_before", offer.EventTypeBefore);
  entry.SetIntText("session_number", offer.SessionNumber);
  entry.SetIntText("session_time", offer.SessionTime);
  if (close) entry.SetText("exit_type", offer.ExitType);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendOfferBuyMeta(const OfferEventValues& offer) { Offer(offer, true, false, false); }
void CustomAnalyticsServiceItem::SendOfferBuyCore(const OfferEventValues& offer) { Offer(offer, true, false, true); }
void CustomAnalyticsServiceItem::SendOfferShowMeta(const OfferEventValues& offer) { Offer(offer, false, false, false); }
void CustomAnalyticsServiceItem::SendOfferShowCore(const OfferEventValues& offer) { Offer(offer, false, false, true); }
void CustomAnalyticsServiceItem::SendOfferCloseMeta(const OfferEventValues& offer) { Offer(offer, false, true, false); }
void CustomAnalyticsServiceItem::SendOfferCloseCore(const OfferEventValues& offer) { Offer(offer, false, true, true); }

void CustomAnalyticsServiceItem::SendFTUE(std::string_view status, int sessionTime, int screenTapCount) {
  auto& step = Nest(Main(), status);
  step.SetIntText("session_time", sessionTime);
  step.SetIntText("screen_tap_count", screenTapCount);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendFTUESkin(std::string_view status, int sessionTime, int screenTapCount,
                                              std::string_view skinName) {
  auto& step = Nest(Main(), status);
  step.SetText("skin_name", skinName);
  step.SetIntText("session_time", sessionTime);
  step.SetIntText("screen_tap_count", screenTapCount);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendQuestState(std::string_view questName, std::string_view questState,
                                                std::string_view mapName, int checkPoint) {
  Nest(Nest(Main(), questName), questState).SetInt(mapName, checkPoint);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendMapQuestStatus(std::string_view mapName, std::string_view questId,
                                                    int questProgress, std::string_view questStatus, int deathCount) {
  auto& quest = Nest(Nest(Main(), mapName), questId);
  quest.SetIntText("map_quest_value", questProgress);
  quest.SetText("quest_state", questStatus);
  quest.SetInt("death_count", deathCount);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendAppLoadingEvent(std::string_view stepName, std::string_view stepTime,
                                                     std::string_view loadingTime) {
  auto& step = Nest(Nest(Main(), "step_name"), stepName);
  step.SetText("step_time", stepTime);
  step.SetText("loading_time", loadingTime);
  SendEvent();
}

void CustomAnalyticsServiceItem::SendTriggerButtonPressed(std::string_view mapName, std::string_view id) {
  Main().SetText(mapName, id);
  SendEvent();
}

}  // namespace Kordel::Script::Analytics
