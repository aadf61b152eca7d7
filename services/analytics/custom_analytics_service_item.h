#pragma once

#include "services/analytics/simple_analytic_service_item.h"

namespace Kordel::Script::Analytics {

// The second group's builders: the same events with their parameters nested in dictionaries
// keyed by map names, ids and statuses. The inner dictionaries come from the same pool and go
// back with the event's ReturnAll.
class CustomAnalyticsServiceItem final : public SimpleAnalyticServiceItem {
 public:
  using SimpleAnalyticServiceItem::SimpleAnalyticServiceItem;

  void SendInterstitialEvent(std::string_view mapName, std::optional<std::string_view> placement) override;
  void SendRewardVideoEvent(std::string_view mapName, std::optional<std::string_view> reward) override;
  void SendSessionStartEvent(std::string_view mapName, int mapEnter, std::string_view skinName) override;
  void SendSessionCompleteEvent(std::string_view mapName, int mapEnter, int sessionTime) override;
  void SendLavaSessionStartEvent(std::string_view mapName, int mapEnter, std::string_view skinName,
                                 int locationId) override;
  void SendLavaSessionEndEvent(std::string_view mapName, int locationId, bool isWin, int mapEnter) override;
  void SendCompleteCheckPointEvent(std::string_view mapName, int checkPointId, int timeSpent, int deathCount,
                                   std::string_view skinName, int victoryTimeSpent) override;
  void SendRateUsEvent(std::string_view callLocation, bool isRate) override;
  void SendLocationEvent(std::string_view mapName, std::string_view locationValue) override;
  void SendCollectedRewardEvent(std::string_view whereGetting, std::string_view rewardType,
                                std::string_view reward) override;
  void SendSetSkinEvent(std::string_view setSkinName, std::string_view unSetSkinName) override;
  void SendSetCoreSkinEvent(std::string_view mapName, int checkPoint, std::string_view setSkinName,
                            std::string_view unSetSkinName) override;
  void SendOpenSkinEvent(std::string_view skinName, std::string_view whereGetting) override;
  void SendCurrencyChangedEvent(std::string_view currencyType, std::string_view operationType, int count,
                                std::string_view description) override;
  void SendSkipLocationEvent(std::string_view mapName, int locationId) override;
  void SendPanelShowEvent(std::string_view panelName, int sessionNumber) override;
  void SendCorePanelShowEvent(std::string_view panelName, int sessionNumber, std::string_view mapName,
                              int checkPoint) override;
  void SendCollectedMapItemEvent(std::string_view mapName, std::string_view locationName, std::string_view itemType,
                                 std::string_view itemName) override;
  void SendActivateBoosterEvent(std::string_view mapName, std::string_view booster,
                                std::string_view whereGetting) override;
  void SendAdvBoosterActivate(std::string_view mapName, std::string_view booster, std::string_view placement) override;
  void SendAddTicketEvent(std::string_view whereGetting, int count) override;
  void SendOpenEmotionEvent(std::string_view emotionName, std::string_view whereGetting) override;
  void SendMetaSkinBuyEvent(std::string_view skinName) override;
  void SendCoreSkinBuyEvent(std::string_view mapName, int checkPoint, std::string_view skinName) override;
  void SendMainMenuOnSessionEvent(std::string_view mapName, int checkPoint, int deathCount, int sessionTime,
                                  int userPlayTime, std::string_view position) override;
  void SendOpenChestEvent(std::string_view rarity, std::string_view whereGetting) override;
  void SendOfferBuyMeta(const OfferEventValues& offer) override;
  void SendOfferBuyCore(const OfferEventValues& offer) override;
  void SendOfferShowMeta(const OfferEventValues& offer) override;
  void SendOfferShowCore(const OfferEventValues& offer) override;
  void SendOfferCloseMeta(const OfferEventValues& offer) override;
  void SendOfferCloseCore(const OfferEventValues& offer) override;
  void SendFTUE(std::string_view status, int sessionTime, int screenTapCount) override;
  void SendFTUESkin(std::string_view status, int sessionTime, int screenTapCount, std::string_view skinName) override;
  void SendQuestState(std::string_view questName, std::string_view questState, std::string_view mapName,
                      int checkPoint) override;
  void SendMapQuestStatus(std::string_view mapName, std::string_view questId, int questProgress,
                          std::string_view questStatus, int deathCount) override;
  void SendAppLoadingEvent(std::string_view stepName, std::string_view stepTime, std::string_view loadingTime) override;
  void SendTriggerButtonPressed(std::string_view mapName, std::string_view id) override;

 private:
  // A fresh dictionary from the pool, nested under `key` of `parent`.
  AnalyticsDictionary& Nest(AnalyticsDictionary& parent, std::string_view key);
  void Offer(const OfferEventValues& offer, bool buy, bool close, bool core);
};

}  // namespace Kordel::Script::Analytics
