#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

#include "foundation/account/account_data_controller.h"
#include "foundation/account/application_data_saver.h"
#include "foundation/currency/currency.h"
#include "platform/engine/application.h"
#include "platform/core/clock.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace Kordel::Script::Data {
namespace {

namespace fs = std::filesystem;
using Currencies::CurrencyType;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RecordingAnalytics : IAccountAnalytics {
  std::vector<std::string> events;
  void SendCurrencyChangedEvent(const std::string& type, const std::string& op, int count, const std::string& d,
                                const std::string&, const std::string&) override {
    events.push_back(type + " " + op + " " + std::to_string(count) + " " + d);
  }
  void SendSetEmotionEvent(const std::string& name) override { events.push_back("set emotion " + name); }
  void SendOpenEmotionEvent(const std::string& name, const std::string& s) override {
    events.push_back("open emotion " + name + " " + s);
  }
  void SendAddTicketEvent(const std::string& source, int amount) override {
    events.push_back("ticket " + source + " " + std::to_string(amount));
  }
  void SendCollectedMapItemEvent(const std::string& l, ProgressCollectableItemType, const std::string& id) override {
    events.push_back("item " + l + " " + id);
  }
};

class AccountTest : public ::testing::Test {
 protected:
  AccountTest() {
    platform::Application::SetPersistentDataPath(dir.string());
    platform::Random::InitState(7);
  }
  ~AccountTest() override { fs::remove_all(dir); }

  fs::path RootFile() const { return dir / "QuickSave" / "AccountData.json"; }
  AccountDataController& Loaded() {
    account = std::make_unique<AccountDataController>();
    account->SetAnalytics(analytics);
    account->Load();
    return *account;
  }

  fs::path dir = fs::temp_directory_path() / ("account_test_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::ScopedFakeClock clock{platform::DateTime(2026, 1, 2, 10, 0, 0, platform::DateTimeKind::Utc),
                                  platform::TimeSpan::FromHours(3)};
  platform::LogCapture capture{true};
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::unique_ptr<AccountDataController> account;
};

TEST_F(AccountTest, FirstStartWritesTheDefaultRecordInFieldOrder) {
  auto& controller = Loaded();
  std::string saved = ReadFile(RootFile());
  std::smatch name;
  ASSERT_TRUE(std::regex_search(saved, name, std::regex("\"AccountName\":\"(Player_([0-9]+))\"")));
  int number = std::stoi(name[2]);
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 999);
  std::string golden = ReadFile(fs::path(ASCENDO_SOURCE_DIR) / "foundation/account/testdata/first_run_account.json");
  golden.erase(golden.find_last_not_of("\n") + 1);
  golden.replace(golden.find("<name>"), 6, name[1].str());
  EXPECT_EQ(saved, golden);
  EXPECT_EQ(controller.Currency(), 200);
  EXPECT_TRUE(capture.Contains("Data not loaded!"));
}

TEST_F(AccountTest, ARecordWithUnknownAndMissingFieldsLoadsWithDefaults) {
  fs::create_directories(dir / "QuickSave");
  std::ofstream(RootFile()) << R"({"data_container":{"Currency":55,"Unknown":{"x":1},"AscendoMapsData":[{"MapId":"Forest","MaxAscendoChallengeId":4}]},"other":1})";
  auto& controller = Loaded();
  EXPECT_EQ(controller.Currency(), 55);
  EXPECT_TRUE(controller.IsSoundOn());
  EXPECT_EQ(controller.GetAscendoLocationData("Forest").MaxAscendoChallengeId(), 4);
  EXPECT_TRUE(controller.OpenedEmotion().empty());
  controller.Save();
  EXPECT_NE(ReadFile(RootFile()).find("\"other\":1"), std::string::npos);  // foreign keys stay
}

TEST_F(AccountTest, SavingOperationsReachTheFileAtOnceOthersOnPauseOrFocus) {
  auto& controller = Loaded();
  controller.AddChallengeTickets(-1, "challenge");
  EXPECT_NE(ReadFile(RootFile()).find("\"Tickets\":0"), std::string::npos);
  controller.ChangeCurrency(50, "test", "Meta", "item", false);
  EXPECT_EQ(ReadFile(RootFile()).find("\"Currency\":250"), std::string::npos);

  platform::Engine engine;
  auto& saver = platform::GameObject::Create("Saver").AddComponent<ApplicationDataSaver>();
  saver.AddDataController(&controller);
  engine.GoToBackground();
  EXPECT_NE(ReadFile(RootFile()).find("\"Currency\":250"), std::string::npos);
}

