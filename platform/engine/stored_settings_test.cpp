#include "platform/engine/stored_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/codec/json.h"
#include "platform/engine/application.h"
#include "platform/core/log.h"
#include "platform/testing/temp_folder.h"

namespace platform {
namespace {

class StoredSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Application::PersistentDataPath();
    Application::SetPersistentDataPath(folder_ / "data");
    StoredSettings::Reload();
  }
  void TearDown() override {
    StoredSettings::Reload();
    Application::SetPersistentDataPath(previous_);
  }
  std::string SettingsFile() const { return folder_ / "data/settings.json"; }

  testing::TempFolder folder_;
  std::string previous_;
};

TEST_F(StoredSettingsTest, ReadsTheFileOnFirstUseAndWritesOnlyOnSave) {
  testing::WriteTestFile(SettingsFile(), R"({"IsLowEndDevice":1,"Volume":0.5,"Name":"Игрок"})");
  EXPECT_EQ(StoredSettings::GetInt("IsLowEndDevice"), 1);
  EXPECT_EQ(StoredSettings::GetFloat("Volume"), 0.5f);
  EXPECT_EQ(StoredSettings::GetString("Name"), "Игрок");

  StoredSettings::SetInt("IsLowEndDevice", 0);
  StoredSettings::SetFloat("Whole", 2.0f);
  StoredSettings::DeleteKey("Name");
  EXPECT_EQ(testing::ReadTestFile(SettingsFile()), R"({"IsLowEndDevice":1,"Volume":0.5,"Name":"Игрок"})");

  ASSERT_TRUE(StoredSettings::Save());
  StoredSettings::Reload();
  EXPECT_EQ(StoredSettings::GetInt("IsLowEndDevice", 7), 0);
  EXPECT_EQ(StoredSettings::GetFloat("Whole"), 2.0f);
  EXPECT_FALSE(StoredSettings::HasKey("Name"));
  EXPECT_EQ(codec::ParseJsonObject(testing::ReadTestFile(SettingsFile())),
            codec::ParseJsonObject(R"({"IsLowEndDevice":0,"Volume":0.5,"Whole":2.0})"));
}

TEST_F(StoredSettingsTest, ReloadDropsUnsavedChanges) {
  StoredSettings::SetString("Name", "x");
  StoredSettings::Reload();
  EXPECT_FALSE(StoredSettings::HasKey("Name"));
  StoredSettings::SetString("Name", "y");
  ASSERT_TRUE(StoredSettings::Save());
  StoredSettings::DeleteAll();
  EXPECT_FALSE(StoredSettings::HasKey("Name"));
  StoredSettings::Reload();
  EXPECT_EQ(StoredSettings::GetString("Name"), "y");
}

TEST_F(StoredSettingsTest, AValueOfAnotherTypeReadsAsTheDefault) {
  StoredSettings::SetInt("Int", 3);
  StoredSettings::SetFloat("Float", 1.0f);
  StoredSettings::SetString("String", "3");
  ASSERT_TRUE(StoredSettings::Save());
  StoredSettings::Reload();
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  const std::vector<Case> cases = {
      {"Int", 3, -1.0f, "none"}, {"Float", -1, 1.0f, "none"}, {"String", -1, -1.0f, "3"}, {"Absent", -1, -1.0f, "none"}};
  for (const auto& c : cases) {
    EXPECT_EQ(StoredSettings::GetInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(StoredSettings::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
    EXPECT_EQ(StoredSettings::GetString(c.key, "none"), c.asString) << c.key;
  }
}

// A file the game cannot take never stops the start: a number beyond a double, a FIFO that
// would block the open, a link to an endless device, a file far larger than settings are.
TEST_F(StoredSettingsTest, AnUnreadableFileOfAnyKindStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"number out of range", [](const std::string& path) { testing::WriteTestFile(path, R"({"AnalyticsStartCount": 1e400})"); }},
      {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"endless device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"too large", [](const std::string& path) {
         testing::WriteTestFile(path, "{\"a\":\"" + std::string(StoredSettings::MaxFileBytes, 'x') + "\"}");
       }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder_ / "data");
    std::filesystem::create_directories(folder_ / "data");
    c.make(SettingsFile());
    StoredSettings::Reload();
    LogCapture capture(true);
    EXPECT_EQ(StoredSettings::GetInt("AnalyticsStartCount", 7), 7) << c.name;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "settings.json")) << c.name;
  }
}

TEST_F(StoredSettingsTest, AWholeNumberBeyondAnIntReadsAsTheDefault) {
  testing::WriteTestFile(SettingsFile(), R"({"big":4294967297,"huge":18446744073709551615,"low":-2147483649,"max":2147483647})");
  EXPECT_EQ(StoredSettings::GetInt("big", 3), 3);
  EXPECT_EQ(StoredSettings::GetInt("huge", 3), 3);
  EXPECT_EQ(StoredSettings::GetInt("low", 3), 3);
  EXPECT_EQ(StoredSettings::GetInt("max", 3), 2147483647);
}

TEST_F(StoredSettingsTest, ADamagedFileStartsEmptyAndAFailedSaveReportsFalse) {
  LogCapture capture(true);
  testing::WriteTestFile(SettingsFile(), "{\"IsLowEndDevice\":");
  EXPECT_FALSE(StoredSettings::HasKey("IsLowEndDevice"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "settings.json"));

  testing::WriteTestFile(folder_ / "blocker", "a file where the folder should be");
  Application::SetPersistentDataPath(folder_ / "blocker/data");
  StoredSettings::Reload();
  StoredSettings::SetInt("IsLowEndDevice", 1);
  EXPECT_FALSE(StoredSettings::Save());
}

}  // namespace
}  // namespace platform
