// One typed event with ten keys ("offer_buy" in a map: the two common keys and eight of its own)
// sent through the analytics hub: the common keys, the flat and the nested builders, the pool,
// and the local record of events that writes it as one JSON line (flushed). Allocations are
// counted by this binary's global operator new; after warm-up the pooled path should make none.
// The plain counterpart formats the same line by hand and writes it the same way.
//
// A paid ad impression through the game's own backends over SDKs that take the calls and drop
// them: the "AdImpression" dictionary (17 keys) to both groups (the log line, the app platform's
// text parameters, the game-analytics texts, the JSON text) and the revenue to the three revenue
// backends. The plain counterpart builds the same texts by hand into reused buffers, twice.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/testing/fixed_remote_config.h"
#include "foundation/analytics/screen_tap_tracker.h"
#include "foundation/contracts/testing/fixed_advertisement_manager.h"
#include "foundation/stand_ins/character_skin_manager_stand_in.h"
#include "platform/core/clock.h"
#include "platform/core/decimal.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/testing/temp_folder.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/local_analytics_service_item.h"
#include "platform/sdk/app_analytics.h"
#include "platform/sdk/game_analytics.h"
#include "platform/sdk/json_events_analytics.h"

namespace {
std::atomic<long long> g_allocations{0};
// Out of line, so that the compiler does not pair the library's inlined news with free().
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

namespace analytics = Kordel::Script::Analytics;

// The running game's hub in a scratch data folder, in a map at a checkpoint.
struct HubWorld {
  platform::testing::TempFolder folder;
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<Kordel::Script::Data::AccountDataController> account;
  Kordel::Script::Meta::CharacterSkinManagerStandIn skins;
  Kordel::Script::Advertisement::FixedAdvertisementManager ads;
  Kordel::Script::RemoteConfig::Interfaces::FixedRemoteConfig remoteConfig;
  analytics::ScreenTapTracker tracker;
  analytics::AnalyticsManager* hub = nullptr;

  HubWorld() {
    platform::Log::SetConsoleEnabled(false);
    platform::Application::SetPersistentDataPath(folder.Path());
    engine = std::make_unique<platform::Engine>();
    account = std::make_shared<Kordel::Script::Data::AccountDataController>();
    account->Load();
    skins.SetCurrentSkinName("Ninja");
    hub = &platform::GameObject::Create("AnalyticsManager").AddComponent<analytics::AnalyticsManager>();
    hub->Construct(ads, *account, skins, remoteConfig, tracker);
    hub->SetBackendFactory([] {
      auto local = std::make_shared<Project::Scripts::Analytics::LocalAnalyticsServiceItem>();
      analytics::AnalyticsBackendGroups groups;
      groups.Simple = {local};
      groups.CustomEvents = {local};
      return groups;
    });
    engine->Tick(1.0 / 60.0);
    hub->Initialize(platform::Clock::Current().LocalNow());
    hub->TrackStartGame();
    auto map = std::make_shared<Kordel::Script::Meta::MapViewDataConfig>();
    map->_mapName = "Forest";
    map->_order = 3;
    hub->SetCoreScene(map);
    hub->SetCurrentCheckPoint(7);
  }
  ~HubWorld() {
    engine.reset();
    account.reset();
  }

