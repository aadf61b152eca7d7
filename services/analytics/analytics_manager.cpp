#include "services/analytics/analytics_manager.h"

#include <exception>
#include <memory>
#include <utility>

#include "foundation/account/account_data_controller.h"
#include "foundation/utility/memory_manager.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/sdk_settings.h"
#include "services/analytics/custom_analytics_service_item.h"

namespace Kordel::Script::Analytics {

namespace {
AnalyticsManager* g_instance = nullptr;
constexpr const char* kNotInitialized = "AnalyticsManager is not initialized. Event will not be sent: ";
}  // namespace

AnalyticsManager* AnalyticsManager::Instance() { return g_instance; }

AnalyticsManager::AnalyticsManager() = default;

AnalyticsManager::~AnalyticsManager() {
  if (g_instance == this) {
    g_instance = nullptr;
    if (IAnalyticsHub::Instance() == this) IAnalyticsHub::SetInstance(nullptr);
  }
}

void AnalyticsManager::Construct(Advertisement::IAdvertisementManager& advertisement,
                                 Data::AccountDataController& account, Meta::ICharacterSkinManager& skins,
                                 RemoteConfig::Interfaces::IRemoteConfig& remoteConfig,
                                 IScreenTapTracker& screenTapTracker) {
  _advertisement = &advertisement;
  _account = &account;
  _skins = &skins;
  _remoteConfig = &remoteConfig;
  _screenTapTracker = &screenTapTracker;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void AnalyticsManager::Awake() {
  if (g_instance && g_instance != this) {
    platform::Object::Destroy(GetGameObject());
    return;
  }
  platform::Engine::Current().MakePersistent(GetGameObject());
  g_instance = this;
  IAnalyticsHub::SetInstance(this);
}

void AnalyticsManager::Start() {
  if (g_instance != this || !_advertisement) return;
  _sdkInitializedToken = _advertisement->OnSdkInitialized().Add([this] { SetupAdvertisementEvents(); });
}

void AnalyticsManager::OnDestroy() {
  if (_advertisement && _sdkInitializedToken) _advertisement->OnSdkInitialized().Remove(_sdkInitializedToken);
  if (_store && _purchaseToken) _store->OnPurchaseResult().Remove(_purchaseToken);
  _purchaseToken = {};
  if (_lowMemorySubscribed) Utility::MemoryManager::OnLowMemoryCall().Remove(_lowMemoryToken);
  _lowMemorySubscribed = false;
  if (auto* sender = _moveSender.Get()) sender->OnMove().Remove(_moveToken);
  _moveSender = nullptr;
  if (g_instance == this) {
    g_instance = nullptr;
    if (IAnalyticsHub::Instance() == this) IAnalyticsHub::SetInstance(nullptr);
  }
}

void AnalyticsManager::SetupAdvertisementEvents() {
  platform::Log::Info("SetupAdvertisementEvents");
  _advertisement->OnSdkInitialized().Remove(_sdkInitializedToken);
  _sdkInitializedToken = {};
  // The presenters live for the run; the subscriptions end with this manager.
  auto placementOf = [](Advertisement::IAdsPresenter* presenter) -> std::optional<std::string_view> {
    const auto& placement = presenter->Placement();
    if (!placement) return std::nullopt;
    return std::string_view(*placement);
  };
  if (auto* interstitial = _advertisement->GetPresenter(Advertisement::AdsEnum::Interstitial)) {
    LifetimeDisposables().Add(
        interstitial->OnAdsOpen().Subscribe([this, interstitial, placementOf](const std::string&) {
          SendInterstitialStartedEvent(placementOf(interstitial));
        }));
    LifetimeDisposables().Add(
        interstitial->OnAdsClosed().Subscribe([this, interstitial, placementOf](const std::string&) {
          SendInterstitialCompletedEvent(placementOf(interstitial));
        }));
  }
  if (auto* rewarded = _advertisement->GetPresenter(Advertisement::AdsEnum::Rewarded)) {
    // A NoAdsPlus reward ends without an ad: no video to report.
    auto shown = std::make_shared<bool>(false);
    LifetimeDisposables().Add(rewarded->OnAdsOpen().Subscribe([this, rewarded, placementOf, shown](const std::string&) {
      *shown = true;
      SendRewardVideoStartedEvent(placementOf(rewarded), placementOf(rewarded));
    }));
    LifetimeDisposables().Add(rewarded->OnAdsClosed().Subscribe([this, rewarded, placementOf, shown](const std::string&) {
      if (!std::exchange(*shown, false)) return;
      SendRewardVideoCompletedEvent(placementOf(rewarded));
    }));
  }
  if (!_store) _store = &platform::sdk::StorePurchases();
  if (!_purchaseToken)
    _purchaseToken = _store->OnPurchaseResult().Add(
        [this](const std::optional<StoreProduct>& product, platform::sdk::PurchaseResult result) {
          SendPurchaseResultEvent(product, result);
        });
}

void AnalyticsManager::CreateAttribution() {
  // The key is a setting; it is handed over, never logged.
  _attribution = platform::sdk::InstallAttributionFor(platform::sdk::SdkSettings::Current().AttributionApiKey);
  _attribution->Connect();
  _attribution->SetStoreType(platform::sdk::AttributionStoreType::GooglePlay);
}

void AnalyticsManager::Initialize(platform::DateTime startTime) {
  if (_isInitialized) return;
  try {
    CreateAttribution();
  } catch (const std::exception& error) {
    platform::Log::Error(std::string("[AnalyticsManager] The install attribution did not start: ") + error.what());
  }
  _coffeeBreakCount = 0;
  _isInitialized = true;
  platform::Log::Info("AnalyticsManager Initialize");

  AnalyticsBackendGroups groups = _backendFactory ? _backendFactory() : MakeDefaultAnalyticsBackends(_attribution);
  _serviceItems.clear();
  _serviceItems.push_back(std::make_unique<SimpleAnalyticServiceItem>(_eventParameters, std::move(groups.Simple)));
  _serviceItems.push_back(std::make_unique<CustomAnalyticsServiceItem>(_eventParameters, std::move(groups.Custom)));
  _customEventServices = std::make_unique<AnalyticServiceBase>(_eventParameters, std::move(groups.CustomEvents));
  platform::Log::Info("AnalyticsServices Initialized");

  _dataController = std::make_unique<AnalyticsDataController>();
  _dataController->Load();
  _isFirstSession = _dataController->StartGameCount() == 0;
  platform::Log::Info("AnalyticsDataController Initialized");

  _startTime = startTime;
  _lowMemoryToken = Utility::MemoryManager::OnLowMemoryCall().Add([this] { SendOnMemoryLowEvent(); });
  _lowMemorySubscribed = true;
  StartRoutine(CountRunSeconds());
}

void AnalyticsManager::TrackStartGame() {
  if (!_dataController) return;
  if (_dataController->IsFirstLaunch()) SendFTUEEvent(FTUEEventStatus::await_game_start);
  _dataController->TrackStartGame();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (!_isInitialized) return;
  SendEvent(
      "application_pause",
      [&](SimpleAnalyticServiceItem& item) {
        item.SendApplicationStatusEvent(_applicationStatusParameters, "pause_status", paused);
      },
      _applicationStatusParameters);
  _dataController->ApplicationPause(paused);
}

void AnalyticsManager::OnApplicationFocus(bool hasFocus) {
  if (!_isInitialized) return;
  SendEvent(
      "application_focus",
      [&](SimpleAnalyticServiceItem& item) {
        item.SendApplicationStatusEvent(_applicationStatusParameters, "has_focus", hasFocus);
      },
      _applicationStatusParameters);
  _dataController->OnApplicationQuit();
}

// ---- Context --------------------------------------------------------------------------------

void AnalyticsManager::SetCoreScene(MapConfig map) {
  _currentMap = std::move(map);
  _playerFallCount = 0;
}

const std::string& AnalyticsManager::CurrentView() const {
  static const std::string none;
  return _currentView ? *_currentView : none;
}

std::string_view AnalyticsManager::CurrentMapName() const {
  return _currentMap ? std::string_view(_currentMap->MapName()) : std::string_view("Menu");
}

int AnalyticsManager::SessionsCount() const { return _dataController ? _dataController->TotalNumberSession() : 0; }
int AnalyticsManager::StartGameCount() const { return _dataController ? _dataController->StartGameCount() : 0; }
bool AnalyticsManager::IsFirstLaunch() const { return _dataController ? _dataController->IsFirstLaunch() : false; }
bool AnalyticsManager::IsFirstMap() const { return _dataController ? _dataController->IsFirstMap() : false; }
bool AnalyticsManager::IsFirstSpeedUpBooster() const {
  return _dataController ? _dataController->IsFirstSpeedUpBooster() : false;
}
int AnalyticsManager::NoLoadRemoteConfigCount() const {
  return _dataController ? _dataController->NoLoadRemoteConfigCount() : 0;
}
bool AnalyticsManager::IsFirstJump() const { return _dataController && _dataController->JumpClick(); }

void AnalyticsManager::SetIsFirstLaunch(bool value) {
  if (_dataController) _dataController->SetIsFirstLaunch(value);
}
void AnalyticsManager::SetIsFirstMap(bool value) {
  if (_dataController) _dataController->SetIsFirstMap(value);
}
void AnalyticsManager::SetIsFirstSpeedUpBooster(bool value) {
  if (_dataController) _dataController->SetIsFirstSpeedUpBooster(value);
}
void AnalyticsManager::SetNoLoadRemoteConfigCount(int value) {
  if (_dataController) _dataController->SetNoLoadRemoteConfigCount(value);
}

std::string_view AnalyticsManager::Variant() const {
  if (!_remoteConfig || !_remoteConfig->IsInitialized()) return "not_loaded";
  const auto& variant = _remoteConfig->GetConfig().Variant;
  return variant ? std::string_view(*variant) : std::string_view("variant_is_null");
}

std::string_view AnalyticsManager::CurrentSkinName() const {
  return _skins ? std::string_view(_skins->CurrentSkinName()) : std::string_view();
}

int AnalyticsManager::DaysSinceInstall() const {
  return _dataController ? _dataController->NumberDaysAfterInstall() : 0;
}

// ---- Clocks ---------------------------------------------------------------------------------

platform::Routine AnalyticsManager::CountRunSeconds() {
  while (true) {
    co_await platform::WaitForSeconds{1};
    ++_runSeconds;
  }
}

platform::Routine AnalyticsManager::CountSessionSeconds() {
  while (true) {
    co_await platform::WaitForSeconds{1};
    ++_sessionSeconds;
  }
}

void AnalyticsManager::StartSessionTimer() {
  StopRoutine(_sessionTimer);
  _sessionSeconds = 0;
  _sessionTimer = StartRoutine(CountSessionSeconds());
}

void AnalyticsManager::StopSessionTimer() {
  if (_sessionTimer.IsRunning()) StopRoutine(_sessionTimer);
}

int AnalyticsManager::GetLevelTimeTotal(platform::DateTime start) {
  const platform::TimeSpan elapsed = platform::Clock::Current().LocalNow() - start;
  return static_cast<int>(elapsed.Ticks() / platform::TimeSpan::TicksPerSecond);
}

// ---- First-time tracking --------------------------------------------------------------------

bool AnalyticsManager::ValidateDragAndMoveCompleted() const {
  return _dataController && _dataController->JoystickDrag() && _dataController->JumpClick();
}

void AnalyticsManager::StopTapTrackingWhenDone() {
  if (_screenTapTracker && ValidateDragAndMoveCompleted()) _screenTapTracker->StopScreenTapTrack();
}

void AnalyticsManager::TrackOnMove(IAnalyticsMoveSender* sender) {
  if (!_dataController || _dataController->JoystickDrag()) return;
  // A stick that went with its scene reads empty: nothing to leave.
  if (auto* previous = _moveSender.Get()) previous->OnMove().Remove(_moveToken);
  _moveSender = sender;
  _moveToken = {};
  if (auto* watched = _moveSender.Get()) _moveToken = watched->OnMove().Add([this] { OnFirstMove(); });
}

void AnalyticsManager::OnFirstMove() {
  if (auto* sender = _moveSender.Get()) sender->OnMove().Remove(_moveToken);
  _moveToken = {};
  _moveSender = nullptr;
  SendJoystickDragEvent();
}

// ---- Send paths -----------------------------------------------------------------------------

bool AnalyticsManager::CanSend(std::string_view eventName) const {
  if (_isInitialized) return true;
  platform::Log::Warning(std::string(kNotInitialized) + std::string(eventName));
  return false;
}

AnalyticsDictionary& AnalyticsManager::CreateAnalyticsParameters(std::string_view name, AnalyticsParameters& pool) {
  AnalyticsDictionary& parameters = pool.Get();
  parameters.SetInt("days_since_reg", DaysSinceInstall());
  parameters.SetText("a_b_test_variant", Variant());
  pool.EventName.assign(name);
  pool.MainParameters = &parameters;
  return parameters;
}

void AnalyticsManager::SendEvent(std::string_view name, ItemBuilder builder) {
  SendEvent(name, builder, _eventParameters);
}

void AnalyticsManager::SendEvent(std::string_view name, ItemBuilder builder, AnalyticsParameters& pool) {
  if (!CanSend(name)) return;
  for (const auto& item : _serviceItems) {
    // Each group gets a dictionary of its own, and it goes back whatever happens.
    ReturnAllOnExit giveBack(pool);
    try {
      CreateAnalyticsParameters(name, pool);
      builder(*item);
    } catch (const std::exception& error) {
      platform::Log::Error("[AnalyticsManager] " + std::string(name) + " was not built: " + error.what());
    }
  }
}

void AnalyticsManager::SendHardEvent(std::string_view name, FunctionRef<void(AnalyticsDictionary&)> addKeys,
                                     std::optional<int> completedCheckPoint) {
  if (!_isInitialized) {
    platform::Log::Warning("AnalyticsManager is not initialized. Event will not be sent.");
    return;
  }
  ReturnAllOnExit giveBack(_eventParameters);
  try {
    AnalyticsDictionary& parameters = CreateAnalyticsParameters(name, _eventParameters);
    addKeys(parameters);
    AddHardEventGeneralParameters(parameters);
    if (completedCheckPoint && parameters.Contains("CheckPointsID"))
      parameters.SetInt("CheckPointsID", *completedCheckPoint);
  } catch (const std::exception& error) {
    platform::Log::Error("[AnalyticsManager] " + std::string(name) + " was not built: " + error.what());
    return;
  }
  for (const auto& item : _serviceItems) item->SendHardEvent();
}

void AnalyticsManager::AddHardEventGeneralParameters(AnalyticsDictionary& parameters) {
  if (_currentMap) {
    parameters.SetText("MiniGameName", _currentMap->MapName());
    parameters.SetInt("CheckPointsID", _currentCheckPoint);
  } else {
    parameters.SetText("MetaScreenName", _currentView);
  }
  parameters.SetInt("SessionCount", StartGameCount());
  parameters.SetInt("SessionTime", _sessionSeconds);
  parameters.SetInt("UserPlaytime", _runSeconds);
  parameters.SetInt("PlayDay", DaysSinceInstall());
}

void AnalyticsManager::AddCurrencyAndSkinBalanceParameters(AnalyticsDictionary& parameters) {
  parameters.SetInt("CurrencyBalanceSKINS", _account ? static_cast<int>(_account->OpenedCharacterSkins().size()) : 0);
  parameters.SetInt("CurrencyBalanceDANCE", _account ? static_cast<int>(_account->OpenedEmotion().size()) : 0);
}

void AnalyticsManager::SendCustomEvent(std::string_view name, const AnalyticsDictionary& parameters) {
  if (!CanSend(name) || !_customEventServices) return;
  ReturnAllOnExit giveBack(_eventParameters);
  AnalyticsDictionary& main = CreateAnalyticsParameters(name, _eventParameters);
  for (const auto& entry : parameters) main.Set(entry.Key(), entry.Value());
  _customEventServices->SendEvent(name, main);
}

// ---- Revenue --------------------------------------------------------------------------------

void AnalyticsManager::TrackAdsRevenue(const AdImpressionData& impression) {
  SendAdImpressionEvent(impression);
  SendAdsRevenueEvent(impression, {AnalyticsType::JsonEvents, AnalyticsType::AppEvents, AnalyticsType::GameEvents});
}

void AnalyticsManager::SendAdsRevenueEvent(const AdImpressionData& impression,
                                           std::initializer_list<AnalyticsType> kinds) {
  for (const auto& item : _serviceItems) item->SendAdRevenue(impression, kinds);
}

void AnalyticsManager::SendInAppPurchaseRevenueEvent(const StoreProduct& product,
                                                     std::initializer_list<AnalyticsType> kinds) {
  for (const auto& item : _serviceItems) item->SendInAppPurchaseRevenue(product, kinds);
}

void AnalyticsManager::SendPurchaseResultEvent(const std::optional<StoreProduct>& product,
                                               platform::sdk::PurchaseResult result) {
  const bool done = result == platform::sdk::PurchaseResult::Done;
  // Only a finished purchase brought money in.
  if (product && done)
    SendInAppPurchaseRevenueEvent(*product,
                                  {AnalyticsType::JsonEvents, AnalyticsType::GameEvents, AnalyticsType::AppEvents});
  const std::optional<std::string> description = _offers ? _offers->OpenOfferDescription() : std::nullopt;
  std::optional<std::string_view> openDescription;
  if (description) openDescription = *description;
  SendOfferBuyEvent(product ? std::string_view(product->Id) : std::string_view(),
                    product ? product->LocalizedPrice : platform::Decimal(), done ? "done" : "cancel",
                    _offers && _offers->PurchasedOfferExists(), openDescription);
}

}  // namespace Kordel::Script::Analytics
