#include "foundation/utility/key_value_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utility/guid_asset.h"
#include "foundation/utility/key_value_config_extension.h"
#include "foundation/utility/utility_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/testing/content_test_types.h"

namespace Kordel::Script::Core::Configs {
namespace {

using Extensions::KeyValueConfigExtension;

enum class IconSource { Shop = 0, Chest = 1, Quest = 2 };

class IconConfig : public KeyValueConfig<IconSource, std::string> {};
using NameScores = KeyValueConfig<std::string, int>;

constexpr const char* kGuid = "0a0a0a0a-0000-4000-8000-000000000001";

class KeyValueConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool once = [] {
      platform::TypeRegistry::Enum<IconSource>("Kordel.Script.Testing.IconSource")
          .Value("Shop", IconSource::Shop)
          .Value("Chest", IconSource::Chest)
          .Value("Quest", IconSource::Quest);
      RegisterKeyValueConfig<IconConfig>("Kordel.Script.Testing.IconConfig", "Kordel.Script.Testing.IconConfig+Entry");
      RegisterKeyValueConfig<NameScores>("Kordel.Script.Testing.NameScores", "Kordel.Script.Testing.NameScores+Entry");
      return true;
    }();
    (void)once;
  }

  void Write(const std::string& path, const std::string& type, const std::string& entries) {
    content.Write(path, R"({"$type": ")" + type + R"(", "guid": ")" + kGuid + R"(", "_entries": )" + entries + "}");
  }

  platform::LogCapture log{true};
  platform::testing::TempContent content;
};

TEST_F(KeyValueConfigTest, AuthoredEntriesAreLookedUpByKey) {
  Write("Configs/Icons", "IconConfig",
        R"([{"Key": "Chest", "Value": "chest_icon"}, {"Key": 2, "Value": "quest_icon"}])");
  auto config = platform::Resources::Load<IconConfig>("Configs/Icons");
  ASSERT_TRUE(config);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(config->AssetGuid(), kGuid);

  std::string value = "untouched";
  EXPECT_TRUE(KeyValueConfigExtension::TryGetValue(config.get(), IconSource::Quest, value));
  EXPECT_EQ(value, "quest_icon");
  EXPECT_FALSE(KeyValueConfigExtension::TryGetValue(config.get(), IconSource::Shop, value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(KeyValueConfigExtension::GetValueOrDefault(config.get(), IconSource::Chest, "none"), "chest_icon");
  EXPECT_EQ(KeyValueConfigExtension::GetValueOrDefault(config.get(), IconSource::Shop, "none"), "none");

  const IconConfig* missing = nullptr;
  value = "untouched";
  EXPECT_FALSE(KeyValueConfigExtension::TryGetValue(missing, IconSource::Chest, value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(KeyValueConfigExtension::GetValueOrDefault(missing, IconSource::Chest, "none"), "none");
}

TEST_F(KeyValueConfigTest, DuplicateKeysKeepTheFirstEntryAndAreReported) {
  Write("Configs/Scores", "NameScores",
        R"([{"Key": "ann", "Value": 1}, {"Key": "bob", "Value": 2}, {"Key": "ann", "Value": 3},
            {"Key": "cid", "Value": 4}, {"Key": "bob", "Value": 5}, {"Key": "ann", "Value": 6}])");
  auto config = platform::Resources::Load<NameScores>("Configs/Scores");
  ASSERT_TRUE(config);
  // The load reports each repeated key once, in the order they first repeat.
  EXPECT_EQ(log.Lines(platform::LogLevel::Error),
            std::vector<std::string>{"content/Configs/Scores.json: Duplicate keys found in Scores: ann, bob. Only the "
                                     "first occurrence will be used in the dictionary."});
  log.Clear();

  EXPECT_EQ(KeyValueConfigExtension::GetValueOrDefault(config.get(), "ann", -1), 1);
  EXPECT_EQ(KeyValueConfigExtension::GetValueOrDefault(config.get(), "bob", -1), 2);
  EXPECT_EQ(KeyValueConfigExtension::GetValueOrDefault(config.get(), "cid", -1), 4);
  EXPECT_EQ(config->EntriesMap().size(), 3u);
  EXPECT_EQ(log.Lines(platform::LogLevel::Error),
            std::vector<std::string>{"Error creating dictionary for Scores: Duplicate keys found. An item with the "
                                     "same key has already been added. Key: ann"});
  config->EntriesMap();
  EXPECT_EQ(log.Lines().size(), 1u);  // built once
}

TEST_F(KeyValueConfigTest, ChangedEntriesRebuildTheMapAndWarnOnRepeats) {
  NameScores config;
  config.SetIdentity(kGuid, "Configs/Scores", "Scores");
  config.SetEntries({{"a", 1}});
  EXPECT_EQ(KeyValueConfigExtension::GetValueOrDefault(&config, "a", 0), 1);
  config.SetEntries({{"a", 2}, {"a", 3}});
  EXPECT_EQ(KeyValueConfigExtension::GetValueOrDefault(&config, "a", 0), 2);
  EXPECT_EQ(log.Lines(platform::LogLevel::Warning),
            std::vector<std::string>{
                "Duplicate keys found in Scores: a. Only the first occurrence will be used in the dictionary."});
}

class Skin : public Utility::GuidAsset {
 public:
  std::string title;
};

TEST_F(KeyValueConfigTest, GuidAssetsAreFoundByTheirAuthoredGuid) {
  static const bool once = [] {
    Utility::RegisterUtilityTypes();
    platform::TypeRegistry::Asset<Skin>("Kordel.Script.Testing.Skin")
        .Base<Utility::GuidAsset>()
        .Field("title", &Skin::title);
    return true;
  }();
  (void)once;
  content.Write("Skins/Red", R"({"$type": "Skin", "guid": "0b0b0b0b-0000-4000-8000-000000000002", "title": "Red"})");
  auto skin = platform::Assets::ByGuid<Skin>("0b0b0b0b-0000-4000-8000-000000000002");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->Guid(), "0b0b0b0b-0000-4000-8000-000000000002");
  EXPECT_EQ(skin->title, "Red");
  EXPECT_TRUE(platform::TypeRegistry::Find<Skin>()->IsOrDerives<Utility::GuidAsset>());
}

}  // namespace
}  // namespace Kordel::Script::Core::Configs