  void Send(const platform::Decimal& price) { hub->SendOfferBuyEvent("StarterPack", price, "done", true, "menu"); }
};

// The same flat line, formatted by hand and written the same way.
struct PlainWriter {
  std::FILE* file;
  char line[512];
  explicit PlainWriter(const std::string& path) : file(std::fopen(path.c_str(), "ab")) {}
  ~PlainWriter() { std::fclose(file); }
  void Write(double time, int mapUnlocked, int sessions, int playedSeconds) {
    const int length = std::snprintf(
        line, sizeof line,
        "{\"event\":\"offer_buy\",\"time\":%.17g,\"params\":{\"days_since_reg\":0,\"a_b_test_variant\":\"not_loaded\","
        "\"id\":\"StarterPack\",\"price\":\"4.99\",\"purchase_check\":\"done\",\"payer\":\"1\",\"map_unlocked\":\"%d\","
        "\"event_type_before\":\"Core-Forest-7\",\"session_number\":\"%d\",\"session_time\":\"%d\"}}\n",
        time, mapUnlocked, sessions, playedSeconds);
    std::fwrite(line, 1, static_cast<std::size_t>(length), file);
    std::fflush(file);
  }
};

double PlainNanosecondsPerEvent(const std::string& folder, long long events) {
  PlainWriter writer(folder + "/plain.jsonl");
  const auto start = std::chrono::steady_clock::now();
  for (long long i = 0; i < events; ++i) {
    writer.Write(1.0 / 60.0, 0, 1, static_cast<int>(i & 1));
    benchmark::DoNotOptimize(writer.line);
  }
  const auto spent = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(events);
}

void BM_TypedEventTenKeysToTheLocalRecord(benchmark::State& state) {
  HubWorld world;
  const platform::Decimal price = platform::Decimal::FromScaled(499, 2);
  for (int i = 0; i < 100; ++i) world.Send(price);  // warm the pool and the line buffer
  const long long before = g_allocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) world.Send(price);
  const auto spent = std::chrono::steady_clock::now() - start;
  const long long allocations = g_allocations.load() - before;
  const auto events = static_cast<double>(state.iterations());
  const double hubNs = std::chrono::duration<double, std::nano>(spent).count() / events;
  state.counters["allocs_per_event"] = static_cast<double>(allocations) / events;
  state.counters["ratio_to_plain"] = hubNs / PlainNanosecondsPerEvent(world.folder.Path(), state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypedEventTenKeysToTheLocalRecord)->Unit(benchmark::kNanosecond);

// SDKs that take every call and keep nothing.
struct SilentSdks final : platform::sdk::IAppAnalytics,
                          platform::sdk::IRemoteConfigService,
                          platform::sdk::IGameAnalytics,
                          platform::sdk::IJsonEventsAnalytics {
  bool HasDefaultInstance() const override { return true; }
  platform::AsyncOp<platform::sdk::DependencyStatus> CheckAndFixDependenciesAsync() override { return {}; }
  void LogEvent(std::string_view, const std::vector<platform::sdk::AppEventParameter>& p) override { calls += p.size(); }
  void LogPurchase(const platform::sdk::AppPurchaseEvent&) override {}
  platform::sdk::IRemoteConfigService& RemoteConfig() override { return *this; }
  platform::AsyncOp<> SetDefaultsAsync(const std::map<std::string, std::string>&) override { return {}; }
  platform::AsyncOp<> SetConfigSettingsAsync(const platform::sdk::RemoteConfigSettings&) override { return {}; }
  platform::AsyncOp<bool> FetchAndActivateAsync() override { return {}; }
  std::string GetValue(std::string_view) const override { return {}; }
  void Initialize() override {}
  bool IsInitialized() const override { return true; }
  void CustomEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>& f) override {
    calls += f.size();
  }
  void AdEvent(const platform::sdk::GameEventsAdEvent&) override { ++calls; }
  void InAppPurchase(const platform::sdk::GameEventsPurchase&) override {}
  bool IsRemoteConfigsReady() const override { return false; }
  platform::reactive::Event<>& OnRemoteConfigsUpdated() override { return updated; }
  std::string GetRemoteConfigsValueAsString(std::string_view, std::string_view fallback) const override {
    return std::string(fallback);
  }
  platform::reactive::Event<> updated;
  void Activate(const platform::sdk::JsonEventsConfig&) override {}
  bool IsActivated() const override { return true; }
  void ReportEvent(std::string_view, std::string_view json) override { calls += json.size(); }
  void ReportAdRevenue(const platform::sdk::JsonEventsAdRevenue&) override { ++calls; }
  void ReportRevenue(const platform::sdk::JsonEventsRevenue&) override {}
  std::size_t calls = 0;
};