TEST_F(AccountTest, TicketsRefillOnlyUpToOneAndSpendingTheLastStartsTheTimer) {
  auto& controller = Loaded();
  auto before = controller.TimeWhenTicketsShouldBeAdded();
  clock->AdvanceSeconds(60);
  controller.AddChallengeTickets(-1, "challenge");
  EXPECT_EQ(controller.Tickets(), 0);
  EXPECT_EQ(controller.TimeWhenTicketsShouldBeAdded(), clock->LocalNow().AddSeconds(600));
  auto set = controller.TimeWhenTicketsShouldBeAdded();
  controller.AddChallengeTickets(-1, "challenge");  // none left: refill time kept
  EXPECT_EQ(controller.Tickets(), 0);
  EXPECT_EQ(controller.TimeWhenTicketsShouldBeAdded(), set);
  EXPECT_NE(set, before);

  int events = 0;
  auto sub = controller.OnChallengeTicketsChanged.Subscribe([&] { ++events; });
  auto next = clock->LocalNow().AddSeconds(600);
  controller.AddChallengeTicketsByTime(5, next);
  EXPECT_EQ(controller.Tickets(), 1);
  controller.AddChallengeTicketsByTime(5, next.AddSeconds(1));
  EXPECT_EQ(controller.Tickets(), 1);
  EXPECT_EQ(controller.TimeWhenTicketsShouldBeAdded(), next);
  EXPECT_EQ(events, 1);
  controller.AddChallengeTickets(2, "reward");
  EXPECT_EQ(controller.Tickets(), 3);
}

TEST_F(AccountTest, SavePointsCountLeaguePointsAndBestTimeKeepsTheLower) {
  auto& controller = Loaded();
  for (int id : {1, 2, 3}) controller.UpdateAscendoLocationCurrentPointId("Forest", id);
  controller.UpdateAscendoLocationCurrentPointId("Forest", 0);
  controller.UpdateAscendoLocationCurrentPointId("Forest", 1);
  auto& map = controller.GetAscendoLocationData("Forest");
  EXPECT_EQ(controller.LeaguePoint(), 4);
  EXPECT_EQ(map.MaxAscendoChallengeId(), 3);
  struct Case {
    int stored, current, expected;
  };
  for (Case c : {Case{0, 90, 90}, Case{80, 90, 80}, Case{100, 90, 90}}) {
    map.MaxTimeOnMap = c.stored;
    controller.UpdateAscendoLocationCurrentTime("Forest", c.current);
    controller.UpdateAscendoLocationMaxTime("Forest");
    EXPECT_EQ(map.MaxTimeOnMap, c.expected) << c.stored << " vs " << c.current;
  }
  EXPECT_EQ(controller.GetUnlockedMapCount(), 0);
  controller.UnlockMap("Forest");
  EXPECT_EQ(controller.GetUnlockedMapCount(), 1);
}

