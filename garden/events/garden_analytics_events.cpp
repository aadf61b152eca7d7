/*
 * Turns the garden's analytics events into a name and an ordered set of parameters. Each
 * constructor passes its fixed event name to GardenAnalyticsEventBase, which creates the
 * dictionary, then fills its own public fields and writes the parameters through Edit(). The order
 * of the Edit() calls is the order of the keys in the output, and the tests compare that output as
 * exact text, so moving a line changes the result. The parameters are a snapshot: changing a
 * public field later does not update them.
 */
#include "garden/events/garden_analytics_events.h"

#include <cstdlib>

namespace Torvel::MiniGame::Garden {

using Kordel::Script::Analytics::AnalyticsDictionary;
using Kordel::Script::Analytics::AnalyticsEnum;

namespace {
// Packs the number, the member name and the type name together. JSON output uses the number and
// ToText gives the member name. The type name is a plain literal, so renaming the enumeration
// means changing it here as well.
AnalyticsEnum EnumValue(GardenRarity rarity) {
  return {static_cast<int>(rarity), GardenEnumName(rarity), "GardenRarity"};
}
AnalyticsEnum EnumValue(GardenBuildingType type) {
  return {static_cast<int>(type), GardenEnumName(type), "GardenBuildingType"};
}
AnalyticsEnum EnumValue(GardenBuildingActionType action) {
  return {static_cast<int>(action), GardenEnumName(action), "GardenBuildingActionType"};
}
// Puts a comma before an id only once there is text in front of it, so {a, b} gives "a,b", a
// single id has no comma and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  for (const auto& id : ids) {
    if (!text.empty()) text += ',';
    text += id;
  }
  return text;
}
}  // namespace

// The dictionary is allocated here because the base is constructed before a derived constructor's
// body runs, so Edit() already has something to write to. Copies of an event point to this same
// dictionary.
GardenAnalyticsEventBase::GardenAnalyticsEventBase(std::string name)
    : _name(std::move(name)), _parameters(std::make_shared<AnalyticsDictionary>()) {}

GardenCoinsChangedAnalyticsEvent::GardenCoinsChangedAnalyticsEvent(int balance, int change)
    : GardenAnalyticsEventBase("garden_coins_changed"), Balance(balance), Change(change) {
  Edit().SetInt("total_count", balance);
  // The amount goes out without its sign and the operation carries the direction: a change of -10
  // to a balance of 15 gives total_count 15, count 10, "remove". The Change field keeps the -10.
  Edit().SetInt("count", std::abs(change));
  // Only a positive change counts as "add"; a change of 0 is sent as "remove".
  Edit().SetText("operation", change > 0 ? "add" : "remove");
}

GardenBuildingActionAnalyticsEvent::GardenBuildingActionAnalyticsEvent(std::string buildingId, GardenBuildingType type,
                                                                       GardenRarity rarity,
                                                                       GardenBuildingActionType action)
    : GardenAnalyticsEventBase("garden_building_action"),
      BuildingId(std::move(buildingId)),
      Type(type),
      Rarity(rarity),
      Action(action) {
  // Reads the member, not the parameter: buildingId was moved from in the initializer list and no
  // longer has a dependable value. The other constructors that take strings do the same.
  Edit().SetText("building_id", BuildingId);
  Edit().SetEnum("type", EnumValue(type));
  Edit().SetEnum("rarity", EnumValue(rarity));
  Edit().SetEnum("action", EnumValue(action));
}

GardenBuildingSellAnalyticsEvent::GardenBuildingSellAnalyticsEvent(std::string buildingId, int coins,
                                                                   std::vector<std::string> itemsIds)
    : GardenAnalyticsEventBase("garden_building_sell_plant"),
      BuildingId(std::move(buildingId)),
      Coins(coins),
      ItemsIds(std::move(itemsIds)) {
  Edit().SetText("building_id", BuildingId);
  Edit().SetInt("coins", coins);
  // Sent as one text value, so the number of items sold has no key of its own; the ItemsIds field
  // keeps the separate ids.
  Edit().SetText("items_ids", Joined(ItemsIds));
}

GardenBuildingBuySeedAnalyticsEvent::GardenBuildingBuySeedAnalyticsEvent(std::string buildingId, int coins,
                                                                         std::string itemId)
    : GardenAnalyticsEventBase("garden_building_buy_seed"),
      BuildingId(std::move(buildingId)),
      Coins(coins),
      ItemId(std::move(itemId)) {
  Edit().SetText("building_id", BuildingId);
  Edit().SetInt("coins", coins);
  Edit().SetText("item_id", ItemId);
}

