#include "foundation/save/data_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "foundation/save/local_storage.h"
#include "platform/codec/base64.h"
#include "platform/codec/gzip.h"
#include "platform/core/clock.h"
#include "foundation/save/testing/save_test_fixture.h"
#include "platform/core/log.h"

namespace KV::Lumo::SaveSystem {
namespace {

namespace codec = platform::codec;
using platform::LogCapture;
using platform::LogLevel;

enum class AdsMode { ShowAds = 0, NoAds = 1 };

struct Quest {
  std::string Id;
  int Step = 0;
  bool operator==(const Quest&) const = default;
  static constexpr auto Fields() {
    using codec::Field;
    return std::make_tuple(Field("Id", &Quest::Id), Field("Step", &Quest::Step));
  }
};

struct Account {
  std::string Name;
  int Coins = 0;
  AdsMode Ads = AdsMode::ShowAds;
  std::optional<int> LastMap;
  std::vector<Quest> Quests;
  bool operator==(const Account&) const = default;
  static constexpr auto Fields() {
    using codec::Field;
    return std::make_tuple(Field("Name", &Account::Name), Field("Coins", &Account::Coins), Field("Ads", &Account::Ads),
                           Field("LastMap", &Account::LastMap), Field("Quests", &Account::Quests));
  }
};

class AccountController final : public DataController<Account> {
 public:
  explicit AccountController(CompressionType compression = CompressionType::None) { SetCompressionMode(compression); }
  std::string RootName() const override { return "AccountData"; }
  Account CreateDefaultDataState() override {
    ++defaultsMade;
    return Account{"Player_7", 200, AdsMode::ShowAds, std::nullopt, {}};
  }
  int defaultsMade = 0;
};

const std::string kDefaultRoot = R"({"data_container":{"Name":"Player_7","Coins":200,"Ads":0,"LastMap":null,"Quests":[]}})";

using DataControllerTest = testing::SaveTest;

TEST_F(DataControllerTest, FirstStartWithoutAFolderWritesTheDefaultState) {
  ASSERT_FALSE(std::filesystem::exists(DataFolder()));
  LogCapture capture(true);
  AccountController controller;
  std::vector<Account> loaded;
  controller.OnLoadData.Add([&](const Account& account) { loaded.push_back(account); });
  controller.Load();

  EXPECT_EQ(ReadRoot("AccountData"), kDefaultRoot);
  EXPECT_EQ(controller.defaultsMade, 1);
  EXPECT_EQ(loaded, std::vector<Account>{controller.Data});
  EXPECT_EQ(capture.Lines(LogLevel::Info), std::vector<std::string>{"Data not loaded! - " + platform::FullTypeName<Account>()});
  EXPECT_TRUE(platform::FullTypeName<Account>().starts_with("KV.Lumo.SaveSystem."));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(DataControllerTest, LoadsWhatWasSavedAndKeepsOtherKeysOfTheRoot) {
  for (const CompressionType compression : {CompressionType::None, CompressionType::Gzip}) {
    LocalStorage::Delete("AccountData", false);
    AccountController first(compression);
    first.Load();
    first.Data.Coins = 350;
    first.Data.LastMap = 4;
    first.Data.Quests = {{"daily", 2}};
    first.Save();
    SaveSettings settings;
    settings.CompressionType = compression;
    SaveWriter::Create("AccountData", settings).Write("other", "kept").Commit();
    first.Save();

    AccountController second(compression);
    second.Load();
    EXPECT_EQ(second.defaultsMade, 0);
    EXPECT_EQ(second.Data, first.Data);
    EXPECT_EQ(SaveReader::Create("AccountData", settings).GetAllKeys(),
              (std::vector<std::string>{"other", "data_container"}));
  }
}

TEST_F(DataControllerTest, ANullRecordLoadsAsTheDefaultState) {
  WriteRoot("AccountData", R"({"data_container":null})");
  AccountController controller;
  controller.Load();
  EXPECT_EQ(controller.defaultsMade, 1);
  EXPECT_EQ(ReadRoot("AccountData"), kDefaultRoot);
}

// A root that is there but cannot be read back must not stop every later start.
TEST_F(DataControllerTest, AnUnreadableRootIsSetAsideAndTheDefaultsLoad) {
  struct Case {
    const char* name;
    std::string content;
    CompressionType readWith;
  };
  const std::vector<Case> cases = {
      {"torn write", R"({"data_container":{"Name":"Play)", CompressionType::None},
      {"no object", "[]", CompressionType::None},
      {"missing key", R"({"other":1})", CompressionType::None},
      {"wrong kind", R"({"data_container":{"Coins":"many"}})", CompressionType::None},
      {"other settings", kDefaultRoot, CompressionType::Gzip},
      {"binary junk", std::string("\x1f\x8b\x08\x00\xff", 5), CompressionType::None},
  };
  const std::regex asideName(R"(AccountData\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
  for (const auto& c : cases) {
    std::filesystem::remove_all(SaveFolder());
    WriteRoot("AccountData", c.content);
    LogCapture capture(true);
    AccountController controller(c.readWith);
    EXPECT_NO_THROW(controller.Load()) << c.name;

    EXPECT_EQ(controller.defaultsMade, 1) << c.name;
    EXPECT_EQ(controller.Data.Coins, 200) << c.name;
    EXPECT_EQ(SaveReader::Create("AccountData", SaveSettings{{}, c.readWith, {}}).Read<Account>("data_container"),
              controller.Data)
        << c.name;
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
      const std::string name = entry.path().filename().string();
      if (name != "AccountData.json") aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u) << c.name;
    EXPECT_TRUE(std::regex_match(aside[0], asideName)) << aside[0];
    EXPECT_EQ(platform::testing::ReadTestFile(SaveFolder() + "/" + aside[0]), c.content) << c.name;
    EXPECT_EQ(LocalStorage::Files(false), std::vector<std::string>{"AccountData"}) << c.name;
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u) << c.name;
    EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("'AccountData'"), std::string::npos) << capture.Lines()[0];

    controller.Data.Coins = 1;
    EXPECT_NO_THROW(controller.Save()) << c.name;
  }
}

std::vector<std::string> SetAsideCopies(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("AccountData.corrupt-")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Roots no reader may take on: nesting that would run the stack out, a gzip root that inflates
// past the root limit, a file far larger than any root. Each is set aside like a damaged one.
TEST_F(DataControllerTest, OversizedAndOverdeepRootsAreSetAside) {
  const std::string deep = "{\"data_container\":" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
  const std::string inflating = codec::Base64Encode(codec::Gzip(
      "{\"data_container\":{\"Name\":\"" + std::string(LocalStorage::MaxRootBytes, 'a') + "\"}}"));
  const std::string huge = "{\"data_container\":{\"Name\":\"" + std::string(LocalStorage::MaxRootBytes, 'b') + "\"}}";
  struct Case {
    const char* name;
    const std::string& content;
    CompressionType compression;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"nested 50,000 deep", deep, CompressionType::None, "nested deeper"},
      {"gzip past the limit", inflating, CompressionType::Gzip, "inflates to more than"},
      {"file past the limit", huge, CompressionType::None, "larger than"},
  };
  ASSERT_LT(inflating.size(), LocalStorage::MaxRootBytes / 100);
  for (const auto& c : cases) {
    std::filesystem::remove_all(SaveFolder());
    WriteRoot("AccountData", c.content);
    LogCapture capture(true);
    AccountController controller(c.compression);
    ASSERT_NO_THROW(controller.Load()) << c.name;
    EXPECT_EQ(controller.defaultsMade, 1) << c.name;
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u) << c.name;
    EXPECT_NE(capture.Lines(LogLevel::Error)[0].find(c.reason), std::string::npos) << capture.Lines(LogLevel::Error)[0];
    EXPECT_EQ(SetAsideCopies(SaveFolder()).size(), 1u) << c.name;
    controller.Data.Coins = 5;
    EXPECT_NO_THROW(controller.Save()) << c.name;
  }
}