TEST_F(AccountTest, ProgressItemsAndQuestLookupsFollowTheRecordAcrossAReload) {
  auto& controller = Loaded();
  std::pair<int, ProgressCollectableItemType> last{};
  auto sub = controller.OnProgressItemCollected.Subscribe([&](auto p) { last = p; });
  controller.AddProgressItem("Forest", ProgressCollectableItemType::Coin, "c1", true);
  controller.AddProgressItem("Forest", ProgressCollectableItemType::Coin, "c2", false);
  EXPECT_EQ(last.first, 2);
  EXPECT_TRUE(controller.CheckProgressItemCollected("Forest", ProgressCollectableItemType::Coin, "c1"));
  controller.RemoveProgressItemsByName("Forest", "c1");
  EXPECT_FALSE(controller.CheckProgressItemCollected("Forest", ProgressCollectableItemType::Coin, "c1"));
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"item Forest c1"}));

  QuestData& quest = controller.GetQuestOrCreate(QuestId::HardRopeJump);
  quest.Value = 5;
  EXPECT_EQ(&controller.GetQuestOrCreate(QuestId::HardRopeJump), &quest);
  EXPECT_EQ(controller.Data.Quests->size(), 1u);
  controller.Save();
  controller.GetQuestOrCreate(QuestId::HardRopeJump).Value = 9;  // unsaved
  controller.Load();  // reload: the lookup follows the new record
  EXPECT_EQ(controller.GetQuestOrCreate(QuestId::HardRopeJump).Value, 5);
  EXPECT_EQ(controller.Data.Quests->size(), 1u);

  controller.CompleteStep("s1");
  EXPECT_TRUE(controller.IsStepCompleted("s1"));
  EXPECT_FALSE(controller.IsStepCompleted("s2"));

  // Records handed out stay the records of the account while many others are added.
  AscendoMapData& forest = controller.GetAscendoLocationData("Forest");
  QuestData& rope = controller.GetQuestOrCreate(QuestId::HardRopeJump);
  QuestStepState& step = controller.GetOrCreateStepState("s1");
  for (int i = 0; i < 100; ++i) {
    controller.GetAscendoLocationData("Map" + std::to_string(i));
    controller.GetOrCreateStepState("step" + std::to_string(i));
  }
  for (int q = 1; q <= 12; ++q) controller.GetQuestOrCreate(static_cast<QuestId>(q));
  forest.MaxTimeOnMap = 77;
  rope.Value = 42;
  step.StartValue = 3;
  EXPECT_EQ(controller.GetAscendoLocationData("Forest").MaxTimeOnMap, 77);
  EXPECT_EQ(controller.GetQuestOrCreate(QuestId::HardRopeJump).Value, 42);
  EXPECT_EQ(controller.GetOrCreateStepState("s1").StartValue, 3);
}

TEST_F(AccountTest, CurrencyAndAccountShareOneBalance) {
  auto& controller = Loaded();
  Currencies::CurrencyProvider provider(controller);
  auto& coins = provider.GetCurrency(CurrencyType::Coin);
  std::vector<int> published;
  auto sub = coins.OnCurrencyChanged.Subscribe([&](int v) { published.push_back(v); });

  struct Case {
    int balance, remove;
    bool ok;
    int after;
  };
  for (Case c : {Case{40, -50, false, 40}, Case{50, -50, true, 0}, Case{50, 20, true, 30}}) {
    controller.Data.Currency = c.balance;
    EXPECT_EQ(coins.TryRemoveCurrency(c.remove, "buy", "Shop", "item", false), c.ok);
    EXPECT_EQ(coins.Amount(), c.after);
    EXPECT_EQ(controller.Currency(), c.after);
  }
  published.clear();
  coins.ChangeCurrency(0, "none", "Meta", "", true);
  EXPECT_TRUE(published.empty());
  controller.ChangeCurrency(7, "direct", "Meta", "", false);  // straight through the account
  EXPECT_EQ(coins.Amount(), 37);
  coins.ChangeCurrencyQueue(3, "reward", "Meta", "CurrencyReward", false);
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(controller.Currency(), 40);
  coins.SendQueueInvoke();
  EXPECT_EQ(published, (std::vector<int>{40}));
  EXPECT_FALSE(controller.ChangeCurrency(-41, "overspend", "Meta", "", false));
  EXPECT_EQ(controller.Currency(), 40);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Refused a coin change of -41"));

  auto& stars = provider.GetCurrency(CurrencyType::Star);
  stars.ChangeCurrency(2, "chest", "Meta", "", false);  // stars always reach analytics
  EXPECT_EQ(analytics->events.back(), "Stars add 2 chest");
  try {
    provider.GetCurrency(CurrencyType::Cash);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Currency of type Cash not found.");
  }
}

