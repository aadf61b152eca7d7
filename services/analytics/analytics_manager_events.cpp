// The hub's send operations: each counts what its event counts, captures its values, hands the
// event to the typed path and then runs its follow-ups.

#include <cstdlib>

#include "foundation/account/account_data_controller.h"
#include "platform/core/text_format.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Analytics {

namespace {

std::string_view ItemTypeName(Data::ProgressCollectableItemType type) {
  for (const auto& member : EnumMembers(type))
    if (member.value == type) return member.name;
  return {};
}

AnalyticsEnum AdsEnumValue(Advertisement::AdsEnum format) {
  static constexpr std::string_view kNames[] = {"None", "Interstitial", "Rewarded", "Banner"};
  const int value = static_cast<int>(format);
  const std::string_view name = value >= 0 && value < 4 ? kNames[value] : std::string_view();
  return AnalyticsEnum{value, name, "AdsEnum"};
}

}  // namespace

std::string AnalyticsManager::PositionText(platform::Vector3 position) {
  return platform::Format(platform::CultureInfo::Invariant(), "({0}, {1}, {2})",
                          platform::FormatNumber(position.x, "F2"), platform::FormatNumber(position.y, "F2"),
                          platform::FormatNumber(position.z, "F2"));
}

// ---- Start-up, application and first-time events --------------------------------------------

void AnalyticsManager::SendAppLoadingEvent(const std::string& step, double stepSeconds, float totalSeconds) {
  const auto& culture = platform::CultureInfo::Current();
  const std::string stepTime = platform::FormatNumber(stepSeconds, "0.00", culture);
  const std::string loadingTime = platform::FormatNumber(totalSeconds, "0.00", culture);
  SendEvent("game_loading",
            [&](SimpleAnalyticServiceItem& item) { item.SendAppLoadingEvent(step, stepTime, loadingTime); });
}

void AnalyticsManager::SendOnMemoryLowEvent() {
  SendEvent("memory_low", [&](SimpleAnalyticServiceItem& item) { item.SendOnMemoryLowEvent(CurrentMapName()); });
}

void AnalyticsManager::OpenAppWithNotification(std::string_view notificationName) {
  SendEvent("open_app_with_notification",
            [&](SimpleAnalyticServiceItem& item) { item.SendOpenAppWithNotification(notificationName); });
}

void AnalyticsManager::SendFTUEEvent(FTUEEventStatus status) {
  if (!CanSend("FTUE")) return;
  const int sessionTime = GetLevelTimeTotal(_startTime);
  const int taps = _screenTapTracker ? _screenTapTracker->ScreenTapCount() : 0;
  SendEvent("FTUE",
            [&](SimpleAnalyticServiceItem& item) { item.SendFTUE(Analytics::ToString(status), sessionTime, taps); });
  if (_screenTapTracker) _screenTapTracker->ResetScreenTapTrack();
}

void AnalyticsManager::SendFTUESkinEvent(std::string_view skinName) {
  if (!CanSend("FTUE")) return;
  const int sessionTime = GetLevelTimeTotal(_startTime);
  const int taps = _screenTapTracker ? _screenTapTracker->ScreenTapCount() : 0;
  SendEvent("FTUE", [&](SimpleAnalyticServiceItem& item) {
    item.SendFTUESkin(Analytics::ToString(FTUEEventStatus::choice_character), sessionTime, taps, skinName);
  });
  if (_screenTapTracker) _screenTapTracker->ResetScreenTapTrack();
}

void AnalyticsManager::SendJoystickDragEvent() {
  if (!CanSend("joystick_drag") || _dataController->JoystickDrag()) return;
  _dataController->TrackJoystickDrag();
  SendEvent("joystick_drag", [](SimpleAnalyticServiceItem& item) { item.SendJoystickDragEvent(); });
  SendFTUEEvent(FTUEEventStatus::first_move);
  StopTapTrackingWhenDone();
}