TEST_F(DataControllerTest, OnlyTheNewestSetAsideCopiesAreKept) {
  platform::ScopedFakeClock clock{platform::DateTime(2026, 3, 1, 12, 0, 0, platform::DateTimeKind::Utc)};
  for (int start = 1; start <= 6; ++start) {
    WriteRoot("AccountData", "damage " + std::to_string(start));
    LogCapture capture(true);
    AccountController controller;
    controller.Load();
    // Two of them in the same second.
    if (start != 4) clock->AdvanceSeconds(1);
  }
  const auto kept = SetAsideCopies(SaveFolder());
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(detail::kKeptUnreadableCopies));
  std::vector<std::string> contents;
  for (const auto& name : kept) contents.push_back(platform::testing::ReadTestFile(SaveFolder() + "/" + name));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"damage 4", "damage 5", "damage 6"}));
}

TEST_F(DataControllerTest, LoadRemovesTheTemporariesOfInterruptedSaves) {
  WriteRoot("AccountData", kDefaultRoot);
  const std::vector<std::string> stale = {".AccountData.json.tmp-4242-0", ".AccountData.json.tmp-7-13"};
  for (const auto& name : stale) platform::testing::WriteTestFile(SaveFolder() + "/" + name, "{\"data_cont");
  platform::testing::WriteTestFile(SaveFolder() + "/.Analytics.json.tmp-7-1", "{}");
  AccountController controller;
  controller.Load();
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(SaveFolder() + "/" + name)) << name;
  EXPECT_TRUE(std::filesystem::exists(SaveFolder() + "/.Analytics.json.tmp-7-1"));
}

