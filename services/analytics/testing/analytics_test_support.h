#pragma once

// A hub on a headless engine with recording backends and fakes of the services it reads, for the
// analytics tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/stand_ins/character_skin_manager_stand_in.h"
#include "foundation/contracts/remote_config.h"
#include "foundation/analytics/screen_tap_tracker.h"
#include "foundation/save/save_settings.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/testing/temp_folder.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_parameters.h"

namespace Kordel::Script::Analytics::testing {

// One event as a backend saw it: name and a JSON text of its parameters, which shows the keys in
// order and each value's form (numbers, "texts", true/false, null, nested objects).
struct SentEvent {
  std::string name;
  std::string json;
  bool operator==(const SentEvent&) const = default;
};
inline void PrintTo(const SentEvent& event, std::ostream* out) { *out << event.name << " " << event.json; }

// Keeps a deep copy of every event it is given (the hub reuses its dictionaries).
class RecordingBackend final : public IAnalyticsServicesItem {
 public:
  explicit RecordingBackend(AnalyticsType type = AnalyticsType::Debug) : type_(type) {}

  AnalyticsType GetAnalyticsType() const override { return type_; }
  void SendEvent(std::string_view eventName, const AnalyticsDictionary& parameters) override {
    if (onEvent) onEvent(eventName, parameters);
    if (throwOnEvent) throw std::runtime_error("backend down");
    events.push_back({std::string(eventName), parameters.ToJson()});
    copies.push_back(parameters.DeepCopy());
  }
  void SendAdRevenue(const AdImpressionData&) override { ++adRevenues; }
  void SendInAppPurchaseRevenue(const StoreProduct&) override { ++purchases; }

  // Events of that name, in order.
  std::vector<SentEvent> Named(std::string_view name) const {
    std::vector<SentEvent> out;
    for (const auto& event : events)
      if (event.name == name) out.push_back(event);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& event : events) out.push_back(event.name);
    return out;
  }
  void Clear() {
    events.clear();
    copies.clear();
  }

  std::vector<SentEvent> events;
  std::vector<std::unique_ptr<AnalyticsDictionary>> copies;
  bool throwOnEvent = false;
  std::function<void(std::string_view, const AnalyticsDictionary&)> onEvent;
  int adRevenues = 0;
  int purchases = 0;

 private:
  AnalyticsType type_;
};

class FakePresenter final : public Advertisement::IAdsPresenter {
 public:
  struct Show {
    std::string description;
    bool isManual = false;
    bool operator==(const Show&) const = default;
  };
  explicit FakePresenter(Advertisement::AdsEnum format) : format_(format) {}
  void ShowAds(const std::string& description, bool isManual) override {
    shows.push_back({description, isManual});
    if (throwOnShow) throw std::runtime_error("ads SDK down");
  }
  void HideAds() override {}
  bool IsAdsReady() const override { return false; }
  void SetAdsStatus(Data::AdsStatus) override {}
  Advertisement::AdsEnum AdType() const override { return format_; }
  const std::optional<std::string>& Placement() const override { return placement; }
  platform::reactive::ReactiveCommand<std::string>& OnAdsOpen() override { return open; }
  platform::reactive::ReactiveCommand<std::string>& OnAdsClosed() override { return closed; }
  platform::reactive::ReactiveCommand<>& OnAdsLoadFail() override { return loadFail; }
  platform::reactive::ReactiveCommand<>& OnAdsLoad() override { return load; }
  platform::reactive::ReactiveCommand<>& OnRewardedAdReceivedRewardCommand() override { return reward; }
  std::optional<std::string> placement;
  std::vector<Show> shows;
  bool throwOnShow = false;
  platform::reactive::ReactiveCommand<std::string> open;
  platform::reactive::ReactiveCommand<std::string> closed;
  platform::reactive::ReactiveCommand<> loadFail, load, reward;

 private:
  Advertisement::AdsEnum format_;
};

class FakeAdsManager final : public Advertisement::IAdvertisementManager {
 public:
  void Initialize() override { sdkInitialized.Invoke(); }
  // Before the SDK is ready there are no presenters.
  bool Initialized() const override { return ready; }
  platform::reactive::Event<>& OnSdkInitialized() override { return sdkInitialized; }
  void RestartInterstitialInterval() override {}
  void ShowDebugger() override {}
  std::vector<Advertisement::IAdsPresenter*> Presenters() const override {
    if (!ready) return {};
    return {const_cast<FakePresenter*>(&rewarded), const_cast<FakePresenter*>(&interstitial),
            const_cast<FakePresenter*>(&banner)};
  }
  void DisposeBannerPresenter() override {}
  platform::reactive::Event<> sdkInitialized;
  bool ready = true;
  FakePresenter interstitial{Advertisement::AdsEnum::Interstitial}, rewarded{Advertisement::AdsEnum::Rewarded},
      banner{Advertisement::AdsEnum::Banner};
};

class FakeRemoteConfig final : public RemoteConfig::Interfaces::IRemoteConfig {
 public:
  platform::Routine Initialize() override { co_return; }
  bool IsInitialized() const override { return initialized; }
  const RemoteConfig::Interfaces::RemoteConfigRoot& GetConfig() const override { return root; }
  platform::reactive::Event<>& OnInitialized() override { return initializedEvent; }
  bool initialized = false;
  RemoteConfig::Interfaces::RemoteConfigRoot root;
  platform::reactive::Event<> initializedEvent;
};

