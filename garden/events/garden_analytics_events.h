#pragma once

// The garden's analytics events: bus events that carry an event name and its parameters, built
// once when the event is made, keys in their fixed order. The analytics module forwards them.

#include <memory>
#include <string>
#include <vector>

#include "garden/buildings/garden_building_types.h"
#include "garden/items/garden_item_info.h"
#include "garden/runtime/garden_event_bus.h"
#include "services/analytics/analytics_parameters.h"

namespace Torvel::MiniGame::Garden {

class IGardenAnalyticsEvent : public IGardenEvent {
 public:
  virtual const std::string& Name() const = 0;
  virtual const Kordel::Script::Analytics::AnalyticsDictionary& Parameters() const = 0;
};

// Holds the name and the dictionary (shared, so the event stays a copyable value).
class GardenAnalyticsEventBase : public IGardenAnalyticsEvent {
 public:
  const std::string& Name() const override { return _name; }
  const Kordel::Script::Analytics::AnalyticsDictionary& Parameters() const override { return *_parameters; }

 protected:
  explicit GardenAnalyticsEventBase(std::string name);
  Kordel::Script::Analytics::AnalyticsDictionary& Edit() { return *_parameters; }

 private:
  std::string _name;
  std::shared_ptr<Kordel::Script::Analytics::AnalyticsDictionary> _parameters;
};

// The coin balance changed: the new balance and the change (negative for a spend).
struct GardenCoinsChangedAnalyticsEvent : GardenAnalyticsEventBase {
  int Balance = 0;
  int Change = 0;
  GardenCoinsChangedAnalyticsEvent(int balance, int change);
};

struct GardenBuildingActionAnalyticsEvent : GardenAnalyticsEventBase {
  std::string BuildingId;
  GardenBuildingType Type;
  GardenRarity Rarity;
  GardenBuildingActionType Action;
  GardenBuildingActionAnalyticsEvent(std::string buildingId, GardenBuildingType type, GardenRarity rarity,
                                     GardenBuildingActionType action);
};

struct GardenBuildingSellAnalyticsEvent : GardenAnalyticsEventBase {
  std::string BuildingId;
  int Coins;
  std::vector<std::string> ItemsIds;
  GardenBuildingSellAnalyticsEvent(std::string buildingId, int coins, std::vector<std::string> itemsIds);
};

struct GardenBuildingBuySeedAnalyticsEvent : GardenAnalyticsEventBase {
  std::string BuildingId;
  int Coins;
  std::string ItemId;
  GardenBuildingBuySeedAnalyticsEvent(std::string buildingId, int coins, std::string itemId);
};

struct GardenBuildingQuestStartedAnalyticsEvent : GardenAnalyticsEventBase {
  std::string BuildingId;
  std::string QuestId;
  GardenBuildingQuestStartedAnalyticsEvent(std::string buildingId, std::string questId);
};

struct GardenBuildingQuestCompletedAnalyticsEvent : GardenAnalyticsEventBase {
  std::string BuildingId;
  std::string QuestId;
  GardenBuildingQuestCompletedAnalyticsEvent(std::string buildingId, std::string questId);
};

struct GardenBuildingQuestEndedAnalyticsEvent : GardenAnalyticsEventBase {
  std::string BuildingId;
  std::string QuestId;
  bool IsCompleted;
  GardenBuildingQuestEndedAnalyticsEvent(std::string buildingId, std::string questId, bool isCompleted);
};

struct GardenBuildingQuestPutAnalyticsEvent : GardenAnalyticsEventBase {
  std::string BuildingId;
  std::string QuestId;
  std::string ItemId;
  int Count;
  GardenBuildingQuestPutAnalyticsEvent(std::string buildingId, std::string questId, std::string itemId, int count);
};

struct GardenBuildingQuestUpdateAnalyticsEvent : GardenAnalyticsEventBase {
  std::string BuildingId;
  std::string QuestId;
  // The coins paid to replace the quest early.
  int Price;
  GardenBuildingQuestUpdateAnalyticsEvent(std::string buildingId, std::string questId, int price);
};

// The grow bed's events.
struct GardenBuildingGrowingAnalyticsEvent {
  struct GrowPlant : GardenAnalyticsEventBase {
    std::string BuildingId;
    int BoxIndex;
    GardenRarity Rarity;
    // The planted seed.
    std::string ItemId;
    GrowPlant(std::string buildingId, int boxIndex, GardenRarity rarity, std::string itemId);
  };
  struct WaterPlant : GardenAnalyticsEventBase {
    std::string BuildingId;
    int BoxIndex;
    GardenRarity Rarity;
    WaterPlant(std::string buildingId, int boxIndex, GardenRarity rarity);
  };
  struct HarvestPlant : GardenAnalyticsEventBase {
    std::string BuildingId;
    int BoxIndex;
    GardenRarity Rarity;
    // The harvest outcome drawn, not the item it yields.
    std::string HarvestedId;
    int Count;
    HarvestPlant(std::string buildingId, int boxIndex, GardenRarity rarity, std::string harvestedId, int count);
  };
};

}  // namespace Torvel::MiniGame::Garden