// Saves need not read their own file back, but what another program wrote since is still merged,
// however it wrote it.
TEST_F(DataControllerTest, KeysAnotherProgramWroteBetweenSavesAreKept) {
  AccountController controller;
  controller.Load();
  controller.Save();
  // In place, as a plain write does.
  WriteRoot("AccountData", R"({"theirs":1,"data_container":{"Name":"old"}})");
  controller.Data.Coins = 1;
  controller.Save();
  EXPECT_EQ(SaveReader::Create("AccountData").GetAllKeys(), (std::vector<std::string>{"theirs", "data_container"}));
  // By replacing the file.
  SaveWriter::Create("AccountData").Write("again", 2).Commit();
  controller.Data.Coins = 2;
  controller.Save();
  controller.Save();
  auto reader = SaveReader::Create("AccountData");
  EXPECT_EQ(reader.GetAllKeys(), (std::vector<std::string>{"theirs", "again", "data_container"}));
  EXPECT_EQ(reader.Read<Account>("data_container").Coins, 2);
  // Deleted under it: only the record is written again.
  LocalStorage::Delete("AccountData", false);
  controller.Save();
  EXPECT_EQ(SaveReader::Create("AccountData").GetAllKeys(), std::vector<std::string>{"data_container"});
}

TEST_F(DataControllerTest, TwoDamagedStartsInOneSecondKeepBothCopies) {
  for (const char* content : {"first damage", "second damage"}) {
    WriteRoot("AccountData", content);
    LogCapture capture(true);
    AccountController controller;
    controller.Load();
  }
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
    const std::string name = entry.path().filename().string();
    if (name != "AccountData.json") kept.push_back(platform::testing::ReadTestFile(entry.path().string()));
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(DataControllerTest, SavingOverADamagedRootRaisesAndLeavesItAlone) {
  AccountController controller;
  controller.Load();
  const std::vector<std::string> damaged = {
      R"({"data_container":{"Name":"Play)",
      R"({"other":1,"data_container":{"Quests":[{"Id":"a"},]}})",
      "{\"data_container\":\"\xff\"}",
  };
  for (const auto& text : damaged) {
    WriteRoot("AccountData", text);
    EXPECT_EQ(testing::SaveErrorOf([&] { controller.Save(); }), SaveErrors::DeserialisationFailed) << text;
    EXPECT_EQ(ReadRoot("AccountData"), text);
  }
}

