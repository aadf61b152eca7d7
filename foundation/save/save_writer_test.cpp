#include "foundation/save/save_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "foundation/save/cryptography_model.h"
#include "foundation/save/local_storage.h"
#include "foundation/save/save_reader.h"
#include "foundation/save/testing/save_test_fixture.h"
#include "platform/codec/base64.h"
#include "platform/codec/gzip.h"

namespace KV::Lumo::SaveSystem {
namespace {

namespace codec = platform::codec;
using testing::SaveErrorOf;

struct Progress {
  std::string Name;
  int Level = 0;
  std::vector<std::string> Items;
  bool operator==(const Progress&) const = default;
  static constexpr auto Fields() {
    using codec::Field;
    return std::make_tuple(Field("Name", &Progress::Name), Field("Level", &Progress::Level),
                           Field("Items", &Progress::Items));
  }
};

const Progress kProgress{"Игрок ☃", 12, {"coin 1", "gem 4"}};
const std::string kProgressJson = R"({"data_container":{"Name":"Игрок ☃","Level":12,"Items":["coin 1","gem 4"]}})";
const std::string kPassword = "root password";

SaveSettings Settings(CompressionType compression, SecurityType security) {
  SaveSettings settings;
  settings.CompressionType = compression;
  settings.SecurityType = security;
  if (security == SecurityType::Aes) settings.Password = kPassword;
  return settings;
}

// Each row undoes the file's layers by hand, so that the layering itself is checked.
struct PipelineCase {
  const char* name;
  CompressionType compression;
  SecurityType security;
  std::function<std::string(const std::string&)> undoFile;
};

std::string Gunzip64(const std::string& text) { return codec::Gunzip(codec::Base64Decode(text)); }

const std::vector<PipelineCase> kPipelineCases = {
    {"Plain", CompressionType::None, SecurityType::None, [](const std::string& t) { return t; }},
    {"Base64", CompressionType::None, SecurityType::Base64, [](const std::string& t) { return codec::Base64Decode(t); }},
    {"Aes", CompressionType::None, SecurityType::Aes,
     [](const std::string& t) { return CryptographyModel::AesDecrypt(kPassword, t); }},
    {"Gzip", CompressionType::Gzip, SecurityType::None, Gunzip64},
    // Gzip output is Base64 already: exactly one layer of it.
    {"GzipBase64", CompressionType::Gzip, SecurityType::Base64, Gunzip64},
    {"GzipAes", CompressionType::Gzip, SecurityType::Aes,
     [](const std::string& t) { return Gunzip64(CryptographyModel::AesDecrypt(kPassword, t)); }},
};

void PrintTo(const PipelineCase& c, std::ostream* out) { *out << c.name; }

class SavePipelineTest : public testing::SaveTest, public ::testing::WithParamInterface<PipelineCase> {};

TEST_P(SavePipelineTest, RoundTripsThroughTheFileLayers) {
  const PipelineCase& c = GetParam();
  const SaveSettings settings = Settings(c.compression, c.security);
  SaveWriter::Create("Root", settings).Write("data_container", kProgress).Commit();

  EXPECT_EQ(c.undoFile(ReadRoot("Root")), kProgressJson);
  EXPECT_EQ(SaveReader::Create("Root", settings).Read<Progress>("data_container"), kProgress);
}

INSTANTIATE_TEST_SUITE_P(CompressionBySecurity, SavePipelineTest, ::testing::ValuesIn(kPipelineCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SaveWriterTest = testing::SaveTest;

TEST_F(SaveWriterTest, GzipWritesTheSameTextWithOrWithoutBase64Security) {
  SaveWriter::Create("A", Settings(CompressionType::Gzip, SecurityType::None)).Write("data_container", kProgress).Commit();
  SaveWriter::Create("B", Settings(CompressionType::Gzip, SecurityType::Base64)).Write("data_container", kProgress).Commit();
  SaveWriter::Create("C", Settings(CompressionType::Gzip, SecurityType::Aes)).Write("data_container", kProgress).Commit();
  EXPECT_EQ(ReadRoot("A"), ReadRoot("B"));
  // Aes over gzip: the Base64 gzip text is encrypted and Base64-encoded again.
  EXPECT_EQ(CryptographyModel::AesDecrypt(kPassword, ReadRoot("C")), ReadRoot("A"));
}

TEST_F(SaveWriterTest, ReadingWithOtherSettingsFailsAtTheStepThatCannotBeUndone) {
  struct Case {
    SaveSettings written;
    SaveSettings read;
    std::string error;
  };
  SaveSettings otherPassword = Settings(CompressionType::None, SecurityType::Aes);
  otherPassword.Password = "another password";
  SaveSettings noPassword = Settings(CompressionType::None, SecurityType::Aes);
  noPassword.Password.reset();
  const std::vector<Case> cases = {
      {Settings(CompressionType::Gzip, SecurityType::None), Settings(CompressionType::None, SecurityType::None),
       SaveErrors::DeserialisationFailed},
      // Base64 undone, but the gzip bytes are no JSON.
      {Settings(CompressionType::Gzip, SecurityType::None), Settings(CompressionType::None, SecurityType::Base64),
       SaveErrors::DeserialisationFailed},
      {Settings(CompressionType::None, SecurityType::None), Settings(CompressionType::Gzip, SecurityType::None),
       SaveErrors::DecompressionFailed},
      {Settings(CompressionType::None, SecurityType::Base64), Settings(CompressionType::Gzip, SecurityType::Base64),
       SaveErrors::DecompressionFailed},
      {Settings(CompressionType::None, SecurityType::None), Settings(CompressionType::None, SecurityType::Aes),
       SaveErrors::DecryptionFailed},
      {Settings(CompressionType::None, SecurityType::Aes), otherPassword, SaveErrors::DecryptionFailed},
      {Settings(CompressionType::None, SecurityType::Aes), noPassword, SaveErrors::DecryptionFailed},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SaveWriter::Create("Root", c.written).Write("data_container", kProgress).Commit();
    try {
      SaveReader::Create("Root", c.read);
      ADD_FAILURE() << "case " << i << " read back";
    } catch (const SaveException& error) {
      EXPECT_EQ(error.what(), c.error) << "case " << i;
      EXPECT_FALSE(error.InnerMessage().empty()) << "case " << i;
    }
    // The same mismatch stops a writer, so it cannot overwrite what it could not read.
    EXPECT_EQ(SaveErrorOf([&] { SaveWriter::Create("Root", c.read); }), c.error) << "case " << i;
    LocalStorage::Delete("Root", false);
  }
}

TEST_F(SaveWriterTest, AesWithoutAPasswordFailsToEncrypt) {
  for (const std::optional<std::string>& password : {std::optional<std::string>(), std::optional<std::string>("")}) {
    SaveSettings settings = Settings(CompressionType::None, SecurityType::Aes);
    settings.Password = password;
    auto writer = SaveWriter::Create("Root", settings).Write("data_container", kProgress);
    try {
      writer.Commit();
      ADD_FAILURE() << "committed";
    } catch (const SaveException& error) {
      EXPECT_STREQ(error.what(), SaveErrors::EncryptionFailed);
      EXPECT_NE(error.InnerMessage().find("password"), std::string::npos) << error.InnerMessage();
    }
    EXPECT_FALSE(writer.TryCommit());
    EXPECT_FALSE(SaveBase::ExistsRoot("Root"));
  }
}

TEST_F(SaveWriterTest, RewritingAKeyMovesItLastAndKeepsTheOthers) {
  SaveWriter::Create("Root").Write("first", 1).Write("data_container", kProgress).Write("last", "x").Commit();
  Progress changed = kProgress;
  changed.Level = 13;
  auto writer = SaveWriter::Create("Root");
  EXPECT_EQ(writer.GetAllKeys(), (std::vector<std::string>{"first", "data_container", "last"}));
  writer.Write("data_container", changed).Delete("absent").Commit();
  EXPECT_EQ(ReadRoot("Root"),
            R"({"first":1,"last":"x","data_container":{"Name":"Игрок ☃","Level":13,"Items":["coin 1","gem 4"]}})");

  SaveWriter::Create("Root").Delete("first").Commit();
  const auto reader = SaveReader::Create("Root");
  EXPECT_FALSE(reader.ExistsKey("first"));
  EXPECT_EQ(reader.GetAllKeys(), (std::vector<std::string>{"last", "data_container"}));
}

TEST_F(SaveWriterTest, ReaderFailuresAndTryRead) {
  EXPECT_EQ(SaveErrorOf([] { SaveReader::Create("Missing"); }), SaveErrors::RootDoesNotExist);
  WriteRoot("Empty", "");
  EXPECT_EQ(SaveErrorOf([] { SaveReader::Create("Empty"); }), SaveErrors::RootDoesNotExist);
  EXPECT_TRUE(SaveWriter::Create("Empty").GetAllKeys().empty());
  WriteRoot("List", "[1,2]");
  EXPECT_EQ(SaveErrorOf([] { SaveReader::Create("List"); }), SaveErrors::DeserialisationFailed);

  SaveWriter::Create("Root").Write("data_container", kProgress).Write("number", 5).Commit();
  auto reader = SaveReader::Create("Root");
  EXPECT_EQ(SaveErrorOf([&] { reader.Read<int>("absent"); }), SaveErrors::KeyDoesNotExist);
  EXPECT_EQ(SaveErrorOf([&] { reader.Read<Progress>("number"); }), SaveErrors::DeserialisationFailed);

  Progress progress = kProgress;
  EXPECT_FALSE(reader.TryRead("absent", progress));
  EXPECT_EQ(progress, Progress{});
  int number = 9;
  EXPECT_FALSE(reader.TryRead("data_container", number));
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(reader.TryRead("number", number));
  EXPECT_EQ(number, 5);

  int seen = 0;
  reader.Read<int>("number", [&](int value) { seen = value; }).Read<int>("number", [&](int value) { seen += value; });
  EXPECT_EQ(seen, 10);

  // Reload picks up what was committed since.
  SaveWriter::Create("Root").Write("number", 6).Commit();
  EXPECT_EQ(reader.Read<int>("number"), 5);
  reader.Reload();
  EXPECT_EQ(reader.Read<int>("number"), 6);
}

TEST_F(SaveWriterTest, AFailedWriteKeepsTheOldFile) {
  SaveWriter::Create("Root").Write("data_container", kProgress).Commit();
  const std::string before = ReadRoot("Root");
  auto writer = SaveWriter::Create("Root");
  writer.Write("data_container", std::vector<std::string>(500, "a long enough value to outgrow the limit"));
  {
    platform::testing::ScopedFileSizeLimit limit(before.size());
    EXPECT_EQ(SaveErrorOf([&] { writer.Commit(); }), SaveErrors::FailedToWriteToFile);
    EXPECT_FALSE(writer.TryCommit());
  }
  EXPECT_EQ(ReadRoot("Root"), before);
  EXPECT_EQ(SaveReader::Create("Root").Read<Progress>("data_container"), kProgress);
  EXPECT_EQ(LocalStorage::Files(true), std::vector<std::string>{"Root.json"});

  // A storage location that cannot hold a folder.
  platform::testing::WriteTestFile(folder_ / "blocker", "x");
  SaveGlobalSettings::SetStorageLocation(folder_ / "blocker");
  EXPECT_EQ(SaveErrorOf([] { SaveWriter::Create("Root").Write("k", 1).Commit(); }), SaveErrors::FailedToWriteToFile);
}

TEST_F(SaveWriterTest, ARootThatCannotBeReadIsNotTakenForAMissingOne) {
  // A folder where the file should be: there, but not readable as a file.
  std::filesystem::create_directories(RootFile("Root"));
  EXPECT_EQ(SaveErrorOf([] { SaveWriter::Create("Root"); }), SaveErrors::FailedToLoadFile);
  EXPECT_EQ(SaveErrorOf([] { SaveReader::Create("Root"); }), SaveErrors::FailedToLoadFile);
  EXPECT_TRUE(std::filesystem::is_directory(RootFile("Root")));
}

}  // namespace
}  // namespace KV::Lumo::SaveSystem
