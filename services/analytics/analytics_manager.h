#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/analytics/screen_tap_tracker.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/analytics_hub.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/contracts/remote_config.h"
#include "foundation/contracts/character_skins.h"
#include "platform/core/date_time.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/store_purchases.h"
#include "services/analytics/ads_revenue_tracker.h"
#include "services/analytics/analytic_service_base.h"
#include "services/analytics/analytics_data_controller.h"
#include "services/analytics/analytics_sources.h"
#include "services/analytics/ftue_event_status.h"
#include "services/analytics/function_ref.h"
#include "services/analytics/simple_analytic_service_item.h"

namespace Kordel::Script::Analytics {

// The backends Initialize hands to the two service items and to the custom events.
struct AnalyticsBackendGroups {
  AnalyticsBackends Simple;        // flat parameters
  AnalyticsBackends Custom;        // nested parameters
  AnalyticsBackends CustomEvents;  // SendCustomEvent
};

// The groups of the running game: flat to the log, the app platform, the install attribution
// (holding `attribution`) and the game-analytics SDK; nested to the JSON-events SDK and the log;
// custom events to the flat four and the JSON-events SDK.
AnalyticsBackendGroups MakeDefaultAnalyticsBackends(std::shared_ptr<platform::sdk::IInstallAttribution> attribution);

// The one analytics hub: every report of the game goes through it. It adds the common keys, keeps
// the context later events carry (map, checkpoint, falls, screen, game type, run and session
// seconds) and the saved counters, and fans each event out to its backends: flat to one group,
// mostly nested to the other. A bootstrap-scene component that lives for the whole run; senders
// reach it through Instance and skip their report while there is none.
class AnalyticsManager final : public platform::Behaviour, public IAnalyticsHub, public IAdsRevenueTracker {
 public:
  using MapConfig = std::shared_ptr<const Meta::MapViewDataConfig>;
  using ItemBuilder = FunctionRef<void(SimpleAnalyticServiceItem&)>;

  static constexpr int ParametersPoolSize = 5;

  // The live manager, or null.
  static AnalyticsManager* Instance();

  AnalyticsManager();
  ~AnalyticsManager() override;

  void Construct(Advertisement::IAdvertisementManager& advertisement, Data::AccountDataController& account,
                 Meta::ICharacterSkinManager& skins, RemoteConfig::Interfaces::IRemoteConfig& remoteConfig,
                 IScreenTapTracker& screenTapTracker);
  static inline const platform::di::Members<&AnalyticsManager::Construct> InjectMembers{};

