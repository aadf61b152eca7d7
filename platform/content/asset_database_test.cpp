#include "platform/content/asset_database.h"

#include <gtest/gtest.h>

#include "platform/content/content_validator.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace platform {
namespace {

using testing::Tuning;

constexpr const char* kGuidA = "aaaaaaaa-0000-4000-8000-000000000001";
constexpr const char* kGuidB = "bbbbbbbb-0000-4000-8000-000000000002";

class AssetDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterContentTestTypes();
    content.Write("Configs/Items/B", std::string(R"({"$type": "Test.Content.Tuning", "guid": ")") + kGuidB +
                                         R"(", "speed": 2, "next": {"guid": ")" + kGuidA + R"("}})");
    content.Write("Configs/Items/A", std::string(R"({"$type": "Tuning", "guid": ")") + kGuidA +
                                         R"(", "speed": 1, "steps": [3, 4], "next": {"path": "Configs/Items/B"}})");
    content.Write("Window/Shop", R"({"objects": [{"name": "Shop"}]})");
  }
  testing::TempContent content;
  Engine engine;
};

TEST_F(AssetDatabaseTest, ConfigsLoadOnceAndAreSharedByPathAndGuid) {
  auto a = Resources::Load<Tuning>("Configs/Items/A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->AssetGuid(), kGuidA);
  EXPECT_EQ(a->AssetName(), "A");
  EXPECT_EQ(a->steps, (std::vector<int>{3, 4}));
  EXPECT_EQ(Resources::Load<Tuning>("Configs/Items/A"), a);
  EXPECT_EQ(Assets::ByGuid<Tuning>(kGuidA), a);
  // Assets naming each other resolve to the shared instances.
  ASSERT_TRUE(a->next);
  EXPECT_EQ(a->next->next.Get(), a.get());
  EXPECT_EQ(a->next.Get(), Assets::ByGuid<Tuning>(kGuidB).get());

  EXPECT_EQ(Resources::Load<Tuning>("Configs/Items/Missing"), nullptr);
  EXPECT_EQ(Resources::Load<Tuning>("Window/Shop"), nullptr);
  EXPECT_EQ(Assets::ByGuid<Tuning>("cccccccc-0000-4000-8000-000000000003"), nullptr);
  auto shop = Resources::Load<Template>("Window/Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Name(), "Shop");
}

TEST_F(AssetDatabaseTest, LoadAllGoesInPathOrder) {
  auto all = Resources::LoadAll<Tuning>("Configs/Items");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->AssetPath(), "Configs/Items/A");
  EXPECT_EQ(all[1]->AssetPath(), "Configs/Items/B");
  EXPECT_TRUE(Resources::LoadAll<Tuning>("Configs/Quests").empty());
  EXPECT_EQ(Resources::LoadAll<Template>("Window").size(), 1u);
}

TEST_F(AssetDatabaseTest, UnloadUnusedDropsOnlyWhatNobodyHolds) {
  content.Write("Configs/Alone", R"({"$type": "Tuning", "guid": "cccccccc-0000-4000-8000-000000000003"})");
  std::weak_ptr<Tuning> alone = Resources::Load<Tuning>("Configs/Alone");
  auto shop = Resources::Load<Template>("Window/Shop");
  auto kept = Resources::Load<Tuning>("Configs/Alone");
  kept.reset();
  Resources::UnloadUnused();
  EXPECT_TRUE(alone.expired());
  EXPECT_EQ(Resources::Load<Template>("Window/Shop"), shop);
  // Loading again reads the file again.
  EXPECT_NE(Resources::Load<Tuning>("Configs/Alone"), nullptr);
}

TEST_F(AssetDatabaseTest, ValidatorReportsEveryBrokenFileWithItsPath) {
  content.Write("Configs/BadJson", R"({"$type": "Tuning", )");
  content.Write("Configs/BadType", R"({"$type": "Test.Content.Nothing", "guid": "dddddddd-0000-4000-8000-000000000004"})");
  content.Write("Configs/BadField",
                R"({"$type": "Tuning", "guid": "eeeeeeee-0000-4000-8000-000000000005", "speed": -1, "steps": "x"})");
  content.Write("Configs/BadGuid", R"({"$type": "Tuning", "guid": "ABC"})");
  content.Write("Configs/SameGuid", std::string(R"({"$type": "Tuning", "guid": ")") + kGuidA + R"("})");
  content.Write("Scenes/Broken", R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": {"label": 4}}]},
                                                 {"name": "y", "components": [{"type": "Everything",
                                                  "fields": {"probe": {"ref": 12}}}]}]})");
  content.Write("Keys", R"({"keys": {"Shop": "Window/Shop", "Gone": "Window/Gone"}})");

  LogCapture capture(true);
  ContentErrors errors = ValidateContent();
  std::vector<std::string> lines;
  for (const auto& error : errors.All()) lines.push_back(error.ToString());
  std::sort(lines.begin(), lines.end());
  const std::vector<std::string> expected = {
      "content/Configs/BadField.json: /steps: expected an array, got string",
      "content/Configs/BadField.json: speed must not be negative",
      "content/Configs/BadGuid.json: /guid: 'ABC' is no 36-character lowercase GUID",
      "content/Configs/BadType.json: /$type: unknown type 'Test.Content.Nothing'",
      "content/Configs/SameGuid.json: /guid: GUID aaaaaaaa-0000-4000-8000-000000000001 is also used by Configs/Items/A",
      "content/Keys.json: /keys/Gone: no content file Window/Gone",
      "content/Scenes/Broken.json: /objects/0/components/0/fields/label: expected a string, got number",
      "content/Scenes/Broken.json: /objects/1/components/0/fields/probe/ref: dangling reference: no object or "
      "component with id 12",
  };
  // The parser's own message follows the file name.
  auto badJson = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("content/Configs/BadJson.json: bad JSON: ", 0) == 0;
  });
  ASSERT_NE(badJson, lines.end()) << ::testing::PrintToString(lines);
  lines.erase(badJson);
  EXPECT_EQ(lines, expected);
  // Validation leaves no objects behind.
  EXPECT_TRUE(engine.FindObjectsOfType<testing::Probe>(true).empty());
}

}  // namespace
}  // namespace platform