void AnalyticsManager::SendJumpClickEvent() {
  if (!CanSend("jump_click") || _dataController->JumpClick()) return;
  _dataController->TrackJumpClick();
  const bool jumpClick = _dataController->JumpClick();
  SendEvent("jump_click", [&](SimpleAnalyticServiceItem& item) { item.SendJumpClickEvent(jumpClick); });
  SendFTUEEvent(FTUEEventStatus::first_jump);
  StopTapTrackingWhenDone();
}

// ---- Map sessions ---------------------------------------------------------------------------

void AnalyticsManager::SendSessionStartEvent() {
  if (!CanSend("session_start")) return;
  _dataController->TrackSession();
  const int mapEnter = _dataController->TotalNumberSession();
  const std::string_view skin = CurrentSkinName();
  SendEvent("session_start",
            [&](SimpleAnalyticServiceItem& item) { item.SendSessionStartEvent(CurrentMapName(), mapEnter, skin); });
  StartSessionTimer();
  SendLevelStatusEvent("Start", _currentCheckPoint);
}

void AnalyticsManager::SendSessionCompleteEvent(int timeSession) {
  if (!CanSend("session_complete")) return;
  const int mapEnter = _dataController->TotalNumberSession();
  SendEvent("session_complete", [&](SimpleAnalyticServiceItem& item) {
    item.SendSessionCompleteEvent(CurrentMapName(), mapEnter, timeSession);
  });
  SendLevelStatusEvent("Complete", _currentCheckPoint);
  StopSessionTimer();
}

void AnalyticsManager::SendMainMenuOnSessionEvent(platform::Vector3 playerPosition) {
  if (!CanSend("main_menu_on_session")) return;
  const int checkPoint = _currentCheckPoint;
  const int deaths = _playerFallCount;
  const int sessionTime = _sessionSeconds;
  const int userPlayTime = GetLevelTimeTotal(_startTime);
  const std::string position = PositionText(playerPosition);
  SendEvent("main_menu_on_session", [&](SimpleAnalyticServiceItem& item) {
    item.SendMainMenuOnSessionEvent(CurrentMapName(), checkPoint, deaths, sessionTime, userPlayTime, position);
  });
  SendLevelStatusEvent("Exit", _currentCheckPoint);
  StopSessionTimer();
}

void AnalyticsManager::SendLavaSessionStartEvent(int locationId) {
  if (!CanSend("lava_session_start")) return;
  _dataController->TrackSession();
  const int mapEnter = _dataController->TotalNumberSession();
  const std::string_view skin = CurrentSkinName();
  SendEvent("lava_session_start", [&](SimpleAnalyticServiceItem& item) {
    item.SendLavaSessionStartEvent(CurrentMapName(), mapEnter, skin, locationId);
  });
  StartSessionTimer();
  SendLevelStatusEvent("Start", locationId);
}

void AnalyticsManager::SendLavaSessionEndEvent(int locationId, bool isWin) {
  if (!CanSend("lava_session_complete")) return;
  const int mapEnter = _dataController->TotalNumberSession();
  SendEvent("lava_session_complete", [&](SimpleAnalyticServiceItem& item) {
    item.SendLavaSessionEndEvent(CurrentMapName(), locationId, isWin, mapEnter);
  });
  SendLevelStatusEvent(isWin ? "Complete" : "Failed", locationId);
  StopSessionTimer();
}

void AnalyticsManager::SendCompleteCheckPointEvent(int checkPointId, int timeSpent, int deathCount,
                                                   int victoryTimeSpent) {
  if (!CanSend("complete_check_point")) return;
  const std::string_view skin = CurrentSkinName();
  SendEvent("complete_check_point", [&](SimpleAnalyticServiceItem& item) {
    item.SendCompleteCheckPointEvent(CurrentMapName(), checkPointId, timeSpent, deathCount, skin, victoryTimeSpent);
  });
  SendLevelStatusEvent("InProgress", _currentCheckPoint);
}

// ---- Map progress ---------------------------------------------------------------------------

void AnalyticsManager::SendPlayerFallEvent(platform::Vector3 playerPosition) {
  const std::string position = PositionText(playerPosition);
  SendEvent("player_fall_map",
            [&](SimpleAnalyticServiceItem& item) { item.SendLocationEvent(CurrentMapName(), position); });
}

