/*
 * Checks the text that each garden analytics event produces. A table pairs a factory for every
 * event type with its expected name and JSON, and one loop builds each event and compares both. A
 * separate event then checks that enumerations, which the JSON shows as numbers, also carry their
 * member names. An event added to the module needs a new row here, as nothing finds it
 * automatically.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "garden/events/garden_analytics_events.h"

namespace Torvel::MiniGame::Garden {
namespace {

// Every record's name and parameters, keys in their order (enumerations go as their numbers).
TEST(GardenAnalyticsEventsTest, EachRecordCarriesItsNameAndItsKeysInOrder) {
  // The factory returns the event through its interface, so one table can hold unrelated event
  // types and the checks see only what a consumer of the interface would.
  struct Case {
    std::function<std::unique_ptr<IGardenAnalyticsEvent>()> make;
    const char* name;
    const char* parameters;
  };
  using G = GardenBuildingGrowingAnalyticsEvent;
  // The first three rows cover the sign of the change: -10 becomes count 10 with "remove", 0 also
  // falls under "remove", and 25 becomes "add".
  const Case cases[] = {
      {[] { return std::make_unique<GardenCoinsChangedAnalyticsEvent>(15, -10); }, "garden_coins_changed",
       R"({"total_count":15,"count":10,"operation":"remove"})"},
      {[] { return std::make_unique<GardenCoinsChangedAnalyticsEvent>(15, 0); }, "garden_coins_changed",
       R"({"total_count":15,"count":0,"operation":"remove"})"},
      {[] { return std::make_unique<GardenCoinsChangedAnalyticsEvent>(40, 25); }, "garden_coins_changed",
       R"({"total_count":40,"count":25,"operation":"add"})"},
      {[] {
         // Pins the numeric values as well: Grow is 5, Epic is 2 and Buy is 1. Reordering one of
         // these enumerations changes what is sent and fails here.
         return std::make_unique<GardenBuildingActionAnalyticsEvent>("bed", GardenBuildingType::Grow, GardenRarity::Epic,
                                                                     GardenBuildingActionType::Buy);
       },
       "garden_building_action", R"({"building_id":"bed","type":5,"rarity":2,"action":1})"},
      {[] { return std::make_unique<GardenBuildingSellAnalyticsEvent>("market", 20, std::vector<std::string>{"a", "b"}); },
       "garden_building_sell_plant", R"({"building_id":"market","coins":20,"items_ids":"a,b"})"},
      {[] { return std::make_unique<GardenBuildingBuySeedAnalyticsEvent>("shop", 3, "seed"); },
       "garden_building_buy_seed", R"({"building_id":"shop","coins":3,"item_id":"seed"})"},
      {[] { return std::make_unique<GardenBuildingQuestStartedAnalyticsEvent>("board", "q1"); },
       "garden_building_quest_started", R"({"building_id":"board","quest_id":"q1"})"},
      {[] { return std::make_unique<GardenBuildingQuestCompletedAnalyticsEvent>("board", "q1"); },
       "garden_building_quest_completed", R"({"building_id":"board","quest_id":"q1"})"},
      {[] { return std::make_unique<GardenBuildingQuestEndedAnalyticsEvent>("board", "q1", true); },
       "garden_building_quest_ended", R"({"building_id":"board","quest_id":"q1","is_completed":true})"},
      {[] { return std::make_unique<GardenBuildingQuestPutAnalyticsEvent>("board", "q1", "plant", 4); },
       "garden_building_quest_put_goals", R"({"building_id":"board","quest_id":"q1","item_id":"plant","count":4})"},
      {[] { return std::make_unique<GardenBuildingQuestUpdateAnalyticsEvent>("board", "q1", 12); },
       "garden_building_quest_updated", R"({"building_id":"board","quest_id":"q1","price":12})"},
      {[] { return std::make_unique<G::GrowPlant>("bed", 2, GardenRarity::Rare, "seed"); }, "garden_building_grow_plant",
       R"({"building_id":"bed","box_index":2,"rarity":1,"item_id":"seed"})"},
      {[] { return std::make_unique<G::WaterPlant>("bed", 0, GardenRarity::Common); }, "garden_building_water_plant",
       R"({"building_id":"bed","box_index":0,"rarity":0})"},
      {[] { return std::make_unique<G::HarvestPlant>("bed", 1, GardenRarity::Epic, "outcome", 3); },
       "garden_building_harvested_plant",
       R"({"building_id":"bed","box_index":1,"rarity":2,"harvested_id":"outcome","count":3})"},
  };
  for (const Case& c : cases) {
    auto event = c.make();
    SCOPED_TRACE(event->Name());
    EXPECT_EQ(event->Name(), c.name);
    // Compared as whole text, so a missing, extra, renamed or reordered key fails, as does a
    // number sent as a string.
    EXPECT_EQ(event->Parameters().ToJson(), c.parameters);
  }
  // Enumerations go on as values with their member names.
  GardenBuildingActionAnalyticsEvent unlock("shop", GardenBuildingType::BuyWater, GardenRarity::Rare,
                                            GardenBuildingActionType::Unlock);
  // ToText gives the member name where ToJson gives the number, so both forms have to survive in
  // the stored value.
  EXPECT_EQ(unlock.Parameters().Find("action")->ToText(), "Unlock");
  EXPECT_EQ(unlock.Parameters().Find("type")->ToText(), "BuyWater");
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