// A hand-edited or damaged record loads inside the ranges the game works with, each clamp logged.
TEST_F(AccountTest, OutOfRangeFieldsAreClampedOnLoad) {
  fs::create_directories(dir / "QuickSave");
  fs::copy_file(fs::path(ASCENDO_SOURCE_DIR) / "foundation/account/testdata/out_of_range_account.json", RootFile());
  auto& controller = Loaded();
  EXPECT_EQ(controller.Currency(), 0);
  EXPECT_EQ(controller.StarCurrency(), 0);
  EXPECT_EQ(controller.Tickets(), 0);
  EXPECT_EQ(controller.LeaguePoint(), 0);
  EXPECT_EQ(controller.AdsStatus(), AdsStatus::ShowAds);
  const auto& forest = controller.GetAscendoLocationData("Forest");
  EXPECT_EQ(forest.CurrentAscendoChallengeId, 0);
  EXPECT_EQ(forest.CurrentTimeOnMap, 0);
  EXPECT_EQ(forest.MaxTimeOnMap, 0);
  EXPECT_EQ(forest.MaxAscendoChallengeId(), 0);
  EXPECT_EQ(controller.GetQuestOrCreate(QuestId::EasyBallRun).Value, 0);
  EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 10u);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Loaded AdsStatus 99 is out of range; set to ShowAds"));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Loaded Tickets -2147483648 is out of range; set to 0"));
  // Adding a ticket to what was INT_MIN no longer overflows on the way.
  controller.AddChallengeTickets(1, "test");
  EXPECT_EQ(controller.Tickets(), 1);
}

TEST_F(AccountTest, LeaguePointsStopAtTheLargestIntInsteadOfOverflowing) {
  auto& controller = Loaded();
  constexpr int kMax = std::numeric_limits<int>::max();
  controller.Data.LeaguePoint = kMax;
  controller.UpdateAscendoLocationCurrentPointId("Forest", 3);
  EXPECT_EQ(controller.LeaguePoint(), kMax);
  controller.GetAscendoLocationData("Hills").SetMaxAscendoChallengeId(kMax);
  EXPECT_EQ(controller.GetLeaguePoint(), kMax);
}

// Amounts at the ends of the int range are checked without overflowing: a balance that would
// pass the largest value is refused like one that would go below zero, and tickets stop there.
TEST_F(AccountTest, HugeAmountsAreCheckedWithoutOverflow) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  auto& controller = Loaded();
  Currencies::CurrencyProvider provider(controller);
  struct Case {
    int balance, amount;
    bool ok;
    int after;
  };
  for (Case c : {Case{200, kMax, false, 200}, Case{0, kMax, true, kMax}, Case{kMax, 1, false, kMax},
                 Case{200, kMin, false, 200}, Case{kMax, kMin, false, kMax}}) {
    controller.Data.Currency = c.balance;
    controller.Data.StarCurrency = c.balance;
    EXPECT_EQ(controller.ChangeCurrency(c.amount, "huge", "Meta", "", false), c.ok) << c.balance << " " << c.amount;
    EXPECT_EQ(controller.Currency(), c.after);
    EXPECT_EQ(controller.ChangeStarCurrency(c.amount, "huge", "Meta", ""), c.ok) << c.balance << " " << c.amount;
    EXPECT_EQ(controller.StarCurrency(), c.after);
  }
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "would pass the largest balance"));

  controller.Data.Currency = 100;
  auto& coins = provider.GetCurrency(CurrencyType::Coin);
  EXPECT_FALSE(coins.TryRemoveCurrency(kMin, "buy", "Shop", "item", false));
  EXPECT_EQ(controller.Currency(), 100);

  controller.Data.Tickets = 1;
  controller.AddChallengeTickets(kMax, "gift");
  EXPECT_EQ(controller.Tickets(), kMax);
  controller.AddChallengeTickets(kMin, "spend");
  EXPECT_EQ(controller.Tickets(), 0);
}

TEST_F(AccountTest, DataSaverSavesEveryControllerEvenWhenOneFails) {
  struct Failing : KV::Lumo::SaveSystem::IDataController {
    void Save() override { throw std::runtime_error("disk full"); }
  };
  struct Counting : KV::Lumo::SaveSystem::IDataController {
    int saves = 0;
    void Save() override { ++saves; }
  };
  platform::Engine engine;
  auto& saver = platform::GameObject::Create("Saver").AddComponent<ApplicationDataSaver>();
  Failing failing;
  Counting counting;
  saver.AddDataController(&failing);
  saver.AddDataController(&counting);
  engine.GoToBackground();
  engine.ComeToForeground();
  EXPECT_EQ(counting.saves, 4);  // focus loss, pause, resume, focus gain
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Exception, "disk full"));
}

}  // namespace
}  // namespace Kordel::Script::Data
