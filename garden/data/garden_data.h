#pragma once

// The garden's saved record and its parts. Only the members each record lists in Fields() are
// written, under the type names of GardenRecordTypes().

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/save/typed_json.h"
#include "platform/codec/json_mapping.h"
#include "platform/core/date_time.h"

namespace Torvel::MiniGame::Garden {

using KV::Lumo::SaveSystem::TypeToken;

class GardenQuestInfo;

// One item stack. Held by pointer: the stack's runtime model writes through to it.
struct GardenItemData {
  std::string Id;
  int Count = 0;
  static constexpr auto Fields() {
    using platform::codec::Field;
    return std::make_tuple(Field("Id", &GardenItemData::Id), Field("Count", &GardenItemData::Count));
  }
};

struct GardenProgressionData {
  // The current step; the number of steps once all are passed.
  int ProgressIndex = 0;
  static constexpr auto Fields() {
    return std::make_tuple(platform::codec::Field("ProgressIndex", &GardenProgressionData::ProgressIndex));
  }
};

struct GardenQuestData {
  std::string Id;
  std::string BuildingId;
  // Seconds left, as of TimeUpdateAt (UTC).
  float Time = 0;
  platform::DateTime TimeUpdateAt{};
  // Every goal item from the start, with 0.
  std::map<std::string, int> CollectedItems;
  // Set when the rewards are paid, so that a quest resumed with its goals filled pays once.
  bool RewardsPaid = false;

  // The quest's full lifetime from now (UTC), every goal at 0 (defined with the quests).
  static std::shared_ptr<GardenQuestData> Default(const GardenQuestInfo& info, const std::string& buildingId);

  static constexpr auto Fields() {
    using platform::codec::Field;
    return std::make_tuple(Field("Id", &GardenQuestData::Id), Field("BuildingId", &GardenQuestData::BuildingId),
                           Field("Time", &GardenQuestData::Time), Field("TimeUpdateAt", &GardenQuestData::TimeUpdateAt),
                           Field("CollectedItems", &GardenQuestData::CollectedItems),
                           Field("RewardsPaid", &GardenQuestData::RewardsPaid));
  }
};

struct GardenQuestsData {
  std::vector<std::shared_ptr<GardenQuestData>> Quests;
  // Building id -> the quest ids already given there.
  std::map<std::string, std::vector<std::string>> QuestsBuildingsHistory;

  // Removes the records of that quest on that board. Two boards may run the same quest: each
  // keeps its own record.
  void RemoveQuest(const std::string& id, const std::string& buildingId);

  static constexpr auto Fields() {
    using platform::codec::Field;
    return std::make_tuple(Field("Quests", &GardenQuestsData::Quests),
                           Field("QuestsBuildingsHistory", &GardenQuestsData::QuestsBuildingsHistory));
  }
};

// The base of every building's record; the concrete records are told apart by type name.
struct GardenBuildingDataBase {
  std::string Id;
  virtual ~GardenBuildingDataBase() = default;
  static constexpr auto Fields() {
    return std::make_tuple(platform::codec::Field("Id", &GardenBuildingDataBase::Id));
  }
};

// A seed shop's record (its controller's Data).
struct GardenBuySeedBuildingData : GardenBuildingDataBase {
  TypeToken State;
  static constexpr auto Fields() {
    return std::tuple_cat(GardenBuildingDataBase::Fields(),
                          std::make_tuple(platform::codec::Field("State", &GardenBuySeedBuildingData::State)));
  }
};

// One grow box's plant.
struct GardenPlantData {
  struct Growing {
    // Whole seconds of growth left, as of TimeUpdateAt (UTC).
    int Time = 0;
    platform::DateTime TimeUpdateAt{};
    static constexpr auto Fields() {
      using platform::codec::Field;
      return std::make_tuple(Field("Time", &Growing::Time), Field("TimeUpdateAt", &Growing::TimeUpdateAt));
    }
  };
  struct Growed {
    std::string HarvestedId;
    static constexpr auto Fields() { return std::make_tuple(platform::codec::Field("HarvestedId", &Growed::HarvestedId)); }
  };

  TypeToken State;
  std::optional<Growed> GrowedData;
  std::optional<Growing> GrowingData;
  static constexpr auto Fields() {
    using platform::codec::Field;
    return std::make_tuple(Field("State", &GardenPlantData::State), Field("GrowedData", &GardenPlantData::GrowedData),
                           Field("GrowingData", &GardenPlantData::GrowingData));
  }
};

// A grow bed's record.
struct GardenGrowBuildingData : GardenBuildingDataBase {
  TypeToken State;
  // True when the record is made, false once the bed is bought; never read back.
  bool IsPurchased = false;
  // One per grow box, in box order.
  std::vector<std::shared_ptr<GardenPlantData>> Plants;
  static constexpr auto Fields() {
    using platform::codec::Field;
    return std::tuple_cat(GardenBuildingDataBase::Fields(),
                          std::make_tuple(Field("State", &GardenGrowBuildingData::State),
                                          Field("IsPurchased", &GardenGrowBuildingData::IsPurchased),
                                          Field("Plants", &GardenGrowBuildingData::Plants)));
  }
};

// A quest board's record.
struct GardenQuestBuildingData : GardenBuildingDataBase {
  TypeToken State;
  static constexpr auto Fields() {
    return std::tuple_cat(GardenBuildingDataBase::Fields(),
                          std::make_tuple(platform::codec::Field("State", &GardenQuestBuildingData::State)));
  }
};

struct GardenData {
  // Only ever through the garden's typed codec (GardenDataJsonSerializer).
  static constexpr bool kJsonConverterOnly = true;
  int Coins = 0;
  std::vector<std::shared_ptr<GardenItemData>> Items;
  std::vector<std::shared_ptr<GardenBuildingDataBase>> Buildings;
  GardenProgressionData Progression;
  GardenQuestsData QuestsData;
  static constexpr auto Fields() {
    using platform::codec::Field;
    return std::make_tuple(Field("Coins", &GardenData::Coins), Field("Items", &GardenData::Items),
                           Field("Buildings", &GardenData::Buildings), Field("Progression", &GardenData::Progression),
                           Field("QuestsData", &GardenData::QuestsData));
  }
};

// The code module name after every type name in the garden file. Files name it: never change it.
inline constexpr const char* kGardenRecordModule = "Garden";

// The closed list of types a garden file may name: the records above and the state classes
// their State members stand for. A state class joins with its owner (one Token row each).
KV::Lumo::SaveSystem::TypedJsonRegistry MakeGardenRecordTypes();
// The shipped list, made once.
const std::shared_ptr<const KV::Lumo::SaveSystem::TypedJsonRegistry>& GardenRecordTypes();

}  // namespace Torvel::MiniGame::Garden