// The on-screen stick and the jump button, as components that can go with their scene.
class FakeStick final : public platform::Behaviour, public IAnalyticsMoveSender {
 public:
  platform::CallbackList<>& OnMove() override { return move; }
  platform::CallbackList<> move;
};

class FakeJumpButton final : public platform::Behaviour, public IButtonDownUpAnimation {
 public:
  platform::CallbackList<>& OnButtonDown() override { return down; }
  platform::CallbackList<> down;
};

// A source of screen taps.
class FakeTaps final : public IScreenTapHandler {
 public:
  platform::CallbackList<>& OnScreenClick() override { return click; }
  void Tap(int times = 1) {
    for (int i = 0; i < times; ++i) click.Invoke();
  }
  platform::CallbackList<> click;
};

// A data folder of its own, a fake clock at a fixed local time, the account loaded from it, and
// the hub in the bootstrap scene: flat backends `flat`, nested `nested`, custom events `custom`.
// Start() initialises it the way start-up does; Restart() is a new run over the same folder.
class HubTest : public ::testing::Test {
 public:
  static inline const platform::DateTime kStart{2024, 5, 1, 12, 0, 0, platform::DateTimeKind::Utc};

  HubTest() : clock_(kStart, platform::TimeSpan(3, 0, 0)) {
    previousDataPath_ = platform::Application::PersistentDataPath();
    platform::Application::SetPersistentDataPath(folder_.Path());
    KV::Lumo::SaveSystem::SaveGlobalSettings::ResetStorageLocation();
    MakeRun();
  }
  ~HubTest() override {
    DestroyRun();
    platform::Time::SetTimeScale(1);
    KV::Lumo::SaveSystem::SaveGlobalSettings::ResetStorageLocation();
    platform::Application::SetPersistentDataPath(previousDataPath_);
  }

  void MakeRun() {
    engine = std::make_unique<platform::Engine>();
    account = std::make_shared<Data::AccountDataController>();
    account->Load();
    skins.SetCurrentSkinName("Ninja");
    flat = std::make_shared<RecordingBackend>(AnalyticsType::GameEvents);
    nested = std::make_shared<RecordingBackend>(AnalyticsType::JsonEvents);
    custom = std::make_shared<RecordingBackend>(AnalyticsType::AppEvents);
    auto& object = platform::GameObject::Create("AnalyticsManager");
    hub = &object.AddComponent<AnalyticsManager>();
    hub->Construct(ads, *account, skins, remoteConfig, tracker);
    hub->SetBackendFactory([this] {
      AnalyticsBackendGroups groups;
      groups.Simple = {flat};
      groups.Custom = {nested};
      groups.CustomEvents = {custom};
      return groups;
    });
    tracker.SetScreenTapHandler(&taps);
    engine->Tick(1.0 / 60.0);  // the hub's Start
  }

  void DestroyRun() {
    tracker.SetScreenTapHandler(nullptr);
    hub = nullptr;
    engine.reset();
    account.reset();
  }

  void Start() { hub->Initialize(platform::Clock::Current().LocalNow()); }

  // A first run of a new installation, started and counted, with no event recorded yet.
  void Fresh() {
    DestroyRun();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
      std::filesystem::remove_all(entry.path(), ignored);
    clock_->SetUtcNow(kStart);
    remoteConfig.initialized = false;
    remoteConfig.root = {};
    tracker.StopScreenTapTrack();
    tracker.ResetScreenTapTrack();
    platform::Time::SetTimeScale(1);
    MakeRun();
    Start();
    hub->TrackStartGame();
    ClearEvents();
  }

  // The application closes and opens again: a new engine, account and hub over the same files.
  void Restart() {
    DestroyRun();
    MakeRun();
    Start();
  }

  // In the map "Forest" (order 3) at a checkpoint.
  std::shared_ptr<Meta::MapViewDataConfig> Forest(int order = 3) {
    auto map = std::make_shared<Meta::MapViewDataConfig>();
    map->_mapName = "Forest";
    map->_order = order;
    return map;
  }

  void Seconds(double seconds) { engine->AdvanceSeconds(seconds, 0.1); }
  void ClearEvents() {
    flat->Clear();
    nested->Clear();
    custom->Clear();
  }

  platform::testing::TempFolder folder_;
  platform::ScopedFakeClock clock_;
  platform::LogCapture log{true};
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<Data::AccountDataController> account;
  Meta::CharacterSkinManagerStandIn skins;
  FakeAdsManager ads;
  FakeRemoteConfig remoteConfig;
  ScreenTapTracker tracker;
  FakeTaps taps;
  std::shared_ptr<RecordingBackend> flat, nested, custom;
  AnalyticsManager* hub = nullptr;

 private:
  std::string previousDataPath_;
};

// The common keys of every event while the remote configuration is not loaded, in front of the
// event's own keys ("" when it has none): {"days_since_reg":0,"a_b_test_variant":"not_loaded",<own>}
inline std::string Common(const std::string& own, int days = 0, const std::string& variant = "not_loaded") {
  std::string out = "{\"days_since_reg\":" + std::to_string(days) + ",\"a_b_test_variant\":\"" + variant + "\"";
  if (!own.empty()) out += "," + own;
  return out + "}";
}

}  // namespace Kordel::Script::Analytics::testing