  // Which backends Initialize builds (MakeDefaultAnalyticsBackends unless set before it).
  void SetBackendFactory(std::function<AnalyticsBackendGroups()> factory) { _backendFactory = std::move(factory); }
  // The offers as the purchase report reads them; none until the offers layer sets itself.
  void SetOfferPurchaseInfo(IOfferPurchaseInfo* offers) { _offers = offers; }
  // The store whose finished purchases are reported (the platform's unless set before Start).
  void SetStorePurchases(platform::sdk::IStorePurchases* store) { _store = store; }
  // The install-attribution instance made by Initialize.
  const std::shared_ptr<platform::sdk::IInstallAttribution>& Attribution() const { return _attribution; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;

  // ---- Start-up and context ---------------------------------------------------------------
  void Initialize(platform::DateTime startTime) override;
  bool IsInitialized() const { return _isInitialized; }
  void TrackStartGame() override;

  // "Menu" or "Core" once a screen has set it; no value before.
  std::optional<std::string> GameType;
  void SetCurrentView(const std::string& viewName) override { _currentView = viewName; }
  // Empty before any screen opened (the dictionary events then carry no screen name).
  const std::string& CurrentView() const override;

  void SetCoreScene(MapConfig map);
  void SetMetaScene() { _currentMap.reset(); }
  const MapConfig& CurrentMap() const { return _currentMap; }
  // The current map's name, "Menu" outside a map.
  std::string_view CurrentMapName() const;
  // "core" in a map, "meta" outside.
  std::string_view SceneType() const { return IsCoreScene() ? "core" : "meta"; }
  bool IsCoreScene() const { return _currentMap != nullptr; }
  void SetCurrentCheckPoint(int id) { _currentCheckPoint = id; }
  int CurrentCheckPoint() const { return _currentCheckPoint; }
  void AddPlayerFallCount() { ++_playerFallCount; }
  int PlayerFallCount() const { return _playerFallCount; }
  int CoffeeBreakCount() const { return _coffeeBreakCount; }

  // The saved counters; null before Initialize.
  AnalyticsDataController* DataController() const { return _dataController.get(); }
  int SessionsCount() const;
  int StartGameCount() const;
  bool IsFirstLaunch() const override;
  void SetIsFirstLaunch(bool value);
  // This run is the installation's first: no start was counted before it.
  bool IsFirstSession() const { return _isFirstSession; }
  bool IsFirstMap() const;
  void SetIsFirstMap(bool value);
  bool IsFirstSpeedUpBooster() const;
  void SetIsFirstSpeedUpBooster(bool value);
  int NoLoadRemoteConfigCount() const;
  void SetNoLoadRemoteConfigCount(int value);
  // True once the first jump has been recorded.
  bool IsFirstJump() const;

  // ---- Clocks and first-time tracking ------------------------------------------------------
  // Restarts the session seconds at 0; one session routine at most.
  void StartSessionTimer();
  // Keeps the seconds reached.
  void StopSessionTimer();
  bool IsSessionTimerRunning() const { return _sessionTimer.IsRunning(); }
  int SessionSeconds() const { return _sessionSeconds; }
  int RunSeconds() const { return _runSeconds; }
  // Whole seconds of the local clock from `start` to now, truncated toward zero.
  static int GetLevelTimeTotal(platform::DateTime start);
  // Watches the stick for the first move, unless that is already recorded.
  void TrackOnMove(IAnalyticsMoveSender* sender);
  bool ValidateDragAndMoveCompleted() const;

  // ---- Start-up, application and first-time events ----------------------------------------
  void SendAppLoadingEvent(const std::string& step, double stepSeconds, float totalSeconds) override;
  void SendOnMemoryLowEvent();
  void OpenAppWithNotification(std::string_view notificationName);
  void SendFTUEEvent(FTUEEventStatus status);
  void SendFTUESkinEvent(std::string_view skinName);
  // The first move: records it, reports it, then "FTUE" first_move.
  void SendJoystickDragEvent();
  // The first jump: records it, reports it, then "FTUE" first_jump.
  void SendJumpClickEvent();

  // ---- Map sessions ----------------------------------------------------------------------
  void SendSessionStartEvent();
  void SendSessionCompleteEvent(int timeSession);
  void SendMainMenuOnSessionEvent(platform::Vector3 playerPosition);
  void SendLavaSessionStartEvent(int locationId);
  void SendLavaSessionEndEvent(int locationId, bool isWin);
  void SendCompleteCheckPointEvent(int checkPointId, int timeSpent, int deathCount, int victoryTimeSpent);

  // ---- Map progress ----------------------------------------------------------------------
  void SendPlayerFallEvent(platform::Vector3 playerPosition);
  void SendLocationPlayerTriggeredEvent(std::string_view locationName);
  void SendPlayerDizzyEvent(std::string_view objectName);
  void SendSkipLocationEvent(std::string_view currentMapMapName, int nextPoint);
  void SendSkipLocationOverviewEvent();
  void SendTriggerButtonPressedEvent(std::string_view id);
  void SendCollectedMapItemEvent(const std::string& location, Data::ProgressCollectableItemType type,
                                 const std::string& progressItem) override;
  void SendMapQuestStatus(std::string_view questId, int questProgress, std::string_view questStatus, int deathCount);
  void SendQuestStateEvent(std::string_view questName, std::string_view questState);

  // ---- Boosters and ads ------------------------------------------------------------------
  void SendGettingBoosterEvent(std::string_view booster);
  void SendActivateBoosterEvent(std::string_view booster, std::string_view whereGetting);
  void SendActivationBoosterEvent(std::string_view boosterName, std::string_view boosterPlacement);
  void SendCloseAdvBoosterPanelEvent(std::string_view skin);
  void SendInterstitialStartedEvent(std::optional<std::string_view> placement);
  void SendInterstitialCompletedEvent(std::optional<std::string_view> completeLocation);
  void SendRewardVideoStartedEvent(std::optional<std::string_view> placementId, std::optional<std::string_view> reward);
  void SendRewardVideoCompletedEvent(std::optional<std::string_view> reward);
  void SendCoffeeBreakEvent();

  // ---- Economy, skins, screens and offers -------------------------------------------------
  void SendCurrencyChangedEvent(const std::string& type, const std::string& operationType, int count,
                                const std::string& description, const std::string& sourceType,
                                const std::string& itemName) override;
  void SendAddTicketEvent(const std::string& whereGetting, int count) override;
  void SendCollectedRewardEvent(std::string_view rewardType, std::string_view reward, std::string_view whereGetting);
  void SendOpenChestEvent(std::string_view rarity, std::string_view whereGetting);
  void SendFortuneWheelSpinEvent(std::string_view asReceived);
  void SendSetSkinEvent(std::string_view setSkinName, std::string_view unSetSkinName);
  void SendOpenSkinEvent(std::string_view skinName, std::string_view whereGetting);
  void SendBuySkinEvent(std::string_view skinName);
  void SendClickBuyItemNoCurrencyEvent(std::string_view skinName);
  void SendSetEmotionEvent(const std::string& emotionName) override;
  void SendOpenEmotionEvent(const std::string& emotionName, const std::string& whereGetting) override;
  void SendPanelShowEvent(const std::string& panelName) override;
  void SendRateUsEvent(std::string_view callLocation, bool isRate);
  void SendComingSoonLocationClickEvent(std::string_view locationName);
  void SendOfferShowEvent(std::string_view id, std::optional<std::string_view> eventTypeBefore);
  void SendOfferCloseEvent(std::string_view id, std::optional<std::string_view> eventTypeBefore,
                           std::string_view closeDescription);
  // The "offer_buy" report of a finished store purchase ("done" or "cancel").
  void SendOfferBuyEvent(std::string_view id, const platform::Decimal& price, std::string_view purchaseCheck,
                         bool payer, std::optional<std::string_view> openDescription);

  // ---- Dictionary events and custom events ------------------------------------------------
  void SendLevelStatusEvent(std::string_view status, int checkPointId);
  void SendCurrencySourceEvent(std::string_view currencyType, std::string_view sourceType, std::string_view source,
                               int value);
  void SendCurrencySinkEvent(std::string_view currencyType, std::string_view sink, std::string_view itemName,
                             int value);
  void SendAdImpressionEvent(const AdImpressionData& impression);

  // ---- Revenue -----------------------------------------------------------------------------
  // Every paid impression: "AdImpression", then the revenue to the JSON-events, app-events and
  // game-events backends.
  void TrackAdsRevenue(const AdImpressionData& impression) override;
  void SendAdsRevenueEvent(const AdImpressionData& impression, std::initializer_list<AnalyticsType> kinds);
  void SendInAppPurchaseRevenueEvent(const StoreProduct& product, std::initializer_list<AnalyticsType> kinds);
  // A finished offer purchase: its revenue when it was bought, then "offer_buy".
  void SendPurchaseResultEvent(const std::optional<StoreProduct>& product, platform::sdk::PurchaseResult result);
  // The caller's keys after the common ones (replacing a common key of the same name), flat, to
  // the custom-event backends.
  void SendCustomEvent(std::string_view name, const AnalyticsDictionary& parameters);

  // ---- The send paths ---------------------------------------------------------------------
  // Typed: per service item, the common keys, then the builder adds the event's keys and sends.
  void SendEvent(std::string_view name, ItemBuilder builder);
  void SendEvent(std::string_view name, ItemBuilder builder, AnalyticsParameters& pool);
  // Dictionary events: one dictionary for both groups, completed with the general block. For a
  // completed level the checkpoint key then carries `completedCheckPoint`.
  void SendHardEvent(std::string_view name, FunctionRef<void(AnalyticsDictionary&)> addKeys,
                     std::optional<int> completedCheckPoint = std::nullopt);
  AnalyticsDictionary& CreateAnalyticsParameters(std::string_view name, AnalyticsParameters& pool);
  void AddHardEventGeneralParameters(AnalyticsDictionary& parameters);
  void AddCurrencyAndSkinBalanceParameters(AnalyticsDictionary& parameters);

  AnalyticsParameters& EventParameters() { return _eventParameters; }
  const std::vector<std::unique_ptr<SimpleAnalyticServiceItem>>& ServiceItems() const { return _serviceItems; }

 private:
  // Logs the warning and answers false while the hub is not initialised.
  bool CanSend(std::string_view eventName) const;
  std::string_view Variant() const;
  // The opening keys of "CurrencySource" and "CurrencySink": the currency, the game type, the balances.
  void AddCurrencyHeader(AnalyticsDictionary& parameters, std::string_view currencyType);
  std::string_view CurrentSkinName() const;
  int DaysSinceInstall() const;
  void SetupAdvertisementEvents();
  void CreateAttribution();
  void OnFirstMove();
  void StopTapTrackingWhenDone();
  platform::Routine CountRunSeconds();
  platform::Routine CountSessionSeconds();
  // "(x, y, z)" with two decimals and a point.
  static std::string PositionText(platform::Vector3 position);
  OfferEventValues OfferValues(std::string_view id, std::optional<std::string_view> eventTypeBefore) const;

  Advertisement::IAdvertisementManager* _advertisement = nullptr;
  Data::AccountDataController* _account = nullptr;
  Meta::ICharacterSkinManager* _skins = nullptr;
  RemoteConfig::Interfaces::IRemoteConfig* _remoteConfig = nullptr;
  IScreenTapTracker* _screenTapTracker = nullptr;

  std::vector<std::unique_ptr<SimpleAnalyticServiceItem>> _serviceItems;
  platform::DateTime _startTime;
  std::unique_ptr<AnalyticsDataController> _dataController;
  std::optional<std::string> _currentView;
  bool _isInitialized = false;
  bool _isFirstSession = false;
  MapConfig _currentMap;
  int _coffeeBreakCount = 0;
  int _runSeconds = 0;
  int _sessionSeconds = 0;
  platform::RoutineHandle _sessionTimer;
  AnalyticsParameters _eventParameters{ParametersPoolSize};
  int _currentCheckPoint = 0;
  int _playerFallCount = 0;
  std::unique_ptr<AnalyticServiceBase> _customEventServices;
  platform::Ref<IAnalyticsMoveSender> _moveSender;
  platform::CallbackList<>::Token _moveToken{};
  AnalyticsParameters _applicationStatusParameters{ParametersPoolSize};

  std::function<AnalyticsBackendGroups()> _backendFactory;
  std::shared_ptr<platform::sdk::IInstallAttribution> _attribution;
  IOfferPurchaseInfo* _offers = nullptr;
  platform::sdk::IStorePurchases* _store = nullptr;
  platform::reactive::EventToken _purchaseToken{};
  platform::reactive::EventToken _sdkInitializedToken{};
  platform::reactive::EventToken _lowMemoryToken{};
  bool _lowMemorySubscribed = false;
};

}  // namespace Kordel::Script::Analytics
