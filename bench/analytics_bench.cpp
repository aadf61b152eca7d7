// One typed event with ten keys ("offer_buy" in a map: the two common keys and eight of its own)
// sent through the analytics hub: the common keys, the flat and the nested builders, the pool,
// and the local record of events that writes it as one JSON line (flushed). Allocations are
// counted by this binary's global operator new; after warm-up the pooled path should make none.
// The plain counterpart formats the same line by hand and writes it the same way.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "foundation/account/account_data_controller.h"
#include "foundation/analytics/screen_tap_tracker.h"
#include "foundation/stand_ins/advertisement_manager_stand_in.h"
#include "foundation/stand_ins/character_skin_manager.h"
#include "foundation/stand_ins/remote_config_stand_in.h"
#include "platform/core/clock.h"
#include "platform/core/decimal.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/testing/temp_folder.h"
#include "services/analytics/analytics_manager.h"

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
  Kordel::Script::Meta::CharacterSkinManager skins;
  Kordel::Script::Advertisement::AdvertisementManagerStandIn ads;
  Kordel::Script::RemoteConfig::Interfaces::RemoteConfigStandIn remoteConfig;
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

}  // namespace