void AnalyticsManager::SendLocationPlayerTriggeredEvent(std::string_view locationName) {
  SendEvent("location_player_triggered",
            [&](SimpleAnalyticServiceItem& item) { item.SendLocationEvent(CurrentMapName(), locationName); });
}

void AnalyticsManager::SendPlayerDizzyEvent(std::string_view objectName) {
  SendEvent("player_dizzy_map",
            [&](SimpleAnalyticServiceItem& item) { item.SendLocationEvent(CurrentMapName(), objectName); });
}

void AnalyticsManager::SendSkipLocationEvent(std::string_view currentMapMapName, int nextPoint) {
  SendEvent("skip_location",
            [&](SimpleAnalyticServiceItem& item) { item.SendSkipLocationEvent(currentMapMapName, nextPoint); });
}

void AnalyticsManager::SendSkipLocationOverviewEvent() {
  SendEvent("skip_location_overview",
            [&](SimpleAnalyticServiceItem& item) { item.SendSkipLocationOverviewEvent(CurrentMapName()); });
}

void AnalyticsManager::SendTriggerButtonPressedEvent(std::string_view id) {
  SendEvent("trigger_button_pressed",
            [&](SimpleAnalyticServiceItem& item) { item.SendTriggerButtonPressed(CurrentMapName(), id); });
}

void AnalyticsManager::SendCollectedMapItemEvent(const std::string& location, Data::ProgressCollectableItemType type,
                                                 const std::string& progressItem) {
  const std::string_view itemType = ItemTypeName(type);
  SendEvent("collected_map_item", [&](SimpleAnalyticServiceItem& item) {
    item.SendCollectedMapItemEvent(CurrentMapName(), location, itemType, progressItem);
  });
}

void AnalyticsManager::SendMapQuestStatus(std::string_view questId, int questProgress, std::string_view questStatus,
                                          int deathCount) {
  SendEvent("map_quest_status", [&](SimpleAnalyticServiceItem& item) {
    item.SendMapQuestStatus(CurrentMapName(), questId, questProgress, questStatus, deathCount);
  });
}

void AnalyticsManager::SendQuestStateEvent(std::string_view questName, std::string_view questState) {
  const int checkPoint = _currentCheckPoint;
  SendEvent("quest_status", [&](SimpleAnalyticServiceItem& item) {
    item.SendQuestState(questName, questState, CurrentMapName(), checkPoint);
  });
}

// ---- Boosters and ads -----------------------------------------------------------------------

void AnalyticsManager::SendGettingBoosterEvent(std::string_view booster) {
  SendEvent("getting_booster", [&](SimpleAnalyticServiceItem& item) { item.SendGettingBoosterEvent(booster); });
}

void AnalyticsManager::SendActivateBoosterEvent(std::string_view booster, std::string_view whereGetting) {
  SendEvent("activate_booster", [&](SimpleAnalyticServiceItem& item) {
    item.SendActivateBoosterEvent(CurrentMapName(), booster, whereGetting);
  });
}

void AnalyticsManager::SendActivationBoosterEvent(std::string_view boosterName, std::string_view boosterPlacement) {
  SendEvent("activation_booster", [&](SimpleAnalyticServiceItem& item) {
    item.SendAdvBoosterActivate(CurrentMapName(), boosterName, boosterPlacement);
  });
}

void AnalyticsManager::SendCloseAdvBoosterPanelEvent(std::string_view skin) {
  SendEvent("close_adv_booster_panel",
            [&](SimpleAnalyticServiceItem& item) { item.SendCloseAdvBoosterPanelEvent(skin); });
}

void AnalyticsManager::SendInterstitialStartedEvent(std::optional<std::string_view> placement) {
  SendEvent("interstitial_started",
            [&](SimpleAnalyticServiceItem& item) { item.SendInterstitialEvent(CurrentMapName(), placement); });
}

void AnalyticsManager::SendInterstitialCompletedEvent(std::optional<std::string_view> completeLocation) {
  SendEvent("interstitial_completed",
            [&](SimpleAnalyticServiceItem& item) { item.SendInterstitialEvent(CurrentMapName(), completeLocation); });
}

