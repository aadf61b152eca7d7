// Saving and loading an account-sized record through DataController<T>.
// Save reads and parses the root again, replaces the key, serialises, encodes and atomically
// replaces the file (fsync included); Load reads, decodes, parses and maps the record.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/save/data_controller.h"
#include "foundation/save/local_storage.h"
#include "platform/codec/files.h"
#include "platform/engine/application.h"
#include "platform/core/log.h"
#include "platform/testing/temp_folder.h"

namespace {

namespace save = KV::Lumo::SaveSystem;
using platform::codec::Field;

enum class BenchAds { ShowAds = 0, NoAds = 1 };

struct BenchProgressItem {
  std::string Id;
  bool Collected = false;
  static constexpr auto Fields() {
    return std::make_tuple(Field("Id", &BenchProgressItem::Id), Field("Collected", &BenchProgressItem::Collected));
  }
};

struct BenchMap {
  std::string MapId;
  int CurrentChallengeId = 0;
  int MaxChallengeId = 0;
  float BestTime = 0;
  float CurrentTime = 0;
  bool Played = false;
  std::vector<BenchProgressItem> ProgressItems;
  static constexpr auto Fields() {
    return std::make_tuple(Field("MapId", &BenchMap::MapId), Field("CurrentChallengeId", &BenchMap::CurrentChallengeId),
                           Field("MaxChallengeId", &BenchMap::MaxChallengeId), Field("BestTime", &BenchMap::BestTime),
                           Field("CurrentTime", &BenchMap::CurrentTime), Field("Played", &BenchMap::Played),
                           Field("ProgressItems", &BenchMap::ProgressItems));
  }
};

struct BenchSkin {
  std::string Id;
  bool Unlocked = false;
  int AdsWatched = 0;
  static constexpr auto Fields() {
    return std::make_tuple(Field("Id", &BenchSkin::Id), Field("Unlocked", &BenchSkin::Unlocked),
                           Field("AdsWatched", &BenchSkin::AdsWatched));
  }
};

struct BenchQuest {
  std::string Id;
  int Step = 0;
  std::vector<int> CompletedSteps;
  static constexpr auto Fields() {
    return std::make_tuple(Field("Id", &BenchQuest::Id), Field("Step", &BenchQuest::Step),
                           Field("CompletedSteps", &BenchQuest::CompletedSteps));
  }
};

struct BenchAccount {
  std::string Name;
  int Coins = 0;
  int Stars = 0;
  int Tickets = 0;
  std::string TicketRefillTime;
  std::string CurrentSkinId;
  std::string CurrentEmotionId;
  std::vector<std::string> UnlockedEmotions;
  bool Sound = true;
  bool RateUsShown = false;
  BenchAds Ads = BenchAds::ShowAds;
  int LeaguePoints = 0;
  std::vector<BenchMap> Maps;
  std::vector<BenchSkin> Skins;
  std::vector<BenchQuest> Quests;
  static constexpr auto Fields() {
    return std::make_tuple(
        Field("Name", &BenchAccount::Name), Field("Coins", &BenchAccount::Coins), Field("Stars", &BenchAccount::Stars),
        Field("Tickets", &BenchAccount::Tickets), Field("TicketRefillTime", &BenchAccount::TicketRefillTime),
        Field("CurrentSkinId", &BenchAccount::CurrentSkinId), Field("CurrentEmotionId", &BenchAccount::CurrentEmotionId),
        Field("UnlockedEmotions", &BenchAccount::UnlockedEmotions), Field("Sound", &BenchAccount::Sound),
        Field("RateUsShown", &BenchAccount::RateUsShown), Field("Ads", &BenchAccount::Ads),
        Field("LeaguePoints", &BenchAccount::LeaguePoints), Field("Maps", &BenchAccount::Maps),
        Field("Skins", &BenchAccount::Skins), Field("Quests", &BenchAccount::Quests));
  }
};

BenchAccount MakeAccount() {
  BenchAccount account;
  account.Name = "Player_427";
  account.Coins = 12840;
  account.Stars = 311;
  account.Tickets = 1;
  account.TicketRefillTime = "2024-05-01T12:00:04.5000000Z";
  account.CurrentSkinId = "skin_17";
  account.CurrentEmotionId = "ab81136d-a3ad-424d-8c2f-ca0c844777d7";
  for (int i = 0; i < 8; ++i) account.UnlockedEmotions.push_back("emotion-" + std::to_string(i));
  account.LeaguePoints = 930;
  for (int m = 0; m < 30; ++m) {
    BenchMap map{"Map_" + std::to_string(m), m % 17, 17, 312.25f + static_cast<float>(m), 48.5f, true, {}};
    for (int i = 0; i < 25; ++i) map.ProgressItems.push_back({(i % 2 ? "Coin " : "Star ") + std::to_string(i), i % 3 == 0});
    account.Maps.push_back(std::move(map));
  }
  for (int s = 0; s < 50; ++s) account.Skins.push_back({"skin_" + std::to_string(s), s % 4 == 0, s % 3});
  for (int q = 0; q < 20; ++q) account.Quests.push_back({"quest_" + std::to_string(q), q % 5, {1, 2, 3}});
  return account;
}

class BenchController final : public save::DataController<BenchAccount> {
 public:
  explicit BenchController(save::CompressionType compression) { SetCompressionMode(compression); }
  std::string RootName() const override { return "AccountData"; }
  BenchAccount CreateDefaultDataState() override { return MakeAccount(); }
};

struct ScratchData {
  platform::testing::TempFolder folder;
  ScratchData() {
    platform::Log::SetConsoleEnabled(false);
    platform::Application::SetPersistentDataPath(folder.Path());
  }
};

void BM_DataControllerSave(benchmark::State& state) {
  ScratchData scratch;
  BenchController controller(static_cast<save::CompressionType>(state.range(0)));
  controller.Load();  // writes the first file
  for (auto _ : state) {
    ++controller.Data.Coins;
    controller.Save();
  }
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(save::LocalStorage::FilePath("AccountData", false)));
}
BENCHMARK(BM_DataControllerSave)->ArgName("gzip")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DataControllerLoad(benchmark::State& state) {
  ScratchData scratch;
  BenchController controller(static_cast<save::CompressionType>(state.range(0)));
  controller.Load();
  for (auto _ : state) {
    controller.Load();
    benchmark::DoNotOptimize(controller.Data.Coins);
  }
}
BENCHMARK(BM_DataControllerLoad)->ArgName("gzip")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The file step alone (temp file, write, fsync, rename), for the share the disk takes of a save.
void BM_AtomicReplaceOfTheAccountFile(benchmark::State& state) {
  ScratchData scratch;
  BenchController controller(save::CompressionType::None);
  controller.Load();
  const std::string path = save::LocalStorage::FilePath("AccountData", false);
  const std::string text = platform::codec::ReadTextFile(path).content;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::codec::ReplaceFileAtomically(path, text).ok);
  }
}
BENCHMARK(BM_AtomicReplaceOfTheAccountFile)->Unit(benchmark::kMicrosecond);

}  // namespace
