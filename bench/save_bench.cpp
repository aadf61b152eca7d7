// Saving and loading an account-sized record through DataController<T>, side by side with plain
// C++ doing the same work: the record dumped to JSON text by hand-written nlohmann conversions,
// written to a temporary, fsync'ed and renamed over the file. The two saves alternate within
// one loop, so that the disk and the machine treat both alike; `ratio_to_plain` is the
// controller's time over the plain time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codec/base64.h"
#include "platform/codec/gzip.h"
#include "platform/codec/json.h"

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

// The plain counterpart: nlohmann's own conversions, written the way one would by hand.
using PlainJson = nlohmann::ordered_json;

PlainJson PlainToJson(const BenchAccount& a) {
  PlainJson record;
  record["Name"] = a.Name;
  record["Coins"] = a.Coins;
  record["Stars"] = a.Stars;
  record["Tickets"] = a.Tickets;
  record["TicketRefillTime"] = a.TicketRefillTime;
  record["CurrentSkinId"] = a.CurrentSkinId;
  record["CurrentEmotionId"] = a.CurrentEmotionId;
  record["UnlockedEmotions"] = a.UnlockedEmotions;
  record["Sound"] = a.Sound;
  record["RateUsShown"] = a.RateUsShown;
  record["Ads"] = static_cast<int>(a.Ads);
  record["LeaguePoints"] = a.LeaguePoints;
  PlainJson& maps = record["Maps"] = PlainJson::array();
  for (const auto& m : a.Maps) {
    PlainJson& map = maps.emplace_back();
    map["MapId"] = m.MapId;
    map["CurrentChallengeId"] = m.CurrentChallengeId;
    map["MaxChallengeId"] = m.MaxChallengeId;
    map["BestTime"] = platform::codec::FloatToJsonNumber(m.BestTime);
    map["CurrentTime"] = platform::codec::FloatToJsonNumber(m.CurrentTime);
    map["Played"] = m.Played;
    PlainJson& items = map["ProgressItems"] = PlainJson::array();
    for (const auto& i : m.ProgressItems) {
      PlainJson& item = items.emplace_back();
      item["Id"] = i.Id;
      item["Collected"] = i.Collected;
    }
  }
  PlainJson& skins = record["Skins"] = PlainJson::array();
  for (const auto& k : a.Skins) {
    PlainJson& skin = skins.emplace_back();
    skin["Id"] = k.Id;
    skin["Unlocked"] = k.Unlocked;
    skin["AdsWatched"] = k.AdsWatched;
  }
  PlainJson& quests = record["Quests"] = PlainJson::array();
  for (const auto& q : a.Quests) {
    PlainJson& quest = quests.emplace_back();
    quest["Id"] = q.Id;
    quest["Step"] = q.Step;
    quest["CompletedSteps"] = q.CompletedSteps;
  }
  PlainJson root;
  root["data_container"] = std::move(record);
  return root;
}

void PlainSave(const BenchAccount& account, const std::string& path, bool gzip) {
  std::string text = PlainToJson(account).dump();
  if (gzip) text = platform::codec::Base64Encode(platform::codec::Gzip(text));
  const std::string temp = path + ".plain-tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
    std::abort();
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) std::abort();
}

double SecondsOf(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// CPU time of this thread: the share of a save that is the library's work and not the disk's.
double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_DataControllerSave(benchmark::State& state) {
  ScratchData scratch;
  const bool gzip = state.range(0) != 0;
  BenchController controller(gzip ? save::CompressionType::Gzip : save::CompressionType::None);
  controller.Load();  // writes the first file
  const std::string plainPath = scratch.folder / "plain.json";
  PlainSave(controller.Data, plainPath, gzip);
  if (!gzip && platform::codec::ReadTextFile(plainPath).content !=
                   platform::codec::ReadTextFile(save::LocalStorage::FilePath("AccountData", false)).content) {
    state.SkipWithError("the plain save writes another text than the controller");
    return;
  }
  double ours = 0, plain = 0, oursCpu = 0, plainCpu = 0;
  auto timePlain = [&] {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuSeconds();
    PlainSave(controller.Data, plainPath, gzip);
    plainCpu += ThreadCpuSeconds() - cpu;
    plain += SecondsOf(start);
  };
  bool plainFirst = true;
  for (auto _ : state) {
    ++controller.Data.Coins;
    // Turn about, so that neither always finds the disk just flushed by the other.
    if (plainFirst) timePlain();
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuSeconds();
    controller.Save();
    oursCpu += ThreadCpuSeconds() - cpu;
    const double seconds = SecondsOf(start);
    ours += seconds;
    state.SetIterationTime(seconds);
    if (!plainFirst) timePlain();
    plainFirst = !plainFirst;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ratio_to_plain"] = plain > 0 ? ours / plain : 0;
  state.counters["plain_us"] = plain * 1e6 / iterations;
  state.counters["cpu_ratio_to_plain"] = plainCpu > 0 ? oursCpu / plainCpu : 0;
  state.counters["cpu_us"] = oursCpu * 1e6 / iterations;
  state.counters["plain_cpu_us"] = plainCpu * 1e6 / iterations;
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(save::LocalStorage::FilePath("AccountData", false)));
}
BENCHMARK(BM_DataControllerSave)->ArgName("gzip")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