void AnalyticsManager::SendRewardVideoStartedEvent(std::optional<std::string_view> /*placementId*/,
                                                   std::optional<std::string_view> reward) {
  SendEvent("reward_video_started",
            [&](SimpleAnalyticServiceItem& item) { item.SendRewardVideoEvent(CurrentMapName(), reward); });
}

void AnalyticsManager::SendRewardVideoCompletedEvent(std::optional<std::string_view> reward) {
  SendEvent("reward_video_completed",
            [&](SimpleAnalyticServiceItem& item) { item.SendRewardVideoEvent(CurrentMapName(), reward); });
}

void AnalyticsManager::SendCoffeeBreakEvent() {
  if (!CanSend("coffee_break")) return;
  const int count = ++_coffeeBreakCount;
  SendEvent("coffee_break", [&](SimpleAnalyticServiceItem& item) { item.SendCoffeeBreakEvent(count); });
}

// ---- Economy, skins, screens and offers -----------------------------------------------------

void AnalyticsManager::SendCurrencyChangedEvent(const std::string& type, const std::string& operationType, int count,
                                                const std::string& description, const std::string& sourceType,
                                                const std::string& itemName) {
  if (!CanSend("currency_changed")) return;
  SendEvent("currency_changed", [&](SimpleAnalyticServiceItem& item) {
    item.SendCurrencyChangedEvent(type, operationType, count, description);
  });
  if (operationType == "add")
    SendCurrencySourceEvent(type, sourceType, description, std::abs(count));
  else
    SendCurrencySinkEvent(type, description, itemName, std::abs(count));
}

void AnalyticsManager::SendAddTicketEvent(const std::string& whereGetting, int count) {
  if (!CanSend("add_ticket")) return;
  SendEvent("add_ticket", [&](SimpleAnalyticServiceItem& item) { item.SendAddTicketEvent(whereGetting, count); });
  if (count <= 0)
    SendCurrencySinkEvent("Ticket", whereGetting, "FortuneCircleSpin", std::abs(count));
  else
    SendCurrencySourceEvent("Ticket", "Meta", whereGetting, count);
}

void AnalyticsManager::SendCollectedRewardEvent(std::string_view rewardType, std::string_view reward,
                                                std::string_view whereGetting) {
  SendEvent("collected_reward",
            [&](SimpleAnalyticServiceItem& item) { item.SendCollectedRewardEvent(whereGetting, rewardType, reward); });
}

void AnalyticsManager::SendOpenChestEvent(std::string_view rarity, std::string_view whereGetting) {
  SendEvent("open_chest", [&](SimpleAnalyticServiceItem& item) { item.SendOpenChestEvent(rarity, whereGetting); });
}

void AnalyticsManager::SendFortuneWheelSpinEvent(std::string_view asReceived) {
  SendEvent("fortune_wheel_spin", [&](SimpleAnalyticServiceItem& item) { item.SendFortuneWheelSpinEvent(asReceived); });
}

void AnalyticsManager::SendSetSkinEvent(std::string_view setSkinName, std::string_view unSetSkinName) {
  if (IsCoreScene()) {
    const int checkPoint = _currentCheckPoint;
    SendEvent("set_skin", [&](SimpleAnalyticServiceItem& item) {
      item.SendSetCoreSkinEvent(CurrentMapName(), checkPoint, setSkinName, unSetSkinName);
    });
  } else {
    SendEvent("set_skin", [&](SimpleAnalyticServiceItem& item) { item.SendSetSkinEvent(setSkinName, unSetSkinName); });
  }
}

void AnalyticsManager::SendOpenSkinEvent(std::string_view skinName, std::string_view whereGetting) {
  SendEvent("open_skin", [&](SimpleAnalyticServiceItem& item) { item.SendOpenSkinEvent(skinName, whereGetting); });
}

void AnalyticsManager::SendBuySkinEvent(std::string_view skinName) {
  if (IsCoreScene()) {
    SendEvent("skin_buy", [&](SimpleAnalyticServiceItem& item) {
      item.SendCoreSkinBuyEvent(CurrentMapName(), _currentCheckPoint, skinName);
    });
  } else {
    SendEvent("skin_buy", [&](SimpleAnalyticServiceItem& item) { item.SendMetaSkinBuyEvent(skinName); });
  }
}

