#include "platform/codec/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"

namespace platform::codec {
namespace {

using testing::ReadTestFile;
using testing::TempFolder;
using testing::WriteTestFile;

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Files, ReadTellsMissingFromUnreadable) {
  TempFolder folder;
  WriteTestFile(folder / "plain.json", "{}");
  WriteTestFile(folder / "bom.json", "\xEF\xBB\xBF{}");
  std::filesystem::create_directory(folder / "folder.json");

  struct Case {
    std::string path;
    FileStatus status;
    std::string content;
  };
  const std::vector<Case> cases = {
      {folder / "plain.json", FileStatus::Ok, "{}"},
      {folder / "bom.json", FileStatus::Ok, "{}"},
      {folder / "absent.json", FileStatus::Missing, ""},
      {folder / "no/such/folder.json", FileStatus::Missing, ""},
      {folder / "plain.json/inside", FileStatus::Missing, ""},
      {folder / "folder.json", FileStatus::Unreadable, ""},
  };
  for (const auto& c : cases) {
    const auto result = ReadTextFile(c.path);
    EXPECT_EQ(result.status, c.status) << c.path;
    EXPECT_EQ(result.content, c.content) << c.path;
    EXPECT_EQ(result.error.empty(), c.status == FileStatus::Ok) << c.path << ": " << result.error;
  }
  EXPECT_EQ(ReadBinaryFile(folder / "bom.json").content, "\xEF\xBB\xBF{}");
}

// Only regular files are read, never blocking and never without end.
TEST(Files, ReadsRegularFilesOnlyAndUpToALimit) {
  TempFolder folder;
  const std::string fifo = folder / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder / "zero.json");
  WriteTestFile(folder / "big.json", std::string(4096, ' '));
  for (const std::string& path : {fifo, folder / "zero.json", folder / "big.json"}) {
    const auto result = ReadTextFile(path, 1024);
    EXPECT_EQ(result.status, FileStatus::Unreadable) << path;
    EXPECT_TRUE(result.content.empty()) << path;
    EXPECT_FALSE(result.error.empty()) << path;
  }
  EXPECT_EQ(ReadTextFile(folder / "big.json", 4096).content.size(), 4096u);
}

TEST(Files, CreatesFoldersAndWritesWithTruncation) {
  TempFolder folder;
  const std::string nested = folder / "a/b/c";
  EXPECT_TRUE(CreateDirectories(nested));
  EXPECT_TRUE(CreateDirectories(nested));
  ASSERT_TRUE(WriteFile(nested + "/f.txt", "a longer first text").ok);
  ASSERT_TRUE(WriteFile(nested + "/f.txt", "short").ok);
  EXPECT_EQ(ReadTestFile(nested + "/f.txt"), "short");

  WriteTestFile(folder / "file", "x");
  std::string error;
  EXPECT_FALSE(CreateDirectories(folder / "file/sub", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WriteFile(folder / "file/sub.txt", "x").ok);
}

TEST(Files, AtomicReplaceSwapsTheWholeFileAndLeavesNoTemporaries) {
  TempFolder folder;
  const std::string path = folder / "root.json";
  ASSERT_TRUE(ReplaceFileAtomically(path, "first").ok);
  ASSERT_TRUE(ReplaceFileAtomically(path, "second, longer").ok);
  ASSERT_TRUE(ReplaceFileAtomically(path, "3").ok);
  EXPECT_EQ(ReadTestFile(path), "3");
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"root.json"});
}

// A killed process leaves its temporary behind; a later process may get the same id.
TEST(Files, AtomicReplaceStepsOverStaleTemporariesWhichTheCleanupRemoves) {
  TempFolder folder;
  const std::string path = folder / "root.json";
  for (int counter = 0; counter < 20; ++counter) {
    WriteTestFile(folder / (".root.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter)), "stale");
  }
  WriteTestFile(folder / ".other.json.tmp-1-0", "another file's");
  const FileWriteResult written = ReplaceFileAtomically(path, "new");
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_EQ(ReadTestFile(path), "new");
  EXPECT_EQ(written.stamp, StampOf(path));
  EXPECT_EQ(RemoveStaleTemporaries(path), 20);
  EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{".other.json.tmp-1-0", "root.json"}));
}

TEST(Files, FailedAtomicReplaceKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder / "root.json";
  const std::string old(4096, 'o');
  WriteTestFile(path, old);
  {
    // The disk "fills up" halfway through the new text.
    testing::ScopedFileSizeLimit limit(1024);
    const auto result = ReplaceFileAtomically(path, std::string(8192, 'n'));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
  }
  EXPECT_EQ(ReadTestFile(path), old);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"root.json"});

  WriteTestFile(folder / "file", "x");
  EXPECT_FALSE(ReplaceFileAtomically(folder / "file/root.json", "text").ok);
}

TEST(Files, ListsMatchingRegularFilesInOrder) {
  TempFolder folder;
  for (const char* name : {"b.json", "a.json", "c.txt", ".hidden.json", "a.json.tmp-1", "a.corrupt-1"}) {
    WriteTestFile(folder / name, "{}");
  }
  std::filesystem::create_directory(folder / "dir.json");
  EXPECT_EQ(ListFiles(folder.Path(), "*.json"), (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_EQ(ListFiles(folder / "absent", "*.json"), std::vector<std::string>{});
}

TEST(Files, ExistsDeleteAndMove) {
  TempFolder folder;
  const std::string path = folder / "x.json";
  EXPECT_FALSE(FileExists(path));
  WriteTestFile(path, "1");
  EXPECT_TRUE(FileExists(path));
  EXPECT_FALSE(FileExists(folder.Path()));

  WriteTestFile(folder / "taken", "2");
  EXPECT_FALSE(MoveFile(path, folder / "taken").ok);
  EXPECT_EQ(ReadTestFile(folder / "taken"), "2");
  EXPECT_TRUE(MoveFile(path, folder / "moved").ok);
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(ReadTestFile(folder / "moved"), "1");

  EXPECT_TRUE(DeleteFile(folder / "moved"));
  EXPECT_FALSE(FileExists(folder / "moved"));
  EXPECT_TRUE(DeleteFile(folder / "moved"));
}

}  // namespace
}  // namespace platform::codec
