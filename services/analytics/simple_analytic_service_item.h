#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/analytic_service_base.h"

namespace Kordel::Script::Analytics {

// What the offer events carry, captured when the send operation is called. Counts go out as int
// texts.
struct OfferEventValues {
  std::string_view Id;
  // The open description (meta form); none when the offer's description is unknown.
  std::optional<std::string_view> EventTypeBefore;
  int MapUnlocked = 0;
  int SessionNumber = 0;
  int SessionTime = 0;
  // "offer_close" only.
  std::string_view ExitType;
  // "offer_buy" only.
  std::string_view Price;
  std::string_view PurchaseCheck;
  int Payer = 0;
  // Map forms only.
  std::string_view MapName;
  int CheckPoint = 0;
};

// The decimal text of an integer as a dictionary key, without allocating.
class IntKey {
 public:
  explicit IntKey(int value);
  operator std::string_view() const { return {buffer_, length_}; }  // NOLINT: a key is a view

 private:
  char buffer_[12];
  std::size_t length_;
};

// Writes each event's parameters flat into the pool's main dictionary and sends them to its group.
// The virtual builders are replaced by nesting ones in CustomAnalyticsServiceItem; the others go
// flat to both groups. Every builder takes the values its event carries; none reads the hub.
class SimpleAnalyticServiceItem : public AnalyticServiceBase {
 public:
  using AnalyticServiceBase::AnalyticServiceBase;

  virtual void SendJoystickDragEvent();
  virtual void SendJumpClickEvent(bool jumpClick);
  // Builds on the given pool (the application-status one): key + "_int" as "1"/"0", then key as
  // "True"/"False".
  virtual void SendApplicationStatusEvent(AnalyticsParameters& pool, std::string_view key, bool value);
  virtual void SendOnMemoryLowEvent(std::string_view mapName);
  virtual void SendInterstitialEvent(std::string_view mapName, std::optional<std::string_view> placement);
  virtual void SendRewardVideoEvent(std::string_view mapName, std::optional<std::string_view> reward);
  virtual void SendSessionStartEvent(std::string_view mapName, int mapEnter, std::string_view skinName);
  virtual void SendSessionCompleteEvent(std::string_view mapName, int mapEnter, int sessionTime);
  virtual void SendLavaSessionStartEvent(std::string_view mapName, int mapEnter, std::string_view skinName,
                                         int locationId);
  virtual void SendLavaSessionEndEvent(std::string_view mapName, int locationId, bool isWin, int mapEnter);
  virtual void SendCompleteCheckPointEvent(std::string_view mapName, int checkPointId, int timeSpent, int deathCount,
                                           std::string_view skinName, int victoryTimeSpent);
  virtual void SendRateUsEvent(std::string_view callLocation, bool isRate);
  // "location_player_triggered", "player_dizzy_map" and "player_fall_map".
  virtual void SendLocationEvent(std::string_view mapName, std::string_view locationValue);
  virtual void SendCollectedRewardEvent(std::string_view whereGetting, std::string_view rewardType,
                                        std::string_view reward);
  virtual void SendSetSkinEvent(std::string_view setSkinName, std::string_view unSetSkinName);
  virtual void SendSetCoreSkinEvent(std::string_view mapName, int checkPoint, std::string_view setSkinName,
                                    std::string_view unSetSkinName);
  virtual void SendOpenSkinEvent(std::string_view skinName, std::string_view whereGetting);
  virtual void SendCurrencyChangedEvent(std::string_view currencyType, std::string_view operationType, int count,
                                        std::string_view description);
  virtual void SendSkipLocationEvent(std::string_view mapName, int locationId);
  virtual void SendPanelShowEvent(std::string_view panelName, int sessionNumber);
  virtual void SendCorePanelShowEvent(std::string_view panelName, int sessionNumber, std::string_view mapName,
                                      int checkPoint);
  virtual void SendCollectedMapItemEvent(std::string_view mapName, std::string_view locationName,
                                         std::string_view itemType, std::string_view itemName);
  virtual void SendActivateBoosterEvent(std::string_view mapName, std::string_view booster,
                                        std::string_view whereGetting);
  virtual void SendAdvBoosterActivate(std::string_view mapName, std::string_view booster, std::string_view placement);
  virtual void SendAddTicketEvent(std::string_view whereGetting, int count);
  virtual void SendOpenEmotionEvent(std::string_view emotionName, std::string_view whereGetting);
  virtual void SendMetaSkinBuyEvent(std::string_view skinName);
  virtual void SendCoreSkinBuyEvent(std::string_view mapName, int checkPoint, std::string_view skinName);
  virtual void SendMainMenuOnSessionEvent(std::string_view mapName, int checkPoint, int deathCount, int sessionTime,
                                          int userPlayTime, std::string_view position);
  virtual void SendOpenChestEvent(std::string_view rarity, std::string_view whereGetting);
  virtual void SendOfferBuyMeta(const OfferEventValues& offer);
  virtual void SendOfferBuyCore(const OfferEventValues& offer);
  virtual void SendOfferShowMeta(const OfferEventValues& offer);
  virtual void SendOfferShowCore(const OfferEventValues& offer);
  virtual void SendOfferCloseMeta(const OfferEventValues& offer);
  virtual void SendOfferCloseCore(const OfferEventValues& offer);
  virtual void SendFTUE(std::string_view status, int sessionTime, int screenTapCount);
  virtual void SendFTUESkin(std::string_view status, int sessionTime, int screenTapCount, std::string_view skinName);
  virtual void SendQuestState(std::string_view questName, std::string_view questState, std::string_view mapName,
                              int checkPoint);
  virtual void SendMapQuestStatus(std::string_view mapName, std::string_view questId, int questProgress,
                                  std::string_view questStatus, int deathCount);
  virtual void SendAppLoadingEvent(std::string_view stepName, std::string_view stepTime, std::string_view loadingTime);
  virtual void SendTriggerButtonPressed(std::string_view mapName, std::string_view id);

  // Flat in both groups.
  void SendFortuneWheelSpinEvent(std::string_view asReceived);
  void SendCloseAdvBoosterPanelEvent(std::string_view skinName);
  void SendGettingBoosterEvent(std::string_view booster);
  void SendSkipLocationOverviewEvent(std::string_view mapName);
  void SendComingSoonLocationClickEvent(std::string_view locationName);
  void SendCoffeeBreakEvent(int count);
  void SendClickBuyItemNoCurrencyEvent(std::string_view itemName);
  void SendSetEmotionEvent(std::string_view emotionName);
  void SendOpenAppWithNotification(std::string_view notificationName);
  // The pool's current name and dictionary, unchanged (the hard events).
  void SendHardEvent();

 protected:
  // The pool's main dictionary of the event being built.
  AnalyticsDictionary& Main() const;
  // An event whose one key is a text.
  void SendText(std::string_view key, std::string_view text);
  // "Core-{0}-{1}" with the map name and the checkpoint, in a buffer reused between events.
  std::string_view CoreEventTypeBefore(std::string_view mapName, int checkPoint);

 private:
  void OfferFlat(const OfferEventValues& offer, bool buy, bool close, std::optional<std::string_view> eventTypeBefore);
  std::string _scratch;
};

}  // namespace Kordel::Script::Analytics