// The same texts built by hand: the dictionary as text pairs and as JSON, and the six revenue
// parameters, into buffers kept between impressions.
struct PlainImpression {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string json;
  char number[64];
  void Build(int count) {
    const char* keys[] = {"AdPlacement", "AdType", "AdCount", "AdTypeCount", "AdPlacementCount", "GameType",
                          "CurrencyBalanceGold", "CurrencyBalanceStar", "CurrencyBalanceTicket", "Revenue", "Network",
                          "MiniGameName", "CheckPointsID", "SessionCount", "SessionTime", "UserPlaytime", "PlayDay"};
    pairs.resize(std::size(keys));
    json.assign("{");
    for (std::size_t i = 0; i < std::size(keys); ++i) {
      std::snprintf(number, sizeof number, "%d", count + static_cast<int>(i));
      pairs[i].first.assign(keys[i]);
      pairs[i].second.assign(number);
      json.append("\"").append(keys[i]).append("\":").append(number).append(",");
    }
    json.back() = '}';
  }
};

void BM_AdRevenueThroughTheBackends(benchmark::State& state) {
  SilentSdks sdks;
  platform::sdk::SetAppAnalytics(&sdks);
  platform::sdk::SetGameAnalytics(&sdks);
  platform::sdk::SetJsonEventsAnalytics(&sdks);
  platform::Log::SetConsoleEnabled(false);
  {
    // The hub's dictionary of one "AdImpression" in a map, as both groups receive it.
    analytics::AnalyticsDictionary parameters;
    parameters.SetNone("AdPlacement");
    parameters.SetEnum("AdType", {3, "Banner", "AdsEnum"});
    for (const char* key : {"AdCount", "AdTypeCount", "AdPlacementCount"}) parameters.SetInt(key, 12);
    parameters.SetText("GameType", "Core");
    for (const char* key : {"CurrencyBalanceGold", "CurrencyBalanceStar", "CurrencyBalanceTicket"})
      parameters.SetInt(key, 250);
    parameters.SetDouble("Revenue", 0.0012);
    parameters.SetText("Network", "X");
    parameters.SetText("MiniGameName", "Forest");
    for (const char* key : {"CheckPointsID", "SessionCount", "SessionTime", "UserPlaytime", "PlayDay"})
      parameters.SetInt(key, 7);
    analytics::AdImpressionData impression;
    impression.Revenue = 0.0012;
    impression.Network = "X";
    impression.AdType = Kordel::Script::Advertisement::AdsEnum::Banner;
    impression.AdUnitIdentifier = "banner-unit";

    analytics::AnalyticsParameters pool(5);
    analytics::AnalyticsBackendGroups groups = analytics::MakeDefaultAnalyticsBackends(nullptr);
    analytics::AnalyticServiceBase simple(pool, groups.Simple), custom(pool, groups.Custom);
    using Kind = analytics::AnalyticsType;
    auto send = [&] {
      for (auto* group : {&simple, &custom}) {
        group->SendEvent("AdImpression", parameters);
        group->SendAdRevenue(impression, {Kind::JsonEvents, Kind::AppEvents, Kind::GameEvents});
      }
    };
    for (int i = 0; i < 100; ++i) send();
    const long long before = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) send();
    const auto spent = std::chrono::steady_clock::now() - start;
    const auto events = static_cast<double>(state.iterations());
    state.counters["allocs_per_impression"] = static_cast<double>(g_allocations.load() - before) / events;

    PlainImpression plain;
    const auto plainStart = std::chrono::steady_clock::now();
    for (long long i = 0; i < state.iterations(); ++i) {
      for (int pass = 0; pass < 2; ++pass) plain.Build(static_cast<int>(i & 1));
      benchmark::DoNotOptimize(plain.json.data());
    }
    const auto plainSpent = std::chrono::steady_clock::now() - plainStart;
    state.counters["ratio_to_plain"] = std::chrono::duration<double>(spent).count() /
                                       std::chrono::duration<double>(plainSpent).count();
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(sdks.calls);
  }
  platform::sdk::SetAppAnalytics(nullptr);
  platform::sdk::SetGameAnalytics(nullptr);
  platform::sdk::SetJsonEventsAnalytics(nullptr);
}
BENCHMARK(BM_AdRevenueThroughTheBackends)->Unit(benchmark::kNanosecond);

}  // namespace