void AnalyticsManager::SendClickBuyItemNoCurrencyEvent(std::string_view skinName) {
  SendEvent("click_buy_no_currency",
            [&](SimpleAnalyticServiceItem& item) { item.SendClickBuyItemNoCurrencyEvent(skinName); });
}

void AnalyticsManager::SendSetEmotionEvent(const std::string& emotionName) {
  SendEvent("set_emotion", [&](SimpleAnalyticServiceItem& item) { item.SendSetEmotionEvent(emotionName); });
}

void AnalyticsManager::SendOpenEmotionEvent(const std::string& emotionName, const std::string& whereGetting) {
  SendEvent("open_emotion",
            [&](SimpleAnalyticServiceItem& item) { item.SendOpenEmotionEvent(emotionName, whereGetting); });
}

void AnalyticsManager::SendPanelShowEvent(const std::string& panelName) {
  const int sessionNumber = SessionsCount();
  if (IsCoreScene()) {
    SendEvent("panel_show", [&](SimpleAnalyticServiceItem& item) {
      item.SendCorePanelShowEvent(panelName, sessionNumber, CurrentMapName(), _currentCheckPoint);
    });
  } else {
    SendEvent("panel_show",
              [&](SimpleAnalyticServiceItem& item) { item.SendPanelShowEvent(panelName, sessionNumber); });
  }
}

void AnalyticsManager::SendRateUsEvent(std::string_view callLocation, bool isRate) {
  SendEvent("rate_us", [&](SimpleAnalyticServiceItem& item) { item.SendRateUsEvent(callLocation, isRate); });
}

void AnalyticsManager::SendComingSoonLocationClickEvent(std::string_view locationName) {
  SendEvent("coming_soon_location_click",
            [&](SimpleAnalyticServiceItem& item) { item.SendComingSoonLocationClickEvent(locationName); });
}

OfferEventValues AnalyticsManager::OfferValues(std::string_view id,
                                               std::optional<std::string_view> eventTypeBefore) const {
  OfferEventValues values;
  values.Id = id;
  values.EventTypeBefore = eventTypeBefore;
  values.MapUnlocked = _account ? _account->GetUnlockedMapCount() : 0;
  values.SessionNumber = StartGameCount();
  values.SessionTime = _dataController ? static_cast<int>(_dataController->GetTotalTimeSpent()) : 0;
  values.MapName = CurrentMapName();
  values.CheckPoint = _currentCheckPoint;
  return values;
}

void AnalyticsManager::SendOfferShowEvent(std::string_view id, std::optional<std::string_view> eventTypeBefore) {
  if (!CanSend("offer_show")) return;
  const OfferEventValues offer = OfferValues(id, eventTypeBefore);
  if (IsCoreScene())
    SendEvent("offer_show", [&](SimpleAnalyticServiceItem& item) { item.SendOfferShowCore(offer); });
  else
    SendEvent("offer_show", [&](SimpleAnalyticServiceItem& item) { item.SendOfferShowMeta(offer); });
}

void AnalyticsManager::SendOfferCloseEvent(std::string_view id, std::optional<std::string_view> eventTypeBefore,
                                           std::string_view closeDescription) {
  if (!CanSend("offer_close")) return;
  OfferEventValues offer = OfferValues(id, eventTypeBefore);
  offer.ExitType = closeDescription;
  if (IsCoreScene())
    SendEvent("offer_close", [&](SimpleAnalyticServiceItem& item) { item.SendOfferCloseCore(offer); });
  else
    SendEvent("offer_close", [&](SimpleAnalyticServiceItem& item) { item.SendOfferCloseMeta(offer); });
}

