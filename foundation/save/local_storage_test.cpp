#include "foundation/save/local_storage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/save/save_raw.h"
#include "foundation/save/testing/save_test_fixture.h"

namespace KV::Lumo::SaveSystem {
namespace {

using LocalStorageTest = testing::SaveTest;

TEST_F(LocalStorageTest, FilesLiveInQuickSaveUnderTheStorageLocation) {
  EXPECT_EQ(LocalStorage::BasePath(), SaveFolder());
  EXPECT_TRUE(LocalStorage::Files(true).empty());
  EXPECT_TRUE(std::filesystem::is_directory(SaveFolder()));  // listing made the folder

  ASSERT_TRUE(LocalStorage::SaveString("Beta", false, "{\"b\":1}"));
  ASSERT_TRUE(LocalStorage::SaveString("Alpha.json", true, "{}"));
  ASSERT_TRUE(LocalStorage::SaveBytes("notes.txt", true, {'x', 0, 'y'}));
  EXPECT_EQ(ReadRoot("Beta"), "{\"b\":1}");
  EXPECT_EQ(LocalStorage::Files(true), (std::vector<std::string>{"Alpha.json", "Beta.json"}));
  EXPECT_EQ(LocalStorage::Files(false), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(LocalStorage::LoadBytes("notes.txt", true), (std::vector<std::uint8_t>{'x', 0, 'y'}));
  EXPECT_TRUE(LocalStorage::Exists("Beta", false));
  EXPECT_FALSE(LocalStorage::Exists("Beta", true));

  LocalStorage::Delete("Beta", false);
  LocalStorage::Delete("Beta", false);
  EXPECT_FALSE(LocalStorage::Exists("Beta", false));

  SaveGlobalSettings::SetStorageLocation(folder_ / "elsewhere");
  EXPECT_EQ(LocalStorage::BasePath(), folder_ / "elsewhere/QuickSave");
  EXPECT_FALSE(LocalStorage::Exists("Alpha", false));
}

TEST_F(LocalStorageTest, ReadsTellMissingFromUnreadable) {
  std::filesystem::create_directories(RootFile("Folder"));
  EXPECT_EQ(LocalStorage::ReadString("Absent", false).status, platform::codec::FileStatus::Missing);
  EXPECT_EQ(LocalStorage::ReadString("Folder", false).status, platform::codec::FileStatus::Unreadable);
  EXPECT_EQ(LocalStorage::LoadString("Absent", false), std::nullopt);
  EXPECT_EQ(LocalStorage::LoadString("Folder", false), std::nullopt);
}

TEST_F(LocalStorageTest, NamesCannotLeaveTheSaveFolder) {
  platform::testing::WriteTestFile(DataFolder() + "/outside.json", "{}");
  for (const char* name : {"../outside", "sub/file", "/etc/passwd"}) {
    EXPECT_FALSE(LocalStorage::SaveString(name, false, "{}")) << name;
    EXPECT_FALSE(LocalStorage::Exists(name, false)) << name;
    EXPECT_EQ(LocalStorage::LoadString(name, false), std::nullopt) << name;
    LocalStorage::Delete(name, false);
  }
  EXPECT_EQ(platform::testing::ReadTestFile(DataFolder() + "/outside.json"), "{}");
  for (const char* name : {"..", ".", ""}) EXPECT_FALSE(LocalStorage::SaveString(name, true, "{}")) << name;
}

using SaveRawTest = testing::SaveTest;

TEST_F(SaveRawTest, RawFilesUseTheRootLayersAndRaiseTheirTexts) {
  SaveSettings gzip;
  gzip.CompressionType = CompressionType::Gzip;
  SaveRaw::SaveString("offers.txt", "raw ☃ text", gzip);
  EXPECT_TRUE(SaveRaw::Exists("offers.txt"));
  EXPECT_EQ(SaveRaw::LoadString("offers.txt", gzip), "raw ☃ text");
  SaveRaw::SaveString("plain.txt", "plain {} text");
  EXPECT_EQ(SaveRaw::LoadString("plain.txt"), "plain {} text");
  EXPECT_EQ(testing::SaveErrorOf([] { SaveRaw::LoadString("plain.txt", SaveSettings{SecurityType::Base64, {}, {}}); }),
            SaveErrors::DecryptionFailed);
  EXPECT_EQ(testing::SaveErrorOf([&] { SaveRaw::LoadString("plain.txt", gzip); }), SaveErrors::DecompressionFailed);

  SaveRaw::SaveBytes("blob.json", {1, 2, 3});
  EXPECT_EQ(SaveRaw::LoadBytes("blob.json"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(SaveRaw::GetAllFiles(), std::vector<std::string>{"blob"});  // roots only: the .txt files are not listed
  SaveRaw::Delete("blob.json");
  EXPECT_EQ(testing::SaveErrorOf([] { SaveRaw::LoadBytes("blob.json"); }), SaveErrors::FailedToLoadFile);
  EXPECT_EQ(testing::SaveErrorOf([] { SaveRaw::LoadString("absent.txt"); }), SaveErrors::FailedToLoadFile);
  EXPECT_EQ(testing::SaveErrorOf([] { SaveRaw::SaveString("a/b", "x"); }), SaveErrors::FailedToWriteToFile);
  EXPECT_EQ(testing::SaveErrorOf([] { SaveRaw::SaveString("x", "y", SaveSettings{SecurityType::Aes, {}, {}}); }),
            SaveErrors::EncryptionFailed);
}

}  // namespace
}  // namespace KV::Lumo::SaveSystem
