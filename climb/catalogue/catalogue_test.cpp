// The map catalogue as content: every field read from its file, the lists handed out as copies.
#include <gtest/gtest.h>

#include "climb/catalogue/map_stage.h"
#include "foundation/bootstrap/foundation_types.h"
#include "foundation/contracts/map_catalogue.h"
#include "platform/content/asset_database.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace climb::testing {
namespace {

namespace A = Kordel::Script::Core::Ascendo;
using Kordel::Script::Data::ProgressCollectableItemType;

// Three files are written, each pointing to the next by path: list to map, map to items. Only the
// list is loaded by the test, so reaching the items at the end shows that the references were
// followed.
TEST(MapCatalogueTest, AnEntryReadsEveryFieldAndItsCollectables) {
  platform::Engine engine;
  Kordel::Script::RegisterFoundationTypes();
  platform::testing::TempContent content;
  // Coin leaves out _respawnAfterComplete while Chest and Star set it, which gives the respawn
  // check below one kind to drop and two to keep.
  content.Write("Configs/Maps/Forest_Items", R"({"$type": "_Kordel.Script.Core.Ascendo.ProgressItems.ProgressCollectableItemConfig",
      "guid": "1b6a3c8e-1d2f-4e5a-9b7c-8d9e0f1a2b3c", "_progressCollectableItemAssetData": [
        {"_type": "Coin", "_itemName": "Coin", "_count": 5},
        {"_type": "Chest", "_itemName": "Chest", "_count": 1, "_respawnAfterComplete": true},
        {"_type": "Star", "_itemName": "Star", "_count": 3, "_respawnAfterComplete": true}]})");
  // The map id and the currency are written as enumerator names, not numbers. The lock flag is
  // left out on purpose, to show its default.
  content.Write("Configs/Maps/Forest", R"({"$type": "_Kordel.Script.Core.Ascendo.MapViewDataConfig",
      "guid": "2b6a3c8e-1d2f-4e5a-9b7c-8d9e0f1a2b3c", "_mapId": "ColorRun", "_mapIcon": "forest_icon",
      "_mapViewName": "Forest Run", "_mapName": "Forest", "_complexity": 2,
      "_progressCollectableItemConfig": {"path": "Configs/Maps/Forest_Items"}, "_sceneName": "Forest Map",
      "_order": 4, "_currencyType": "Star", "_currencyAmount": 30})");
  content.Write("Configs/Maps/List", R"({"$type": "_Kordel.Script.Core.Ascendo.MapViewList",
      "guid": "3b6a3c8e-1d2f-4e5a-9b7c-8d9e0f1a2b3c", "_mapViewDataConfigs": [{"path": "Configs/Maps/Forest"}]})");
  platform::ContentErrors errors;
  auto list = platform::AssetDatabase::Instance().LoadConfig("Configs/Maps/List", errors);
  // Each content error becomes a failure of its own and the test goes on, so one run lists them
  // all.
  for (const auto& e : errors.All()) ADD_FAILURE() << e.ToString();
  auto* maps = dynamic_cast<A::MapViewList*>(list.get());
  ASSERT_NE(maps, nullptr);
  auto first = maps->MapViewDataConfigs();
  auto second = maps->MapViewDataConfigs();
  // Emptying one returned list must not touch the other, nor the asset they came from.
  first.clear();
  ASSERT_EQ(second.size(), 1u);
  const A::MapViewDataConfig& forest = *second[0];
  EXPECT_EQ(forest.MapId(), A::Config::MapId::ColorRun);
  // The number is pinned apart from the name, so renumbering the enumerators fails here even when
  // the name still reads correctly.
  EXPECT_EQ(static_cast<int>(forest.MapId()), 7);
  EXPECT_EQ(forest.MapIcon(), "forest_icon");
  EXPECT_EQ(forest.MapViewName(), "Forest Run");
  EXPECT_EQ(forest.MapName(), "Forest");
  EXPECT_TRUE(forest.IsLock());  // not in the file: locked by default
  EXPECT_EQ(forest.Complexity(), 2);
  EXPECT_EQ(forest.SceneName(), "Forest Map");
  EXPECT_EQ(forest.Order(), 4);
  EXPECT_EQ(forest.CurrencyType(), Kordel::Script::Currencies::CurrencyType::Star);
  EXPECT_EQ(forest.CurrencyAmount(), 30);
  ASSERT_NE(forest.ProgressCollectableItemConfig(), nullptr);
  const auto& items = *forest.ProgressCollectableItemConfig();
  EXPECT_EQ(items.GetByType(ProgressCollectableItemType::Chest)->Count(), 1);
  // A kind without an entry gives an empty optional, not an entry with count 0, so callers must
  // test the result before they use it.
  EXPECT_FALSE(items.GetByType(ProgressCollectableItemType::Tutorial).has_value());
  // Coin is missing because its flag is off; the order expected for the other two is also their
  // order in the file.
  EXPECT_EQ(items.RespawnItemTypes(),
            (std::vector<ProgressCollectableItemType>{ProgressCollectableItemType::Chest, ProgressCollectableItemType::Star}));
}

// Built directly in memory, without an engine or content files, because validation and lookup need
// only the entries.
TEST(MapCatalogueTest, AConfigWithASecondEntryOfAKindIsReported) {
  A::ProgressItems::ProgressCollectableItemConfig config;
  // Two Coin entries with different counts, 5 and 2, so that the lookup below shows which of them
  // wins.
  config._progressCollectableItemAssetData = {{ProgressCollectableItemType::Coin, "Coin", {}, 5, false},
                                              {ProgressCollectableItemType::Coin, "Coin", {}, 2, false}};
  std::vector<std::string> errors;
  config.Validate(errors);
  // The pair gives one message, not one per entry, and the message names the kind by its number, 1
  // for Coin.
  EXPECT_EQ(errors, std::vector<std::string>{"more than one entry of kind 1"});
  // Validation only reports: the duplicate stays in the data and the lookup still works.
  EXPECT_EQ(config.GetByType(ProgressCollectableItemType::Coin)->Count(), 5);  // the first one
}

TEST(MapCatalogueTest, AStageComponentGivesAFreshRecordOnEveryRead) {
  platform::Engine engine;
  auto& stage = platform::GameObject::Create("C3").AddComponent<A::MapStageComponent>();
  // An untouched component gives its default stage 0 and reward 1000; the record's defaulted
  // equality compares both.
  EXPECT_EQ(stage.MapStageData(), A::MapStageData(0, 1000));
  stage._stageNumber = 2;
  // The changed field shows up at the next read, so the record is not cached.
  EXPECT_EQ(stage.MapStageData().StageNumber(), 2);
}

}  // namespace
}  // namespace climb::testing