void AnalyticsManager::SendOfferBuyEvent(std::string_view id, const platform::Decimal& price,
                                         std::string_view purchaseCheck, bool payer,
                                         std::optional<std::string_view> openDescription) {
  if (!CanSend("offer_buy")) return;
  const std::string priceText = price.ToString({}, platform::CultureInfo::Current());
  OfferEventValues offer = OfferValues(id, openDescription);
  offer.Price = priceText;
  offer.PurchaseCheck = purchaseCheck;
  offer.Payer = payer ? 1 : 0;
  if (IsCoreScene())
    SendEvent("offer_buy", [&](SimpleAnalyticServiceItem& item) { item.SendOfferBuyCore(offer); });
  else
    SendEvent("offer_buy", [&](SimpleAnalyticServiceItem& item) { item.SendOfferBuyMeta(offer); });
}

// ---- Dictionary events ----------------------------------------------------------------------

void AnalyticsManager::SendLevelStatusEvent(std::string_view status, int checkPointId) {
  const bool complete = status == "Complete";
  SendHardEvent(
      "LevelStatus",
      [&](AnalyticsDictionary& parameters) {
        parameters.SetText("Status", status);
        if (_currentMap)
          parameters.SetInt("MiniGameOrder", _currentMap->Order());
        else
          platform::Log::Warning("[AnalyticsManager] LevelStatus without a current map: no MiniGameOrder");
        AddCurrencyAndSkinBalanceParameters(parameters);
      },
      complete ? std::optional<int>(checkPointId + 1) : std::nullopt);
}

void AnalyticsManager::AddCurrencyHeader(AnalyticsDictionary& parameters, std::string_view currencyType) {
  parameters.SetText("CurrencyType", currencyType);
  parameters.SetText("GameType", GameType);
  AddCurrencyAndSkinBalanceParameters(parameters);
}

void AnalyticsManager::SendCurrencySourceEvent(std::string_view currencyType, std::string_view sourceType,
                                               std::string_view source, int value) {
  SendHardEvent("CurrencySource", [&](AnalyticsDictionary& parameters) {
    AddCurrencyHeader(parameters, currencyType);
    parameters.SetText("SourceType", sourceType);
    parameters.SetText("Source", source);
    parameters.SetInt("Amount", std::abs(value));
  });
}

void AnalyticsManager::SendCurrencySinkEvent(std::string_view currencyType, std::string_view sink,
                                             std::string_view itemName, int value) {
  SendHardEvent("CurrencySink", [&](AnalyticsDictionary& parameters) {
    _dataController->TrackSinkInteraction();
    AddCurrencyHeader(parameters, currencyType);
    parameters.SetText("Sink", sink);
    parameters.SetText("ItemName", itemName);
    parameters.SetInt("Amount", std::abs(value));
    parameters.SetInt("SinkInteractionCount ", _dataController->SinkInteractionCount());
  });
}

void AnalyticsManager::SendAdImpressionEvent(const AdImpressionData& impression) {
  SendHardEvent("AdImpression", [&](AnalyticsDictionary& parameters) {
    // This event carries none of the common keys.
    parameters.Clear();
    Advertisement::IAdsPresenter* presenter =
        _advertisement ? _advertisement->GetPresenter(impression.AdType) : nullptr;
    std::optional<std::string_view> placement;
    if (presenter && presenter->Placement()) placement = *presenter->Placement();
    _dataController->TrackAd(impression.AdType, placement);
    parameters.SetText("AdPlacement", placement);
    parameters.SetEnum("AdType", AdsEnumValue(impression.AdType));
    parameters.SetInt("AdCount", _dataController->AdCount());
    parameters.SetInt("AdTypeCount", _dataController->GetCountAdType(impression.AdType));
    parameters.SetInt("AdPlacementCount", _dataController->GetCountAdPlacement(placement));
    parameters.SetText("GameType", GameType);
    parameters.SetInt("CurrencyBalanceGold", _account ? _account->Currency() : 0);
    parameters.SetInt("CurrencyBalanceStar", _account ? _account->StarCurrency() : 0);
    parameters.SetInt("CurrencyBalanceTicket", _account ? _account->Tickets() : 0);
    if (impression.eCPM != 0) parameters.SetDouble("eCPM", impression.eCPM);
    parameters.SetDouble("Revenue", impression.Revenue);
    parameters.SetText("Network", impression.Network);
  });
}

}  // namespace Kordel::Script::Analytics