TEST_F(DataControllerTest, AFailedSaveRaisesAndKeepsTheFile) {
  AccountController controller;
  controller.Load();
  controller.Data.Quests.assign(200, Quest{"a quest id long enough to outgrow the old file", 1});
  {
    platform::testing::ScopedFileSizeLimit limit(kDefaultRoot.size());
    EXPECT_EQ(testing::SaveErrorOf([&] { controller.Save(); }), SaveErrors::FailedToWriteToFile);
  }
  EXPECT_EQ(ReadRoot("AccountData"), kDefaultRoot);
}

// A first start on a full disk or a folder that cannot be written: the game goes on with the
// state in memory, says which root and why, and the next save tries again.
TEST_F(DataControllerTest, AFirstStartThatCannotWriteGoesOnInMemoryAndTheNextSaveTriesAgain) {
  LogCapture capture(true);
  AccountController controller;
  {
    platform::testing::ScopedFileSizeLimit full(0);
    EXPECT_NO_THROW(controller.Load());
  }
  EXPECT_EQ(controller.Data.Coins, 200);
  EXPECT_FALSE(std::filesystem::exists(RootFile("AccountData")));
  ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
  const std::string error = capture.Lines(LogLevel::Error)[0];
  EXPECT_NE(error.find("'AccountData'"), std::string::npos) << error;
  EXPECT_NE(error.find(SaveErrors::FailedToWriteToFile), std::string::npos) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;

  controller.Data.Coins = 5;
  controller.Save();
  AccountController reloaded;
  reloaded.Load();
  EXPECT_EQ(reloaded.Data.Coins, 5);
}

// A root that is there but cannot be read at all (an input-output error) is not damaged: it is
// neither set aside nor written over with the first-start state.
TEST_F(DataControllerTest, ARootThatCannotBeReadIsLeftAsItIs) {
  std::filesystem::create_directories(SaveFolder());
  std::filesystem::create_symlink("/proc/self/mem", RootFile("AccountData"));
  LogCapture capture(true);
  AccountController controller;
  EXPECT_NO_THROW(controller.Load());
  EXPECT_EQ(controller.Data.Coins, 200);
  ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_NE(capture.Lines(LogLevel::Error)[0].find("'AccountData'"), std::string::npos);

  controller.Data.Coins = 5;
  EXPECT_EQ(testing::SaveErrorOf([&] { controller.Save(); }), SaveErrors::FailedToLoadFile);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SaveFolder()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"AccountData.json"});
  EXPECT_TRUE(std::filesystem::is_symlink(RootFile("AccountData")));
}

TEST_F(DataControllerTest, SettingsPropertiesAndLoadSubscribers) {
  AccountController controller;
  controller.SetSecurityMode(SecurityType::Aes);
  controller.SetPassword("from the owner");
  EXPECT_EQ(controller.SecurityMode(), SecurityType::Aes);
  EXPECT_EQ(controller.Password(), std::optional<std::string>("from the owner"));
  EXPECT_EQ(controller.KeyName(), "data_container");

  int calls = 0;
  const auto token = controller.OnLoadData.Add([&](const Account&) { ++calls; });
  controller.Load();
  controller.OnLoadData.Remove(token);
  controller.Load();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(controller.defaultsMade, 1);
  EXPECT_NE(ReadRoot("AccountData").find_first_of('{'), 0u);  // encrypted, not plain JSON
}

}  // namespace
}  // namespace KV::Lumo::SaveSystem