GardenBuildingQuestStartedAnalyticsEvent::GardenBuildingQuestStartedAnalyticsEvent(std::string buildingId,
                                                                                   std::string questId)
    : GardenAnalyticsEventBase("garden_building_quest_started"),
      BuildingId(std::move(buildingId)),
      QuestId(std::move(questId)) {
  Edit().SetText("building_id", BuildingId);
  Edit().SetText("quest_id", QuestId);
}

GardenBuildingQuestCompletedAnalyticsEvent::GardenBuildingQuestCompletedAnalyticsEvent(std::string buildingId,
                                                                                       std::string questId)
    : GardenAnalyticsEventBase("garden_building_quest_completed"),
      BuildingId(std::move(buildingId)),
      QuestId(std::move(questId)) {
  // The keys match those of the started event, so only the event name tells the two apart.
  Edit().SetText("building_id", BuildingId);
  Edit().SetText("quest_id", QuestId);
}

GardenBuildingQuestEndedAnalyticsEvent::GardenBuildingQuestEndedAnalyticsEvent(std::string buildingId,
                                                                               std::string questId, bool isCompleted)
    : GardenAnalyticsEventBase("garden_building_quest_ended"),
      BuildingId(std::move(buildingId)),
      QuestId(std::move(questId)),
      IsCompleted(isCompleted) {
  Edit().SetText("building_id", BuildingId);
  Edit().SetText("quest_id", QuestId);
  // Both outcomes share one event name, so this flag is what separates a quest that ended
  // completed from one that did not.
  Edit().SetBool("is_completed", isCompleted);
}

GardenBuildingQuestPutAnalyticsEvent::GardenBuildingQuestPutAnalyticsEvent(std::string buildingId, std::string questId,
                                                                           std::string itemId, int count)
    : GardenAnalyticsEventBase("garden_building_quest_put_goals"),
      BuildingId(std::move(buildingId)),
      QuestId(std::move(questId)),
      ItemId(std::move(itemId)),
      Count(count) {
  Edit().SetText("building_id", BuildingId);
  Edit().SetText("quest_id", QuestId);
  Edit().SetText("item_id", ItemId);
  // The same key also appears in the coin and harvest events, where it counts coins and harvested
  // items, so it has to be read together with the event name.
  Edit().SetInt("count", count);
}

GardenBuildingQuestUpdateAnalyticsEvent::GardenBuildingQuestUpdateAnalyticsEvent(std::string buildingId,
                                                                                 std::string questId, int price)
    : GardenAnalyticsEventBase("garden_building_quest_updated"),
      BuildingId(std::move(buildingId)),
      QuestId(std::move(questId)),
      Price(price) {
  Edit().SetText("building_id", BuildingId);
  Edit().SetText("quest_id", QuestId);
  Edit().SetInt("price", price);
}

GardenBuildingGrowingAnalyticsEvent::GrowPlant::GrowPlant(std::string buildingId, int boxIndex, GardenRarity rarity,
                                                          std::string itemId)
    : GardenAnalyticsEventBase("garden_building_grow_plant"),
      BuildingId(std::move(buildingId)),
      BoxIndex(boxIndex),
      Rarity(rarity),
      ItemId(std::move(itemId)) {
  Edit().SetText("building_id", BuildingId);
  // Index 0 is a valid box and is sent like any other; it does not mean that the box is absent.
  Edit().SetInt("box_index", boxIndex);
  Edit().SetEnum("rarity", EnumValue(rarity));
  Edit().SetText("item_id", ItemId);
}

GardenBuildingGrowingAnalyticsEvent::WaterPlant::WaterPlant(std::string buildingId, int boxIndex, GardenRarity rarity)
    : GardenAnalyticsEventBase("garden_building_water_plant"),
      BuildingId(std::move(buildingId)),
      BoxIndex(boxIndex),
      Rarity(rarity) {
  // Watering sends no item key, unlike planting and harvesting, so the plant is described only by
  // its building, box and rarity.
  Edit().SetText("building_id", BuildingId);
  Edit().SetInt("box_index", boxIndex);
  Edit().SetEnum("rarity", EnumValue(rarity));
}

GardenBuildingGrowingAnalyticsEvent::HarvestPlant::HarvestPlant(std::string buildingId, int boxIndex,
                                                                GardenRarity rarity, std::string harvestedId,
                                                                int count)
    : GardenAnalyticsEventBase("garden_building_harvested_plant"),
      BuildingId(std::move(buildingId)),
      BoxIndex(boxIndex),
      Rarity(rarity),
      HarvestedId(std::move(harvestedId)),
      Count(count) {
  Edit().SetText("building_id", BuildingId);
  Edit().SetInt("box_index", boxIndex);
  Edit().SetEnum("rarity", EnumValue(rarity));
  // Has its own key instead of item_id, because the value names a drawn outcome and not an item.
  Edit().SetText("harvested_id", HarvestedId);
  Edit().SetInt("count", count);
}

}  // namespace Torvel::MiniGame::Garden
